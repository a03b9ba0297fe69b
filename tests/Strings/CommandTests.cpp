/*
 * Checks the text the command-line tool prints, down to spaces, line breaks and punctuation. Two
 * tables of cases feed one parameterized test, each row giving a language, a composing lambda and
 * the exact result. The measurement summary is tested separately because its two languages are set
 * by hand within a single test, and the key usage because its layout matters rather than its
 * words. Some pieces are fragments meant to follow other output, so a leading separator or newline
 * belongs to the expected text.
 */
#include "Strings/Command.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace CommandStrings = Strings::Command;

class CommandTexts : public testing::TextTable {};

TEST_P(CommandTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Plural handling differs from text to text, and the rows fix it. The key list has one form, so a
// single key gives "1 clés rangées" and an empty list "0 keys stored ()", with the parentheses
// kept. The demand sentence has two: 1 gives "1 keyword", 0 gives "0 mots". A description with no
// absent keyword gets a sentence of its own instead of an empty list. The store passed to noApp
// brings its own article, "the App Store".
INSTANTIATE_TEST_SUITE_P(
    KeysProposalsAndConnect, CommandTexts,
    ::testing::Values(
        TextCase{"stored", fr, [] { return CommandStrings::stored("Ranquill", "googleplay"); },
                 "Rangé dans le trousseau (Ranquill / googleplay)."},
        TextCase{"keyringRefusesStore", en,
                 [] { return CommandStrings::keychainRefusesStore("locked"); },
                 "The keyring refuses: locked. Nothing was stored."},
        TextCase{"noKeyIDs", en, [] { return CommandStrings::ascKeys({}); },
                 "appstoreconnect: 0 keys stored ()"},
        TextCase{"oneKeyStaysPlural", fr, [] { return CommandStrings::ascKeys({"AB12"}); },
                 "appstoreconnect : 1 clés rangées (AB12)"},
        TextCase{"keyIDsInOrder", en,
                 [] {
                     // The keys are given out of alphabetical order, so sorting them would print
                     // "AB12, ZZ9" and fail the case.
                     return CommandStrings::ascKeys({"ZZ9", "AB12"});
                 },
                 "appstoreconnect: 2 keys stored (ZZ9, AB12)"},
        TextCase{"accountMissing", fr, [] { return CommandStrings::accountStatus("ads", false); },
                 "ads : absent"},
        TextCase{"noApp", en, [] { return CommandStrings::noApp("Alpha", "the App Store"); },
                 "No app “Alpha” on the App Store (see “tallisk apps”)."},
        TextCase{"requestStartsALine", fr,
                 [] { return CommandStrings::request("POST", "/v1/propose"); },
                 "\nRequête : POST /v1/propose"},
        TextCase{"demandOneSpelledInTheLiteral", en,
                 [] { return CommandStrings::demandEstimated(1); },
                 "Demand estimated from the store’s suggestions for 1 keyword Apple gives no "
                 "popularity for."},
        TextCase{"demandNoneIsPlural", fr, [] { return CommandStrings::demandEstimated(0); },
                 "Demande estimée d'après les suggestions du store pour 0 mots sans popularité "
                 "Apple."},
        TextCase{"descriptionComplete", en, [] { return CommandStrings::descriptionRead(812, {}); },
                 "Long description read: 812 characters, every tracked keyword in it."},
        TextCase{"oneAbsentStaysPlural", fr,
                 [] { return CommandStrings::descriptionRead(812, {"météo"}); },
                 "Description longue lue : 812 caractères ; mots suivis absents : météo."},
        TextCase{"failedJoinsWithTheColon", fr,
                 [] { return CommandStrings::failed("asc", "refusé"); }, "asc : refusé"},
        TextCase{"pagesKeepFollowsTheLine", en,
                 [] { return CommandStrings::pagesKeep(2, "rain, sun"); },
                 " · product pages: 2 keywords to keep (rain, sun)"},
        TextCase{"keywordsCount", fr, [] { return CommandStrings::keywordsCount(87); },
                 "mots-clés 87/100"}),
    testing::textCaseName);

// A second instantiation of the same suite needs its own prefix, since GoogleTest builds the full
// test names from it. For written, a count of 0 and no count at all are different: the first
// prints "(0 rows)", the second leaves the parentheses out. French agreement explains the
// near-twin texts, "arrêté" for a check and "arrêtée" for a measurement. The path given to
// agentInstalled is printed as it stands, "~" included.
INSTANTIATE_TEST_SUITE_P(
    RunsTrackingAndAgent, CommandTexts,
    ::testing::Values(
        TextCase{"doneOneRunStaysPlural", en, [] { return CommandStrings::done(1); },
                 "Done: 1 runs"},
        TextCase{"addedFeminine", fr, [] { return CommandStrings::added(42, "Alpha"); },
                 "Ajoutée : 42 Alpha"},
        TextCase{"tracked", fr,
                 [] { return CommandStrings::tracked("Alpha", "météo", "App Store, France"); },
                 "Suivi : Alpha · « météo » (App Store, France)"},
        TextCase{"writtenNoRows", en, [] { return CommandStrings::written("/tmp/a.csv", 0); },
                 "Written: /tmp/a.csv (0 rows)"},
        TextCase{"writtenOneRow", fr, [] { return CommandStrings::written("/tmp/a.csv", 1); },
                 "Écrit : /tmp/a.csv (1 ligne)"},
        TextCase{"writtenWithoutRows", en, [] { return CommandStrings::written("/tmp/a.csv"); },
                 "Written: /tmp/a.csv"},
        TextCase{"reparsed", en, [] { return CommandStrings::reparsed(12, 3, 0); },
                 "Read again: 12 · missing archives: 3 · rejected: 0"},
        TextCase{"reparsedFr", fr, [] { return CommandStrings::reparsed(12, 3, 0); },
                 "Relu : 12 · archives manquantes : 3 · rejetées : 0"},
        TextCase{"medianWithAnEnDash", en, [] { return CommandStrings::median("12", "9", "30"); },
                 "median 12 ms (9–30)"},
        TextCase{"noAnswerArrow", fr, [] { return owned(CommandStrings::noAnswer()); },
                 "  →  pas de réponse"},
        TextCase{"checkStoppedMasculine", fr,
                 [] { return owned(CommandStrings::stoppedOffline()); }, " · arrêté : hors ligne"},
        TextCase{"measureStoppedFeminine", fr,
                 [] { return owned(CommandStrings::measureStoppedOffline()); },
                 " · arrêtée : hors ligne"},
        TextCase{"agentInstalled", en, [] { return CommandStrings::agentInstalled("~/.config/x"); },
                 "Background agent installed: ~/.config/x, at login and every 2 hours."},
        TextCase{"popularitySaved", fr, [] { return CommandStrings::popularitySaved(14); },
                 "Apple Ads : 14 lignes de popularité enregistrées."}),
    testing::textCaseName);

// Every count is printed, down to the cross-check pair; the French day takes its colon right
// after it, as the tool prints it.
TEST(CommandMeasured, printsEveryFigureEvenWhenNone)
{
    // The guard must be a named variable: a temporary would be destroyed at the end of this
    // statement, before the text is composed.
    const Strings::ScopedLanguage english(UILanguage::en);
    // Empty braces leave the figures at zero, and the summary still prints each of them rather
    // than skipping the empty ones. The day is printed as passed, so the caller chooses its
    // wording.
    EXPECT_EQ(CommandStrings::measured("2026-03-05", {}),
              "Measurement of 2026-03-05: 0 searches · 0 measured · 0 not ranked · 0 corrected · "
              "0 suspect · 0 failed · 0 waiting · checks 0/0");
    // Declared while the English guard is still alive; the two are destroyed in reverse order,
    // this one first.
    const Strings::ScopedLanguage french(UILanguage::fr);
    // The braces are positional and follow the order of the sentence: 40 searches, 35 measured, 2
    // not ranked, 1 corrected, 0 suspect, 1 failed, 1 waiting, then 3 and 4 for the "3/4" of the
    // checks. Reordering the fields would move figures under the wrong labels.
    EXPECT_EQ(CommandStrings::measured("5 mars", {40, 35, 2, 1, 0, 1, 1, 3, 4}),
              "Mesure du 5 mars: 40 recherches · 35 mesurés · 2 absents · 1 corrigés · 0 douteux "
              "· 1 échecs · 1 en attente · contrôles 3/4");
}

// The usage's first two descriptions start at the 24th character in both languages, under four
// lines.
TEST(CommandKeyUsage, alignsTheDescriptions)
{
    for (UILanguage language : kUILanguages) {
        // The text is fetched for an explicit language, so this test sets no language guard.
        std::istringstream lines{std::string(CommandStrings::keyUsage.in(language))};
        std::vector<std::string> read;
        // A final newline adds no extra entry, but a blank line inside the usage would count as
        // one.
        for (std::string line; std::getline(lines, line);)
            read.push_back(line);
        // Must stop the test rather than merely record a failure, because the loop below indexes
        // the first two lines.
        ASSERT_EQ(read.size(), 4u);
        for (std::size_t i = 0; i < 2; ++i) {
            // Finds the first run of two spaces, then the first character after it; index 23 is
            // the 24th character. The command part must therefore contain no double space, not
            // even as indentation, or the search would stop there. With no double space at all the
            // result is npos, which fails too. Positions count bytes, so an accented letter in
            // UTF-8 before the description would take two.
            EXPECT_EQ(read[i].find_first_not_of(' ', read[i].find("  ")), 23u) << read[i];
        }
    }
}

} // namespace
} // namespace tallisk
