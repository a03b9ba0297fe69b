/*
 * Checks the texts of Strings::Today against the exact English and French wording expected of
 * them. Each table row holds a name, a language, a lambda that builds a text and the text it must
 * give, and both tables feed one parameterised test. Because each call sits in a lambda, nothing
 * is composed while the tables are being built. A separate plain test covers alertExplanation,
 * where the point is which text is chosen for a kind and a subject, so it compares one call with
 * another instead of with a literal.
 */
#include "Strings/Today.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::TextCase;
namespace TodayStrings = Strings::Today;

using testing::en;
using testing::fr;

// Empty because GoogleTest files rows under the fixture's name: TEST_P and both
// INSTANTIATE_TEST_SUITE_P calls below must name this same class. A suite with a fixture of its
// own can build on testing::TextTable without mixing its rows with these.
class TodayTexts : public testing::TextTable {};

// Runs once for each row of both tables, so a new wording case needs only a new row.
TEST_P(TodayTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// The rank rows pin the ordinal endings. In English the last two digits count before the last one:
// 21, 22 and 23 give 21st, 22nd and 23rd, while 12 and 111 stay 12th and 111th although they end
// in 2 and 1. French gives 1er for 1 and 2e for 2. Counts are checked at their edges: 0 takes the
// English plural, “0 places”, and a negative count is printed as it comes, as in “▲ sur -1”. The
// names textCaseName returns must be unique within a table, with only letters, digits and
// underscores, or GoogleTest aborts.
INSTANTIATE_TEST_SUITE_P(
    HappenedToday, TodayTexts,
    ::testing::Values(
        TextCase{"eyebrowOneKeyword", en,
                 [] { return TodayStrings::eyebrow("Thursday 5 March", 1, 2); },
                 "Today · Thursday 5 March · 1 keyword in 2 countries"},
        TextCase{"eyebrowFr", fr, [] { return TodayStrings::eyebrow("jeudi 5 mars", 1, 2); },
                 "Aujourd'hui · jeudi 5 mars · 1 mot dans 2 pays"},
        TextCase{"overtake12th", en,
                 [] { return TodayStrings::overtake("Acme", 12, "budget", "FR"); },
                 "Acme is 12th for “budget” (FR)"},
        TextCase{"overtake21st", en,
                 [] { return TodayStrings::overtake("Acme", 21, "budget", "FR"); },
                 "Acme is 21st for “budget” (FR)"},
        TextCase{"overtake22nd", en, [] { return TodayStrings::overtake("Acme", 22, "b", "US"); },
                 "Acme is 22nd for “b” (US)"},
        TextCase{"overtake23rd", en, [] { return TodayStrings::overtake("Acme", 23, "b", "US"); },
                 "Acme is 23rd for “b” (US)"},
        TextCase{"overtake111th", en, [] { return TodayStrings::overtake("Acme", 111, "b", "US"); },
                 "Acme is 111th for “b” (US)"},
        TextCase{"overtakeFirstFr", fr,
                 [] { return TodayStrings::overtake("Acme", 1, "budget", "FR"); },
                 "Acme est 1er sur « budget » (FR)"},
        TextCase{"overtakeSecondFr", fr,
                 [] { return TodayStrings::overtake("Acme", 2, "budget", "FR"); },
                 "Acme est 2e sur « budget » (FR)"},
        TextCase{"placesAheadOne", en, [] { return TodayStrings::placesAhead(1); },
                 "1 place ahead of you."},
        TextCase{"placesAheadZero", en, [] { return TodayStrings::placesAhead(0); },
                 "0 places ahead of you."},
        TextCase{"placesAheadFiveFr", fr, [] { return TodayStrings::placesAhead(5); },
                 "5 places devant toi."},
        TextCase{"itsSubtitle", en, [] { return TodayStrings::itsSubtitle("Plan it"); },
                 " Its subtitle: “Plan it”."},
        TextCase{"itsSubtitleFr", fr, [] { return TodayStrings::itsSubtitle("Plan it"); },
                 " Son sous-titre : « Plan it »."},
        TextCase{"correction", en, [] { return TodayStrings::correction("calender", "calendar"); },
                 "“calender” becomes “calendar”"},
        TextCase{"correctionFr", fr,
                 [] { return TodayStrings::correction("calender", "calendar"); },
                 "« calender » devient « calendar »"},
        TextCase{"correctionDetailNew", en,
                 [] {
                     // The test adds no space between the two pieces, so the one in “typed. New
                     // today.” must come from the pieces themselves. The explicit std::string lets
                     // + join them even if newToday returns a view, which cannot be added to a
                     // string directly.
                     return TodayStrings::correctionDetail("FR · US") +
                            std::string(TodayStrings::newToday());
                 },
                 "FR · US: the store searches for a word other than the one typed. New today."},
        TextCase{"correctionDetailFr", fr,
                 [] {
                     return TodayStrings::correctionDetail("FR") +
                            std::string(TodayStrings::sinceYesterday());
                 },
                 "FR : le store cherche un autre mot que celui tapé. Depuis au moins hier."},
        TextCase{"experiment", en,
                 [] { return TodayStrings::experiment("subtitle", "FR", "3 Mar"); },
                 "Experiment: subtitle FR, 3 Mar"},
        TextCase{"experimentFr", fr,
                 [] { return TodayStrings::experiment("sous-titre", "FR", "03/03"); },
                 "Expérience : sous-titre FR du 03/03"},
        TextCase{"verdictSoFar", en,
                 [] { return TodayStrings::verdictOn("17 Mar") + TodayStrings::soFar(3, 0, 1); },
                 "Verdict on 17 Mar. So far: ▲ on 3, = on 0, ▼ on 1."},
        TextCase{"verdictSoFarFr", fr,
                 [] { return TodayStrings::verdictOn("17/03") + TodayStrings::soFar(-1, 2, 10); },
                 "Verdict le 17/03. Pour l'instant : ▲ sur -1, = sur 2, ▼ sur 10."},
        TextCase{"failedYesterdayOne", en, [] { return TodayStrings::failedYesterday(1); },
                 "1 measurement failed yesterday"},
        TextCase{"failedYesterdayThreeFr", fr, [] { return TodayStrings::failedYesterday(3); },
                 "3 mesures ont échoué hier"},
        TextCase{"failedYesterdayOneFr", fr, [] { return TodayStrings::failedYesterday(1); },
                 "1 mesure a échoué hier"}),
    testing::textCaseName);

// A second instantiation of the same fixture needs a prefix other than HappenedToday to keep the
// test names apart. In the range texts the argument is the far end: top50Help(50) reads 11th to
// 50th, top50Help(15) shrinks to 11th to 15th, and beyondHelp(250) starts at 51st. keywordsAhead
// takes a count but gives only the words, so 1 and 0 differ just by the plural. An expected text
// split over two literals is joined with nothing between, so the space at the break must stay
// inside one of them.
INSTANTIATE_TEST_SUITE_P(
    StandingAndRivals, TodayTexts,
    ::testing::Values(
        TextCase{"countryHelp", en, [] { return TodayStrings::countryHelp("France", 3, 12); },
                 "France: 3 of 12 keywords in the top 10"},
        TextCase{"countryHelpFr", fr, [] { return TodayStrings::countryHelp("France", 3, 12); },
                 "France : 3 mots dans le top 10 sur 12"},
        TextCase{"keywordsAheadOne", en, [] { return TodayStrings::keywordsAhead(1); },
                 "keyword ahead"},
        TextCase{"keywordsAheadZero", en, [] { return TodayStrings::keywordsAhead(0); },
                 "keywords ahead"},
        TextCase{"keywordsAheadFr", fr, [] { return TodayStrings::keywordsAhead(2); },
                 "mots devant"},
        TextCase{"rivalHelpOne", en, [] { return TodayStrings::rivalHelp("Acme", 1, 4, "FR, US"); },
                 "Acme: ahead of you on 1 keyword, best rank 4. Countries: FR, US."},
        TextCase{"rivalHelpManyFr", fr, [] { return TodayStrings::rivalHelp("Acme", 3, 2, "FR"); },
                 "Acme : devant toi sur 3 mots, meilleur rang 2. Pays : FR."},
        TextCase{"followHelp", en, [] { return TodayStrings::followHelp("Acme"); },
                 "Follow Acme as a competitor: measured in your keywords’ searches, with no "
                 "search more."},
        TextCase{"followingHelp", en, [] { return TodayStrings::followingHelp(); },
                 "Followed: measured in your keywords’ searches. Remove it in Apps and "
                 "Keywords."},
        TextCase{"followingHelpFr", fr, [] { return TodayStrings::followingHelp(); },
                 "Suivi : mesuré dans les recherches de tes mots-clés. Retire-le dans « Apps et "
                 "mots-clés »."},
        TextCase{"followedOne", en, [] { return TodayStrings::followed("Acme", 1); },
                 "Acme followed: measured in 1 of your searches from today."},
        TextCase{"followedZeroFr", fr, [] { return TodayStrings::followed("Acme", 0); },
                 "Acme suivi : mesuré dans 0 de tes recherches dès aujourd'hui."},
        TextCase{"top50At50", en, [] { return TodayStrings::top50Help(50); },
                 "Keywords where your app comes up between 11th and 50th."},
        TextCase{"top50At50Fr", fr, [] { return TodayStrings::top50Help(50); },
                 "Mots-clés où ton app sort entre la 11e et la 50e place."},
        TextCase{"top50At15", en, [] { return TodayStrings::top50Help(15); },
                 "Keywords where your app comes up between 11th and 15th."},
        TextCase{"beyond250", en, [] { return TodayStrings::beyondHelp(250); },
                 "Keywords where your app comes up between 51st and 250th."},
        TextCase{"beyond250Fr", fr, [] { return TodayStrings::beyondHelp(250); },
                 "Mots-clés où ton app sort entre la 51e et la 250e place."},
        TextCase{"absent30", en, [] { return TodayStrings::absentHelp(30); },
                 "Keywords where your app isn’t in the first 30 results."},
        TextCase{"gainedOneFr", fr, [] { return TodayStrings::gained(1); },
                 "gagne 1 place en 7 jours"},
        TextCase{"gainedFour", en, [] { return TodayStrings::gained(4); }, "up 4 in 7 days"},
        TextCase{"lostZero", en, [] { return TodayStrings::lost(0); }, "down 0 in 7 days"},
        TextCase{"lostThreeFr", fr, [] { return TodayStrings::lost(3); },
                 "perd 3 places en 7 jours"}),
    testing::textCaseName);

TEST(TodayAlertExplanation, tellsAListingSourceFromAStoreHost)
{
    // Named so that it lives until the test ends: an unnamed temporary would be destroyed at the
    // end of its own statement, before the first comparison.
    const Strings::ScopedLanguage english(en);
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::formatChanged, "apps.apple.com/listing"),
              TodayStrings::listingReadWaits());
    // Same kind and same host as above, without the “/listing” ending: that ending alone moves the
    // answer from listingReadWaits to formatChanged.
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::formatChanged, "apps.apple.com"),
              TodayStrings::formatChanged());
    // A blocked host is explained the same way whatever its subject.
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::hostBlocked, "play.google.com/listing"),
              TodayStrings::hostBlocked());
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::canaryFailed, ""),
              TodayStrings::canaryFailed());
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::appNotFound, ""),
              TodayStrings::appNotFound());
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::daysMissing, ""),
              TodayStrings::daysMissing());
    // The result is an optional, and it equals nullopt only when it holds nothing, so these two
    // kinds must give no explanation at all, not an empty text.
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::overtaken, ""), std::nullopt);
    EXPECT_EQ(TodayStrings::alertExplanation(AlertKind::competitorChanged, ""), std::nullopt);
}

} // namespace
} // namespace tallisk
