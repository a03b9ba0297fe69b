#include "StoreAccess/GooglePlay/PlaySuggest.h"

#include "Records/JSONCoding.h"
#include "Records/ParseError.h"
#include "StoreAccess/JSONFields.h"
#include "StoreAccess/GooglePlay/JSON.h"
#include "StoreAccess/HTMLText.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/StoreHosts.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

#include <unicode/uchar.h>
#include <unicode/utf8.h>

#include <optional>

namespace tallisk::PlaySuggest {
namespace {

using nlohmann::json;

constexpr std::string_view kCall = "IJ4APc";

// Compact JSON text ("/" unescaped); with `wrapped`, of a one-element array holding the value.
std::string jsonString(const json& value, bool wrapped)
{
    return compactJSON(wrapped ? json::array({value}) : value);
}

// The envelope as a form value: letters, marks and numbers of any script and "-._~" stay as they
// are, every other character goes as the percent escapes of its UTF-8 bytes.
std::string formEncoded(std::string_view text)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    constexpr auto kKept = U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK;
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    std::string out;
    int32_t at = 0;
    while (at < length) {
        const int32_t start = at;
        UChar32 c = 0;
        U8_NEXT(bytes, at, length, c);
        const bool kept = c >= 0 && ((U_GET_GC_MASK(c) & kKept) != 0 || c == '-' || c == '.' ||
                                     c == '_' || c == '~');
        if (kept) {
            out.append(
                text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(at - start)));
            continue;
        }
        for (int32_t i = start; i < at; ++i) {
            out += '%';
            out += kHex[bytes[i] >> 4];
            out += kHex[bytes[i] & 0x0F];
        }
    }
    return out;
}

// The suggestions an element of a batch answer carries, when it answers the suggestion call with
// a readable list.
std::optional<std::vector<std::string>> suggestions(const json& element)
{
    if (!element.is_array() || element.size() < 3 || element[0] != "wrb.fr" ||
        element[1] != kCall || !element[2].is_string())
        return std::nullopt;
    const auto result = JSONFields::decode(element[2].get_ref<const std::string&>());
    if (!result) return std::nullopt;
    const json* list = JSON::at(&*result, {0, 0});
    if (!list || !list->is_array()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& item : *list)
        if (auto text = JSONFields::text(JSON::at(&item, {0}))) out.push_back(std::move(*text));
    return out;
}

} // namespace

HTTPRequest request(std::string_view prefix, std::string_view language, std::string_view country)
{
    // Ill-formed bytes in the prefix go as U+FFFD rather than spoil the whole envelope.
    const json arguments = json::array({nullptr, json::array({HTMLText::decodeUTF8(prefix)}),
                                        json::array({10}), json::array({2}), 4});
    const json envelope = json::array(
        {json::array({json::array({kCall, jsonString(arguments, true), nullptr, "generic"})})});
    const std::string lowerLanguage = lowercased(language);
    const std::string upperCountry = uppercased(country);
    return HTTPRequest(
        storeAddress(StoreHosts::kGooglePlayWeb, "/_/PlayStoreUi/data/batchexecute",
                     {{"rpcids", kCall}, {"hl", lowerLanguage}, {"gl", upperCountry}, {"rt", "c"}}),
        "POST",
        {{"User-Agent", std::string(StoreConstants::chromeUA)},
         {"Content-Type", "application/x-www-form-urlencoded;charset=UTF-8"}},
        "f.req=" + formEncoded(jsonString(envelope, false)));
}

std::vector<std::string> parse(std::string_view body)
{
    const std::string text = HTMLText::decodeUTF8(body);
    for (const auto line : nonEmptyLines(text)) {
        if (!line.starts_with("[[")) continue;
        const auto batch = JSONFields::decode(line);
        if (!batch || !batch->is_array()) continue;
        for (const auto& element : *batch)
            if (auto found = suggestions(element)) return std::move(*found);
    }
    throw ParseError::missing("wrb.fr IJ4APc");
}

} // namespace tallisk::PlaySuggest
