/*
 * Composes the one-sentence summary of a day's rank moves, with an optional second sentence about
 * a keyword the store corrects. The function sentence picks the case and joins the pieces; rising
 * and falling word the counts through counted, which takes the number from number and the noun
 * from noun. The pieces start in lower case, and only the one that opens the headline is
 * capitalised.
 */
#include "Strings/Headline.h"

#include "Strings/TextHelpers.h"

#include <array>

namespace tallisk::Strings::Headline {

namespace {

// Entry i holds the word for i + 1. The French “un” agrees with the masculine “mot”; a feminine
// noun would need “une”.
constexpr std::array<Text, 10> kNumbers{{{"one", "un"},
                                         {"two", "deux"},
                                         {"three", "trois"},
                                         {"four", "quatre"},
                                         {"five", "cinq"},
                                         {"six", "six"},
                                         {"seven", "sept"},
                                         {"eight", "huit"},
                                         {"nine", "neuf"},
                                         {"ten", "dix"}}};
constexpr Counted kNoun{{"keyword", "mot"}, {"keywords", "mots"}};
constexpr Counted kRising{{"{number} {noun} rises", "{number} {noun} monte"},
                          {"{number} {noun} rise", "{number} {noun} montent"}};
constexpr Counted kFalling{{"{number} {noun} falls", "{number} {noun} recule"},
                           {"{number} {noun} fall", "{number} {noun} reculent"}};
// Has no {noun} slot, although counted passes a noun for it all the same.
constexpr Counted kFallingAfterRise{{"{number} falls", "{number} recule"},
                                    {"{number} fall", "{number} reculent"}};
constexpr Text kCorrects{"{store} corrects “{typed}” to “{to}”.",
                         "{store} corrige « {typed} » en « {to} »."};
constexpr Text kStillCorrects{"{store} still corrects “{typed}” to “{to}”.",
                              "{store} corrige toujours « {typed} » en « {to} »."};

// The store as the headline names it, in both languages.
constexpr std::string_view kApple = "Apple";
constexpr std::string_view kGooglePlay = "Google Play";

// The same `n` selects the verb form, the number and the noun, so they agree: 2 with kRising gives
// “two keywords rise”.
std::string counted(const Counted& pattern, std::int64_t n)
{
    return fill(pattern.form(n)(), {{"number", number(n)}, {"noun", noun(n)}});
}

// Every form begins with an ASCII letter or a digit.
std::string capitalised(std::string text)
{
    // A text that opens with a digit, such as “12 keywords rise”, is left as it is.
    if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
        text[0] = static_cast<char>(text[0] - 'a' + 'A');
    return text;
}

} // namespace

std::string number(std::int64_t n)
{
    // 1 reads entry 0 and 10 reads entry 9; 0, negative counts and 11 upwards fall through to
    // digits.
    if (n >= 1 && n <= 10) return std::string(kNumbers[static_cast<std::size_t>(n - 1)]());
    return digits(n);
}

std::string_view noun(std::int64_t n)
{
    return kNoun.form(n)();
}

std::string rising(std::int64_t n)
{
    return counted(kRising, n);
}

std::string falling(std::int64_t n, bool afterRise)
{
    return counted(afterRise ? kFallingAfterRise : kFalling, n);
}

std::string corrects(std::string_view store, std::string_view typed, std::string_view to,
                     bool still)
{
    return fill((still ? kStillCorrects : kCorrects)(),
                {{"store", store}, {"typed", typed}, {"to", to}});
}

std::string sentence(bool measuredToday, std::int64_t rises, std::int64_t falls, bool firstDay,
                     const std::optional<Correction>& correction)
{
    if (!measuredToday) return std::string(noMeasureYet());
    std::string headline;
    if (rises > 0) {
        headline = capitalised(rising(rises));
        // Two rises and one fall give “Two keywords rise” and then “, one falls”, with the period
        // added last.
        if (falls > 0) headline.append(", ").append(falling(falls, true));
        headline.append(".");
    } else if (falls > 0) {
        headline = capitalised(falling(falls, false)).append(".");
    } else {
        // The qualifier is required: the bool parameter `firstDay` hides the Text of the same
        // name.
        headline = firstDay ? Headline::firstDay() : nothingMoved();
    }
    if (correction) {
        // Any store other than Google Play is named Apple here, so a new Store value would need
        // its own case.
        const std::string_view store =
            correction->store == Store::googlePlay ? kGooglePlay : kApple;
        headline.append(" ").append(
            corrects(store, correction->typed, correction->to, correction->still));
    }
    return headline;
}

} // namespace tallisk::Strings::Headline
