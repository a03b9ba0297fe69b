/*
 * Checks the sentences shown around a search for a competitor's keywords: progress, stops, results
 * and the introduction. One parameterised test compares the table rows with their exact texts, and
 * the lambdas put off each call until the row's language is in force. Two plain tests add what a
 * table row can't show: that a text is the same across stores, and that two names stand for one
 * object.
 */
#include "Strings/TheirKeywords.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Their = Strings::TheirKeywords;
using Source = TheirKeywords::Source;

// Fixed so that the date in the result rows is known; they show the day and month but no year.
const Day kRunDay{2026, 3, 14};

class TheirKeywordTexts : public testing::TextTable {};

TEST_P(TheirKeywordTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// notKept adds no full stop after the cause it is given, so the cause must bring its own, as
// "Disque plein." does here.
INSTANTIATE_TEST_SUITE_P(
    Run, TheirKeywordTexts,
    ::testing::Values(
        TextCase{"searching", en, [] { return Their::searching(3, 60); }, "Searching 3 of 60…"},
        TextCase{"searchingFr", fr, [] { return Their::searching(3, 60); }, "Recherche 3 sur 60…"},
        TextCase{"estimatingFr", fr, [] { return Their::estimating(2, 40); },
                 "Popularité 2 sur 40…"},
        TextCase{"stoppedFr", fr, [] { return Their::stopped(12); },
                 "Arrêté après 12 recherches : « Continuer » reprend de là aujourd'hui."},
        TextCase{"offlineNamesTheComputer", en, [] { return Their::offline(4); },
                 "No connection: 4 searches made. “Continue” goes on once the computer is back "
                 "online."},
        TextCase{"unanswered", en, [] { return Their::unanswered(7); },
                 "The store stopped answering after 7 searches: “Continue” in a moment."},
        TextCase{"notKeptFr", fr, [] { return Their::notKept("Disque plein."); },
                 "Les recherches n'ont pas pu être gardées : Disque plein."},
        TextCase{"openHelp", en, [] { return Their::openHelp("Notes"); },
                 "The searches where Notes shows up and you don’t track yet."},
        TextCase{"noAppOnStore", en, [] { return Their::noAppOnStore(Store::appStore); },
                 "Choose your app on the App Store first: its searches are compared with this "
                 "competitor’s."},
        TextCase{"noAppOnStoreFr", fr, [] { return Their::noAppOnStore(Store::googlePlay); },
                 "Choisis d'abord ton app sur Google Play : ses recherches sont comparées à celles "
                 "de ce concurrent."}),
    testing::textCaseName);

// A total of one search has its own wording: English says "1 of 1 search", and French turns the
// phrase round to "1 recherche sur 1". noneFound leaves the number out when it is 1 but keeps it
// for 0, giving "none of the 0 searches made".
INSTANTIATE_TEST_SUITE_P(
    List, TheirKeywordTexts,
    ::testing::Values(TextCase{"foundOfOneSearch", en, [] { return Their::found(1, 1, kRunDay); },
                               "in 1 of 1 search · 14 March"},
                      TextCase{"foundOfSixty", en, [] { return Their::found(4, 60, kRunDay); },
                               "in 4 of 60 searches · 14 March"},
                      TextCase{"foundOfSixtyFr", fr, [] { return Their::found(4, 60, kRunDay); },
                               "dans 4 des 60 recherches · 14 mars"},
                      TextCase{"foundOfOneSearchFr", fr, [] { return Their::found(1, 1, kRunDay); },
                               "dans 1 recherche sur 1 · 14 mars"},
                      TextCase{"noneFoundOfZeroHasTheNumber", en,
                               [] { return Their::noneFound("Notes", 0); },
                               "Notes came up in none of the 0 searches made."},
                      TextCase{"noneFoundOfOne", en, [] { return Their::noneFound("Notes", 1); },
                               "Notes came up in none of the searches made."},
                      TextCase{"noneFoundFr", fr, [] { return Their::noneFound("Notes", 9); },
                               "Notes n'est apparu dans aucune des 9 recherches faites."}),
    testing::textCaseName);

// The store decides two pieces: the name before the country, and the field said to be used, which
// is the subtitle on the Mac App Store and the short description on Google Play. The country code
// becomes a name in the row's language, so de gives Allemagne.
INSTANTIATE_TEST_SUITE_P(
    Lead, TheirKeywordTexts,
    ::testing::Values(
        TextCase{"macSpeaksOfTheSubtitle", en, [] { return Their::lead("Bear", Store::mac, "fr"); },
                 "The searches where Bear shows up and your app doesn’t track yet: found from its "
                 "name and subtitle, the store’s suggestions and your keywords, each searched "
                 "once on the Mac App Store (France). Up to 60 searches a day, at the store’s "
                 "pace: a few minutes."},
        TextCase{"playSpeaksOfTheShortDescriptionFr", fr,
                 [] { return Their::lead("Bear", Store::googlePlay, "de"); },
                 "Les recherches où Bear apparaît et que ton app ne suit pas encore : trouvées "
                 "d'après son nom et sa description courte, les suggestions du store et tes "
                 "mots-clés, chacune cherchée une fois sur Google Play (Allemagne). Jusqu'à 60 "
                 "recherches par jour, au rythme du store : quelques minutes."}),
    testing::textCaseName);

// A plain TEST doesn't go through the tables although it shares their suite name, so it sets the
// language itself, for as long as the guard lives.
TEST(TheirKeywordTexts, onlyTheSubtitleSourceDependsOnTheStore)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Their::source(Source::subtitle, Store::googlePlay), "in their short description");
    EXPECT_EQ(Their::source(Source::subtitle, Store::iPad), "in their subtitle");
    // Walks the list itself, so a source added to kAllSources must read the same on both stores or
    // be exempted like subtitle.
    for (const Source source : TheirKeywords::kAllSources) {
        if (source == Source::subtitle) continue;
        EXPECT_EQ(Their::source(source, Store::googlePlay), Their::source(source, Store::mac));
    }
    EXPECT_EQ(Their::source(Source::yours, Store::appStore), "suggested for your keywords");
}

TEST(TheirKeywordTexts, theButtonAndItsQuotedNameAreOneText)
{
    // Compares addresses, not words: two separate texts with equal words would pass a text
    // comparison and could drift apart later.
    EXPECT_EQ(&Their::open, &Their::title);
    const Strings::ScopedLanguage french(UILanguage::fr);
    // The stop message must quote the button's own name, "Continuer", in guillemets; renaming only
    // one of the two fails here.
    EXPECT_NE(Their::stopped(2).find(std::string("« ") + std::string(Their::goOn()) + " »"),
              std::string::npos);
}

} // namespace
} // namespace tallisk
