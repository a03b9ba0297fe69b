/*
 * Builds a suggestion request from arbitrary prefix bytes and undoes its encoding from the outside
 * in: percentDecoded reverses the form encoding and enforces which bytes may stand unescaped, then
 * the envelope is parsed as JSON, and a string inside it is parsed as JSON again to reach the
 * prefix.
 */
#include "FuzzInput.h"

#include "StoreAccess/GooglePlay/PlaySuggest.h"
#include "StoreAccess/HTMLText.h"

#include <nlohmann/json.hpp>

using namespace tallisk;

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    fuzz::fail("escapes use capital hex digits");
}

std::string percentDecoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (text[i] == '%') {
            // Guards the two reads below: for "%4" at i = 0, 2 < 2 is false, so the check fails
            // before text[2] is touched.
            fuzz::check(i + 2 < text.size(), "every escape has two hex digits");
            // "%2F" gives 2 * 16 + 15 = 47, the slash.
            out += static_cast<char>(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
            continue;
        }
        // Bytes from 0x80 up count as plain, so UTF-8 sequences outside ASCII may appear raw or
        // escaped.
        const bool plain = byte >= 0x80 || (byte >= 'a' && byte <= 'z') ||
                           (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
                           std::string_view("-._~").find(text[i]) != std::string_view::npos;
        fuzz::check(plain, "only letters, marks, numbers and -._~ go unescaped");
        out += text[i];
    }
    return out;
}

} // namespace

// The envelope must carry the prefix back unchanged (ill-formed bytes as U+FFFD) through both JSON
// layers and the form encoding.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto prefix = fuzz::bytes(data, size);
    const auto request = PlaySuggest::request(prefix, "en", "us");
    fuzz::check(request.body && request.body->starts_with("f.req="), "the body is one form field");
    // Six is the length of "f.req=", checked just above.
    const auto envelope = nlohmann::json::parse(percentDecoded(request.body->substr(6)));
    const auto arguments = nlohmann::json::parse(envelope.at(0).at(0).at(1).get<std::string>());
    fuzz::check(arguments.at(0).at(1).at(0).get<std::string>() == HTMLText::decodeUTF8(prefix),
                "the prefix arrives unchanged");
    return 0;
}
