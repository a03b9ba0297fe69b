/*
 * Decides whether a search may be announced, converts it to and from JSON, and hashes it for use
 * as a key. Decoding applies none of the checks in isShareable(), so a search read from JSON has
 * to be asked separately.
 */
#include "BackupService/BackupSearch.h"

#include "Records/JSONCoding.h"
#include "Records/StorefrontTable.h"
#include "Text/ASCIIText.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>
#include <unicode/utf8.h>

#include <cstdint>
#include <functional>

namespace tallisk {

namespace {

constexpr std::size_t kMaxLanguageBytes = 16;
constexpr std::size_t kMaxTermScalars = 100;

bool isLowerASCIILetter(char c)
{
    return c >= 'a' && c <= 'z';
}

// The whole tag matches [a-z]{2,3}(-[A-Za-z0-9]{1,8}){0,2}.
bool isLanguageTag(std::string_view tag)
{
    // For "pt-BR" the scan stops at 2, takes one subtag and ends at 5, the full length. "en-"
    // fails on its empty subtag, and "zh-Hant-TW-x" fails because two subtags leave the scan at 10
    // of 12.
    std::size_t at = 0;
    while (at < tag.size() && isLowerASCIILetter(tag[at]))
        ++at;
    if (at < 2 || at > 3) return false;
    for (int subtag = 0; subtag < 2 && at < tag.size(); ++subtag) {
        if (tag[at] != '-') return false;
        const std::size_t start = ++at;
        while (at < tag.size() && isASCIIAlphanumeric(tag[at]))
            ++at;
        if (at == start || at - start > 8) return false;
    }
    return at == tag.size();
}

// At most `limit` scalars, none of them a C0 or C1 control (ill-formed bytes read as U+FFFD).
bool isPlainBoundedTerm(std::string_view term, std::size_t limit)
{
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(term.data());
    const auto length = static_cast<std::int32_t>(term.size());
    std::int32_t at = 0;
    std::size_t count = 0;
    while (at < length) {
        UChar32 scalar = 0;
        // The macro moves `at` past one scalar, so the limit counts scalars and not bytes: 100
        // two-byte letters pass.
        U8_NEXT_OR_FFFD(bytes, at, length, scalar);
        if (++count > limit) return false;
        // Tabs and line feeds are refused, so a term that passes cannot add a line to the
        // fingerprint.
        if (scalar <= 0x1F || (scalar >= 0x7F && scalar <= 0x9F)) return false;
    }
    return true;
}

} // namespace

bool BackupSearch::isShareable() const
{
    if (store != kBackupAppStore && store != kBackupGooglePlay) return false;
    if (country != lowercasedASCII(country)) return false;
    if (!StorefrontTable::ids().contains(country)) return false;
    // The byte limit is tighter than the pattern, which alone would allow 3 + 9 + 9 = 21 bytes.
    if (language.size() > kMaxLanguageBytes || !isLanguageTag(language)) return false;
    // Trimming serves this test only; a term with blanks at its ends stays as written.
    if (trimmedBlanksAndTabs(term).empty()) return false;
    return isPlainBoundedTerm(term, kMaxTermScalars);
}

void to_json(nlohmann::json& json, const BackupSearch& search)
{
    json = nlohmann::json{{"store", search.store},
                          {"term", search.term},
                          {"country", search.country},
                          {"language", search.language}};
}

void from_json(const nlohmann::json& json, BackupSearch& search)
{
    objectValue(json, "search");
    search.store = requiredString(json, "store");
    search.term = requiredString(json, "term");
    search.country = requiredString(json, "country");
    search.language = requiredString(json, "language");
}

} // namespace tallisk

std::size_t
std::hash<tallisk::BackupSearch>::operator()(const tallisk::BackupSearch& search) const noexcept
{
    // Covers the same four fields as equality, which keeps equal searches on equal hashes; a field
    // added to one must be added to the other.
    std::size_t seed = 0;
    for (const auto* text : {&search.store, &search.term, &search.country, &search.language})
        seed ^= std::hash<std::string>{}(*text) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    return seed;
}
