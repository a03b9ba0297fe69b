/*
 * Checks the sentences of a screen that reports on the reading of a store category: when it was
 * read and how far it got, a map of searches by popularity and difficulty, the openings found, and
 * the ideas drawn from them. Cases pair a language, a composing lambda and the exact text, and run
 * through one shared check. Some lines are built from others, such as a reading line that takes
 * its opening and its duration as ready pieces, so these are composed inside the same lambda and
 * under the same language. One separate test ties the line for a spent quota to the wording of the
 * AI service.
 */
#include "Strings/AIService.h"
#include "Strings/NicheScreen.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::TextCase;
namespace Screen = Strings::NicheScreen;

// Only the remaining count matters to these cases. The period is fixed to a month because the
// expected texts say "this month", and the last field stays empty.
AIQuota left(std::int64_t remaining)
{
    return AIQuota{remaining, AIQuota::Period::month, std::nullopt};
}

// Gives the tables below a suite name of their own; the data and the check come from shared test
// support.
class NicheScreenTexts : public testing::TextTable {};

// The language of the case must apply while its lambda runs, since the lambda itself names none.
TEST_P(NicheScreenTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The first argument is an opening that readToday, readYesterday or readOn has already composed.
// The counts follow: apps, then searches measured, and for a partial reading also the searches
// planned, so 0 and 60 give "0 of 60". The word "search" is singular for 1 only.
INSTANTIATE_TEST_SUITE_P(
    LastReading, NicheScreenTexts,
    ::testing::Values(
        TextCase{"finishedOneSearch", en,
                 [] { return Screen::finishedLine(Screen::readToday("09:15"), 180, 1); },
                 "Read today at 09:15: 180 apps, 1 search measured."},
        TextCase{"finishedUnderAMinute", en,
                 [] {
                     // The duration is an optional last piece, placed before the full stop;
                     // without it the sentence ends at "measured", as in the case above.
                     return Screen::finishedLine(Screen::readToday("09:15"), 180, 1,
                                                 Screen::inUnderAMinute());
                 },
                 "Read today at 09:15: 180 apps, 1 search measured in under a minute."},
        TextCase{"finishedSixty", en,
                 [] { return Screen::finishedLine(Screen::readToday("09:15"), 180, 60); },
                 "Read today at 09:15: 180 apps, 60 searches measured."},
        TextCase{"finishedInAboutFr", fr,
                 [] {
                     // readOn takes a date that is already written out, so the caller must supply
                     // it in the language in force. The duration piece brings its own preposition,
                     // "en", and its own plural for 4 minutes.
                     return Screen::finishedLine(Screen::readOn("3 mars", "18:02"), 1, 60,
                                                 Screen::inAbout(4));
                 },
                 "Lue le 3 mars à 18:02 : 1 apps, 60 recherches mesurées en 4 minutes environ."},
        TextCase{"inAboutOne", en, [] { return Screen::inAbout(1); }, "in about 1 minute"},
        TextCase{"inAboutOneFr", fr, [] { return Screen::inAbout(1); }, "en 1 minute environ"},
        TextCase{"partial", en,
                 [] { return Screen::partialLine(Screen::readToday("09:15"), 180, 0, 60); },
                 "Read today at 09:15: 180 apps, 0 of 60 searches measured."},
        TextCase{"partialFr", fr,
                 [] { return Screen::partialLine(Screen::readToday("09:15"), 180, 0, 60); },
                 "Lue aujourd'hui à 09:15 : 180 apps, 0 recherches mesurées sur 60."},
        TextCase{"noChartsFr", fr,
                 [] { return Screen::noChartsLine(Screen::readYesterday("07:00")); },
                 "Lue hier à 07:00 : les classements n'ont pas été lus."},
        TextCase{"unfinishedOn", en, [] { return Screen::unfinishedOn("3 March"); },
                 "This reading of 3 March stopped before its end: “Read the Category” reads it "
                 "again today."}),
    testing::textCaseName);

// summary takes the searches measured and then those in the open ground. The first is tested
// before the second: with 0 measured the text says none yet, even when 3 are passed as open. After
// that, 0, 1 and more open searches each have their own wording. sharedBy splits its count the
// same way, and popularity's flag chooses between an estimate and Apple's figure.
INSTANTIATE_TEST_SUITE_P(
    Map, NicheScreenTexts,
    ::testing::Values(
        TextCase{"noneMeasuredWhateverOpen", en, [] { return Screen::summary(0, 3); },
                 "The map of searches by popularity and difficulty: none measured yet."},
        TextCase{"oneSearchNoneOpen", en, [] { return Screen::summary(1, 0); },
                 "1 search by popularity and difficulty; none sits in the open ground."},
        TextCase{"oneOpen", en, [] { return Screen::summary(12, 1); },
                 "12 searches by popularity and difficulty; 1 sits in the open ground, popular "
                 "with an easy top 10."},
        TextCase{"threeOpen", en, [] { return Screen::summary(12, 3); },
                 "12 searches by popularity and difficulty; 3 sit in the open ground, popular "
                 "with an easy top 10."},
        TextCase{"noneOpenFr", fr, [] { return Screen::summary(12, 0); },
                 "12 recherches par popularité et difficulté ; aucune dans le terrain libre."},
        TextCase{"sharedByNone", en, [] { return Screen::sharedBy(0); },
                 "In no top app’s name: the store suggests it"},
        TextCase{"sharedByOneFr", fr, [] { return Screen::sharedBy(1); },
                 "Dans le nom de 1 app du top"},
        TextCase{"sharedByFive", en, [] { return Screen::sharedBy(5); },
                 "In the names of 5 top apps"},
        TextCase{"popularityEstimatedFr", fr, [] { return Screen::popularity(48, true); },
                 "Popularité 48, estimée"},
        TextCase{"popularityApple", en, [] { return Screen::popularity(48, false); },
                 "Popularity 48, Apple’s figure"}),
    testing::textCaseName);

// usedInNames takes the names that use the word and then the names read, so 1 and 20 give "1 of
// the 20", and 0 switches to a sentence about the store's suggestion. rowLabel expects popularity,
// difficulty and places within reach in that order, all plain numbers that could be swapped
// unnoticed. The median of 12500 is grouped in French with U+202F, a narrow no-break space,
// written as an escape because it would look like an ordinary space here.
INSTANTIATE_TEST_SUITE_P(
    Openings, NicheScreenTexts,
    ::testing::Values(
        TextCase{"ofTenFr", fr, [] { return Screen::ofTen(7); }, "7 sur 10"},
        TextCase{"usedInOne", en, [] { return Screen::usedInNames(1, 20); },
                 "Used in 1 of the 20 names."},
        TextCase{"usedInNone", en, [] { return Screen::usedInNames(0, 20); },
                 "In none of the 20 names: the store suggests it."},
        TextCase{"chosenNoneFr", fr, [] { return Screen::chosen(0); }, "Aucune choisie"},
        TextCase{"chosenTwoFr", fr, [] { return Screen::chosen(2); }, "2 choisies"},
        TextCase{"chosenOne", en, [] { return Screen::chosen(1); }, "1 chosen"},
        TextCase{"rowLabelFr", fr, [] { return Screen::rowLabel("météo", 48, 20, 6); },
                 "météo : popularité 48, difficulté 20, 6 places sur 10 à portée"},
        TextCase{"chooseFr", fr, [] { return Screen::choose("météo"); }, "Choisir « météo »"},
        TextCase{"medianGroupedFr", fr, [] { return Screen::medianTop10(12500); },
                 "Top 10 médian : 12\u202F500 notes."},
        TextCase{"smallApp", en, [] { return Screen::smallApp("Rain"); },
                 "Rain: fewer than 100 ratings, within reach"},
        TextCase{"nothingInOpenGround", en,
                 [] { return Screen::nothingInOpenGround("rain radar", 61, 72); },
                 "Nothing sits in the open ground here: no search is both searched a lot and "
                 "easy to enter. The best of the rest: “rain radar” (popularity 61, difficulty "
                 "72)."}),
    testing::textCaseName);

// The wording of usesOne depends on what is left: 7 gives "1 of your 7", 1 becomes "your last
// proposal", and 0 cannot offer a use at all, so the quota line takes its place. The other labels
// insert names and dates as they are passed.
INSTANTIATE_TEST_SUITE_P(
    Ideas, NicheScreenTexts,
    ::testing::Values(
        TextCase{"lastProposal", en, [] { return Screen::usesOne(left(1)); },
                 "Uses your last proposal this month"},
        TextCase{"seven", en, [] { return Screen::usesOne(left(7)); },
                 "Uses 1 of your 7 proposals left this month"},
        TextCase{"sevenFr", fr, [] { return Screen::usesOne(left(7)); },
                 "Utilise 1 des 7 propositions qu'il te reste ce mois-ci"},
        TextCase{"spentGivesTheQuotaLine", en, [] { return Screen::usesOne(left(0)); },
                 "No proposals left this month"},
        TextCase{"ideaLabelFr", fr, [] { return Screen::ideaLabel("Pluie", "radar et météo"); },
                 "Pluie, pour radar et météo"},
        TextCase{"planThisAppHelp", en, [] { return Screen::planThisAppHelp("Rainy"); },
                 "Opens Plan an App with “Rainy” and its searches."},
        TextCase{"writtenOnFr", fr, [] { return Screen::writtenOn("3 mars"); },
                 "Écrites par l'agent le 3 mars d'après les mesures ci-dessus."},
        TextCase{"chipLabel", en, [] { return Screen::chipLabel("rain", 40, 12); },
                 "rain, popularity 40, difficulty 12"}),
    testing::textCaseName);

// A remaining count below zero must read as spent, just like 0, and not as "1 of your -1".
TEST(NicheScreenTexts, aSpentQuotaReadsAsTheServicesOwnLine)
{
    // A plain test has no case to set the language, so it does so itself, before any text is
    // composed. The object is named so that it lives until the end of the test.
    const Strings::ScopedLanguage french(UILanguage::fr);
    const AIQuota spent{-1, AIQuota::Period::month, std::nullopt};
    // Compared with the service's own function and not with a literal, so the wording can change
    // in one place and this check still holds.
    EXPECT_EQ(Screen::usesOne(spent), Strings::AIService::left(spent));
    EXPECT_EQ(std::string(Screen::store()), "Store");
}

} // namespace
} // namespace tallisk
