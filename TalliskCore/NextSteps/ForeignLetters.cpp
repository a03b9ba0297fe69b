/*
 * Decides whether a keyword uses letters that a market's people do not type. isForeign() gathers
 * the market's search language and the languages spoken in its country, looks each up in the table
 * from letters(), and asks foreign() about them one by one. One language that types every letter
 * is enough to make the text not foreign. Doubt is settled the same way: a language missing from
 * the table gives false.
 */
#include "NextSteps/ForeignLetters.h"

#include "Countries/OnboardingCountries.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <initializer_list>

namespace tallisk::NextSteps {

namespace {

using Ranges = std::vector<std::pair<char32_t, char32_t>>;

const Ranges kHan{{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xF900, 0xFAFF}, {0x20000, 0x2FA1F}};
const Ranges kKana{{0x3040, 0x30FF}, {0x31F0, 0x31FF}, {0xFF66, 0xFF9F}, {0x30FC, 0x30FC}};
const Ranges kHangul{{0x1100, 0x11FF}, {0x3130, 0x318F}, {0xAC00, 0xD7AF}};
const Ranges kCyrillic{{0x0400, 0x04FF}, {0x0500, 0x052F}};

// Leaves scripts empty, so foreign() accepts nothing beyond a to z and these extra characters.
Letters latin(std::string_view extra)
{
    Letters made;
    for (const auto character : characters(extra))
        made.extra.emplace(character);
    return made;
}

// Takes pointers so that one range list can serve several languages, as kHan does for Japanese,
// Chinese and Korean; the ranges themselves are copied.
Letters written(std::initializer_list<const Ranges*> scripts)
{
    Letters made;
    for (const auto* script : scripts)
        made.scripts.insert(made.scripts.end(), script->begin(), script->end());
    return made;
}

// The first non-empty piece between hyphens, in lower case: "pt-BR" gives "pt". Other separators
// do not split. Text with no such piece gives an empty string, which the table does not hold, so
// isForeign() then answers false.
std::string baseLanguage(std::string_view language)
{
    const auto lower = lowercased(language);
    std::string_view rest = lower;
    while (!rest.empty()) {
        const auto dash = rest.find('-');
        const auto piece = rest.substr(0, dash);
        if (!piece.empty()) return std::string(piece);
        if (dash == std::string_view::npos) break;
        rest.remove_prefix(dash + 1);
    }
    return {};
}

} // namespace

const std::map<std::string, Letters, std::less<>>& letters()
{
    // Built from the range constants above, so letters() must not be called from another file's
    // static initializer, which may run before they are filled.
    static const std::map<std::string, Letters, std::less<>> table{
        {"en", latin("")},
        {"id", latin("")},
        {"ms", latin("")},
        {"fr", latin("àâäçéèêëîïôöùûüÿœæ")},
        {"de", latin("äöüß")},
        {"es", latin("áéíóúüñ")},
        {"it", latin("àèéìíîòóùú")},
        {"pt", latin("áâãàçéêíóôõú")},
        {"nl", latin("áéíóúëïöüèàç")},
        {"sv", latin("åäöé")},
        {"nb", latin("æøåéèêóòô")},
        {"no", latin("æøåéèêóòô")},
        {"da", latin("æøåé")},
        {"fi", latin("äöå")},
        {"pl", latin("ąćęłńóśźż")},
        {"tr", latin("çğıöşüâîû")},
        {"cs", latin("áčďéěíňóřšťúůýž")},
        // Both the comma-below and the cedilla forms of s and t are typed.
        {"ro", latin("ăâîșşțţ")},
        {"ja", written({&kHan, &kKana})},
        {"zh", written({&kHan})},
        {"ko", written({&kHangul, &kHan})},
        {"ru", written({&kCyrillic})},
        {"uk", written({&kCyrillic})},
    };
    return table;
}

bool foreign(std::string_view text, const Letters& language)
{
    for (const char32_t scalar : scalars(lowercased(text))) {
        if (!isAlphabetic(scalar)) continue;
        // Plain a to z counts as typed in every language, including those with their own script,
        // so an unaccented English phrase is not foreign in Japan or Russia.
        if (scalar >= U'a' && scalar <= U'z') continue;
        std::string character;
        appendUTF8(character, scalar);
        if (language.extra.contains(character)) continue;
        if (language.scripts.empty()) return true;
        const bool typed =
            std::any_of(language.scripts.begin(), language.scripts.end(), [&](const auto& range) {
                return scalar >= range.first && scalar <= range.second;
            });
        if (!typed) return true;
    }
    return false;
}

bool isForeign(std::string_view text, const Market& market)
{
    std::vector<std::string> languages{baseLanguage(market.language)};
    const auto& spoken = OnboardingCountries::spoken();
    if (const auto found = spoken.find(market.country); found != spoken.end())
        languages.insert(languages.end(), found->second.begin(), found->second.end());
    const auto& table = letters();
    std::vector<const Letters*> typed;
    for (const auto& language : languages) {
        const auto found = table.find(language);
        // One unknown language ends the check, even if the text is foreign to all the others.
        if (found == table.end()) return false;
        typed.push_back(&found->second);
    }
    // The list holds at least the search language, so all_of cannot be true for want of entries.
    // "café" in a market with English and French is foreign to the first but not the second, and
    // the answer is false.
    return std::all_of(typed.begin(), typed.end(),
                       [&](const Letters* language) { return foreign(text, *language); });
}

} // namespace tallisk::NextSteps
