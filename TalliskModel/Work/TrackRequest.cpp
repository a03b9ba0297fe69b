#include "Work/TrackRequest.h"

#include "Records/StorefrontTable.h"
#include "Strings/Notice.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk {

namespace {

// Exactly two user-perceived characters.
bool twoCharacters(std::string_view text)
{
    return firstCharacters(text, 2) == text && firstCharacters(text, 1) != text;
}

bool asciiLetters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// A search language as the stores take it, lower case: two or three letters, then subtags of two
// to eight letters or digits, each after a "-" ("pt-br", "zh-hant").
bool languageCode(std::string_view text)
{
    const auto primary = text.substr(0, text.find('-'));
    if (primary.size() < 2 || primary.size() > 3 || !asciiLetters(primary)) return false;
    for (auto rest = text.substr(primary.size()); !rest.empty();) {
        rest.remove_prefix(1);
        const auto subtag = rest.substr(0, rest.find('-'));
        const bool alphanumeric = std::all_of(subtag.begin(), subtag.end(), [](char c) {
            return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        });
        if (subtag.size() < 2 || subtag.size() > 8 || !alphanumeric) return false;
        rest.remove_prefix(subtag.size());
    }
    return true;
}

} // namespace

std::variant<TrackRequest, ActionOutcome>
checkTracking(const TrackedApp& app, std::string_view meaning, std::string_view country,
              std::string_view language, std::string_view phrase)
{
    // Line breaks go too: a phrase pasted with one would otherwise be filed as another phrase.
    const auto code = lowercased(trimmedWhitespace(country));
    const std::string text(trimmedWhitespace(phrase));
    const std::string label(trimmedWhitespace(meaning));
    if (!twoCharacters(code) || text.empty() || label.empty())
        return ActionOutcome{std::string(Strings::Notice::trackNeeds()), false};
    // The country and the language become parts of store addresses and market keys: only a
    // country of the storefront table and a language code go further.
    if (!asciiLetters(code) || !StorefrontTable::id(code)) {
        return ActionOutcome{app.store == Store::googlePlay
                                 ? Strings::Notice::unknownPlayCountry(code)
                                 : Strings::Notice::unknownCountry(code),
                             false};
    }
    const auto typed = lowercased(trimmedWhitespace(language));
    const auto search = typed.empty() ? code : typed;
    if (!languageCode(search))
        return ActionOutcome{Strings::Notice::unknownLanguage(search), false};
    return TrackRequest{Market::on(app.store, code, search), label, text};
}

} // namespace tallisk
