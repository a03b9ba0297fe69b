#pragma once

#include "Strings/Language.h"
#include "Support/TextCase.h"
#include "Text/ASCIIText.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::testing {

// The typographic rules every text of the catalogue keeps, checked over every text its sources
// write (expectLiteralForm over catalogueLiterals) and over the texts that composed functions build
// (expectComposedForm, expectComposedCase).
// Each broken rule adds one failure naming the text, its language and the rule.

namespace detail {

// The character before `at` is a digit (U+202F groups digits and comes before "k" and "M").
inline bool afterDigit(std::string_view form, std::size_t at)
{
    return at > 0 && isASCIIDigit(form[at - 1]);
}

// Places and names of macOS that a text on this computer must not send the user to.
inline constexpr std::array<std::string_view, 9> kMacOnly{
    "macOS",        "System Settings",    "Réglages Système",
    "Login Items",  "in Keychain Access", "Trousseaux d'accès",
    "Always Allow", "Toujours autoriser", "Finder"};

inline void expectForm(std::string_view where, std::string_view form, UILanguage language,
                       bool composed)
{
    SCOPED_TRACE(std::string(where) + (language == UILanguage::fr ? " (fr)" : " (en)"));
    // A composed text may be empty (a list of nothing); a literal never is.
    if (!composed) {
        EXPECT_FALSE(form.empty()) << "a language form is missing";
    }
    EXPECT_EQ(form.find("\u00A0"), std::string_view::npos) << "no-break space in: " << form;
    for (std::size_t at = form.find("\u202F"); at != std::string_view::npos;
         at = form.find("\u202F", at + 1)) {
        EXPECT_TRUE(composed && afterDigit(form, at))
            << "narrow no-break space outside a number in: " << form;
    }
    EXPECT_EQ(form.find("'Ranquill"), std::string_view::npos) << "elided product name: " << form;
    EXPECT_EQ(form.find("’Ranquill"), std::string_view::npos) << "elided product name: " << form;
    EXPECT_EQ(form.find("..."), std::string_view::npos) << "three dots for an ellipsis: " << form;

    // "Mac" names the store or the device, never the user's computer. A composed text takes the
    // word only from its pieces (a store's short name), whose patterns are checked as literals.
    for (std::size_t at = form.find("Mac"); !composed && at != std::string_view::npos;
         at = form.find("Mac", at + 1)) {
        const bool store = form.substr(at).starts_with("Mac App Store");
        EXPECT_TRUE(store || form == "Mac") << "the computer named as a Mac: " << form;
    }
    for (std::string_view place : kMacOnly) {
        EXPECT_EQ(form.find(place), std::string_view::npos)
            << "macOS-only " << place << ": " << form;
    }

    const bool french = language == UILanguage::fr;
    for (std::size_t at = 0; at < form.size(); ++at) {
        const char c = form[at];
        if (c != ':' && c != ';') continue;
        // Clock times ("14:05") and addresses ("https://") keep their colon as it is.
        const bool time =
            afterDigit(form, at) && at + 1 < form.size() && isASCIIDigit(form[at + 1]);
        const bool address = form.substr(at).starts_with("://");
        if (time || address) continue;
        // An account name ("appstoreconnect:<key id>") keeps its colon, and the command-line
        // tool's run summary writes the French day with the colon right after it.
        if (form.substr(0, at).ends_with("appstoreconnect")) continue;
        if (french && form.substr(0, at).ends_with("Mesure du {day}")) continue;
        const bool spaced = at > 0 && form[at - 1] == ' ';
        if (french) {
            EXPECT_TRUE(spaced) << "no space before '" << c << "' in: " << form;
        } else {
            EXPECT_FALSE(spaced) << "a space before '" << c << "' in: " << form;
        }
    }
    if (french) {
        // Whether to elide depends on the word put in, which may be the product name.
        EXPECT_EQ(form.find("'{"), std::string_view::npos) << "elision before a name in: " << form;
        EXPECT_EQ(form.find("’"), std::string_view::npos) << "curly apostrophe in: " << form;
        EXPECT_EQ(form.find("“"), std::string_view::npos) << "English quotes in: " << form;
        EXPECT_EQ(form.find("”"), std::string_view::npos) << "English quotes in: " << form;
        for (std::size_t at = form.find("«"); at != std::string_view::npos;
             at = form.find("«", at + 1)) {
            EXPECT_TRUE(form.substr(at).starts_with("« ")) << "no space inside « in: " << form;
        }
        for (std::size_t at = form.find("»"); at != std::string_view::npos;
             at = form.find("»", at + 1)) {
            EXPECT_TRUE(at > 0 && form[at - 1] == ' ') << "no space inside » in: " << form;
        }
    } else {
        EXPECT_EQ(form.find("«"), std::string_view::npos) << "guillemets in: " << form;
        EXPECT_EQ(form.find("»"), std::string_view::npos) << "guillemets in: " << form;
        EXPECT_EQ(form.find("“ "), std::string_view::npos) << "space inside “ in: " << form;
        EXPECT_EQ(form.find(" ”"), std::string_view::npos) << "space inside ” in: " << form;
    }
}

} // namespace detail

// One form as the catalogue's sources write it: no narrow no-break space at all (only number
// helpers write one).
inline void expectLiteralForm(std::string_view where, std::string_view form, UILanguage language)
{
    detail::expectForm(where, form, language, false);
}

// A text built by a composed function: a narrow no-break space may group the digits of a number,
// and the text may be empty.
inline void expectComposedForm(std::string_view where, std::string_view form, UILanguage language)
{
    detail::expectForm(where, form, language, true);
}

// One row of a table of composed texts: built in its language, equal to what is expected, and
// keeping the typographic rules.
inline void expectComposedCase(const TextCase& textCase)
{
    const Strings::ScopedLanguage scoped(textCase.language);
    const std::string built = textCase.call();
    EXPECT_EQ(built, textCase.expected);
    expectComposedForm(textCase.name, built, textCase.language);
}

} // namespace tallisk::testing
