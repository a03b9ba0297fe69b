/*
 * Checks the exact wording that the text helpers give in English and French. A table row holds a
 * test name, a language, a lambda that builds the text, and the expected text; one shared test
 * body runs the rows. The helpers take no language argument and depend on the one in force, so the
 * call sits in a lambda and waits until the row's language applies. Expected texts must match
 * character for character, quotes and spaces included. The order of countries is checked apart, by
 * a plain test at the end.
 */
#include "Strings/TextHelpers.h"

#include "Strings/CountryOrder.h"
#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

#include <limits>

namespace tallisk {
namespace {

using testing::TextCase;
namespace S = Strings;

using testing::en;
using testing::fr;
using testing::owned;

// U+202F NARROW NO-BREAK SPACE, spelled out so the expectations show where it stands.
const std::string nb = "\u202F";

class TextHelpers : public testing::TextTable {};

// Runs once for each row of the tables below. The prefix given to a table (Lists, Numbers and so
// on) goes before the suite name, so it must differ from table to table within this suite.
TEST_P(TextHelpers, writeValuesByTheProductsOwnRules)
{
    testing::expectComposedCase(GetParam());
}

// The leading :: reaches GoogleTest's own namespace; plain testing is the project's
// tallisk::testing. textCaseName supplies the last part of each test's name, which GoogleTest
// wants unique within one table. No item gives empty text, and a single item comes back bare, with
// no joining word.
INSTANTIATE_TEST_SUITE_P(Lists, TextHelpers,
                         ::testing::Values(TextCase{"none", en, [] { return S::list({}); }, ""},
                                           TextCase{"one", fr, [] { return S::list({"a"}); }, "a"},
                                           TextCase{"two", en,
                                                    [] {
                                                        return S::list({"a", "b"});
                                                    },
                                                    "a and b"},
                                           TextCase{"twoFr", fr,
                                                    [] {
                                                        return S::list({"a", "b"});
                                                    },
                                                    "a et b"},
                                           TextCase{"three", en,
                                                    [] {
                                                        // Commas stand between items except before the last,
                                                        // where the joining word takes over alone: "a, b and
                                                        // c".
                                                        return S::list({"a", "b", "c"});
                                                    },
                                                    "a, b and c"},
                                           TextCase{"threeFr", fr,
                                                    [] {
                                                        return S::list({"a", "b", "c"});
                                                    },
                                                    "a, b et c"}),
                         testing::textCaseName);

// compactCount leaves numbers under 1000 alone, then keeps one decimal below ten units and none
// from there. The rows sit where rounding changes the form: 9949 is 9.949 k and gives 9.9, while
// 9950 rounds up and gives 10, not 10.0; 999499 stays 999 k, while 999500 would reach 1000 k and
// becomes 1.0 M. A negative number gets no short form, so -5000 comes back as it is. The lowest
// int64 has no positive counterpart, so grouped can't simply negate it. decimal doesn't group
// thousands: 1234.5 gives 1234,50.
INSTANTIATE_TEST_SUITE_P(
    Numbers, TextHelpers,
    ::testing::Values(
        TextCase{"groupedSevenDigits", en, [] { return S::grouped(1234567); }, "1,234,567"},
        TextCase{"groupedSevenDigitsFr", fr, [] { return S::grouped(1234567); },
                 "1" + nb + "234" + nb + "567"},
        TextCase{"groupedNegative", en, [] { return S::grouped(-1234); }, "-1,234"},
        TextCase{"groupedThreeDigits", fr, [] { return S::grouped(999); }, "999"},
        TextCase{"groupedZero", en, [] { return S::grouped(0); }, "0"},
        TextCase{"groupedLowest", en,
                 [] { return S::grouped(std::numeric_limits<std::int64_t>::min()); },
                 "-9,223,372,036,854,775,808"},
        TextCase{"compact999", en, [] { return S::compactCount(999); }, "999"},
        TextCase{"compact1000", en, [] { return S::compactCount(1000); }, "1.0" + nb + "k"},
        TextCase{"compact1234Fr", fr, [] { return S::compactCount(1234); }, "1,2" + nb + "k"},
        TextCase{"compact9949", en, [] { return S::compactCount(9949); }, "9.9" + nb + "k"},
        TextCase{"compact9950", en, [] { return S::compactCount(9950); }, "10" + nb + "k"},
        TextCase{"compact25000", fr, [] { return S::compactCount(25000); }, "25" + nb + "k"},
        TextCase{"compact999499", en, [] { return S::compactCount(999499); }, "999" + nb + "k"},
        TextCase{"compact999500", fr, [] { return S::compactCount(999500); }, "1,0" + nb + "M"},
        TextCase{"compact12Million", en, [] { return S::compactCount(12'340'000); },
                 "12" + nb + "M"},
        TextCase{"compactNegative", en, [] { return S::compactCount(-5000); }, "-5000"},
        TextCase{"decimal", en, [] { return S::decimal(4.56, 1); }, "4.6"},
        TextCase{"decimalFr", fr, [] { return S::decimal(1234.5, 2); }, "1234,50"},
        TextCase{"dollars", en, [] { return S::dollars(12.5); }, "$12.50"},
        TextCase{"dollarsFr", fr, [] { return S::dollars(12.5); }, "12,50 $"}),
    testing::textCaseName);

// ordinalSuffix gives the ending without the number. In English the last digit decides (21 and 101
// take st, 22 nd, 23 rd) unless the last two digits are 11, 12 or 13, hence th for 112 and 113. In
// French 1 takes er, but 21, which also ends in 1, takes e.
INSTANTIATE_TEST_SUITE_P(
    Ordinals, TextHelpers,
    ::testing::Values(
        TextCase{"first", en, [] { return owned(S::ordinalSuffix(1)); }, "st"},
        TextCase{"twentyFirst", en, [] { return owned(S::ordinalSuffix(21)); }, "st"},
        TextCase{"hundredFirst", en, [] { return owned(S::ordinalSuffix(101)); }, "st"},
        TextCase{"twentySecond", en, [] { return owned(S::ordinalSuffix(22)); }, "nd"},
        TextCase{"twentyThird", en, [] { return owned(S::ordinalSuffix(23)); }, "rd"},
        TextCase{"eleventh", en, [] { return owned(S::ordinalSuffix(11)); }, "th"},
        TextCase{"hundredTwelfth", en, [] { return owned(S::ordinalSuffix(112)); }, "th"},
        TextCase{"hundredThirteenth", en, [] { return owned(S::ordinalSuffix(113)); }, "th"},
        TextCase{"zeroth", en, [] { return owned(S::ordinalSuffix(0)); }, "th"},
        TextCase{"negative", en, [] { return owned(S::ordinalSuffix(-1)); }, "th"},
        TextCase{"premier", fr, [] { return owned(S::ordinalSuffix(1)); }, "er"},
        TextCase{"zeroFr", fr, [] { return owned(S::ordinalSuffix(0)); }, "e"},
        TextCase{"twentyFirstFr", fr, [] { return owned(S::ordinalSuffix(21)); }, "e"}),
    testing::textCaseName);

// Codes work in either case. With no name to give, countryName falls back to the code in capitals:
// q1 gives Q1. flag is stricter and gives empty text for three letters, a digit or nothing. A flag
// is two regional indicator characters, counted from U+1F1E6 for A: F is 5 further on, U+1F1EB,
// and R is 17 further on, U+1F1F7.
INSTANTIATE_TEST_SUITE_P(
    Countries, TextHelpers,
    ::testing::Values(
        TextCase{"china", en, [] { return S::countryName("CN"); }, "China"},
        TextCase{"chinaFr", fr, [] { return S::countryName("cn"); }, "Chine"},
        TextCase{"germanyFr", fr, [] { return S::countryName("de"); }, "Allemagne"},
        TextCase{"britishEnglish", en, [] { return S::countryName("gb"); }, "United Kingdom"},
        TextCase{"unknownCode", en, [] { return S::countryName("q1"); }, "Q1"},
        TextCase{"notACode", fr, [] { return S::countryName("u-s"); }, "U-S"},
        TextCase{"flag", en, [] { return S::flag("fr"); }, "\U0001F1EB\U0001F1F7"},
        TextCase{"flagUpper", fr, [] { return S::flag("FR"); }, "\U0001F1EB\U0001F1F7"},
        TextCase{"flagThreeLetters", en, [] { return S::flag("fra"); }, ""},
        TextCase{"flagDigit", en, [] { return S::flag("f1"); }, ""},
        TextCase{"flagEmpty", en, [] { return S::flag(""); }, ""}),
    testing::textCaseName);

// The singular is for 1, so zero is plural even in French, where ordinary grammar would say 0 mot.
// keywords writes its number plain (12345), while reviews groups it (2,500). The second argument
// of reviews replaces the number shown, and the first still picks the form.
INSTANTIATE_TEST_SUITE_P(
    Counts, TextHelpers,
    ::testing::Values(
        TextCase{"keywordsZero", en, [] { return S::Count::keywords(0); }, "0 keywords"},
        TextCase{"keywordsZeroFr", fr, [] { return S::Count::keywords(0); }, "0 mots"},
        TextCase{"keywordsOne", fr, [] { return S::Count::keywords(1); }, "1 mot"},
        TextCase{"keywordsMany", en, [] { return S::Count::keywords(12345); }, "12345 keywords"},
        TextCase{"countriesOne", en, [] { return S::Count::countries(1); }, "1 country"},
        TextCase{"countriesMany", fr, [] { return S::Count::countries(3); }, "3 pays"},
        TextCase{"reviewsOne", en, [] { return S::Count::reviews(1); }, "1 review"},
        TextCase{"reviewsOneFr", fr, [] { return S::Count::reviews(1); }, "1 avis"},
        TextCase{"reviewsGrouped", en, [] { return S::Count::reviews(2500); }, "2,500 reviews"},
        TextCase{"reviewsShown", en, [] { return S::Count::reviews(1234, S::compactCount(1234)); },
                 "1.2" + nb + "k reviews"}),
    testing::textCaseName);

// The store's name is set in as given and opens the sentence, so the caller supplies its capital
// and any article. The first two alerts say that measuring stopped for today; listingUnreadable
// says that only the reading of listings stops.
INSTANTIATE_TEST_SUITE_P(
    Alerts, TextHelpers,
    ::testing::Values(
        TextCase{"formatChanged", en, [] { return S::formatChanged("The App Store"); },
                 "The App Store changed its format: measuring stopped for today."},
        TextCase{"formatChangedFr", fr, [] { return S::formatChanged("L'App Store"); },
                 "L'App Store a changé de format : mesures arrêtées pour aujourd'hui."},
        TextCase{"hostBlocked", en, [] { return S::hostBlocked("Google Play"); },
                 "Google Play is refusing measurements: stopped for today."},
        TextCase{"hostBlockedFr", fr, [] { return S::hostBlocked("Google Play"); },
                 "Google Play refuse les mesures : arrêtées pour aujourd'hui."},
        TextCase{"listingUnreadable", en, [] { return S::listingUnreadable("The iTunes API"); },
                 "The iTunes API can no longer be read: listings are not read again today; "
                 "measuring goes on."},
        TextCase{"listingUnreadableFr", fr, [] { return S::listingUnreadable("L'API iTunes"); },
                 "L'API iTunes ne se lit plus : les fiches ne sont plus relues aujourd'hui, les "
                 "mesures continuent."}),
    testing::textCaseName);

// 5 March 2026 falls on a Thursday, which the longDay rows rely on; another date here needs other
// weekday names there.
constexpr Day march5{2026, 3, 5};
constexpr Day march3{2026, 3, 3};
constexpr Day march7{2026, 3, 7};

// French shortDay writes day then month, both in two digits (05/03), where English writes 5 Mar.
// In dayList, English says "on" once for the whole list while French repeats "le" before each day.
// An empty list gives empty text, not a lone "on".
INSTANTIATE_TEST_SUITE_P(
    Days, TextHelpers,
    ::testing::Values(TextCase{"dayName", en, [] { return S::dayName(march5); }, "5 March"},
                      TextCase{"dayNameFr", fr, [] { return S::dayName(march5); }, "5 mars"},
                      TextCase{"longDay", en, [] { return S::longDay(march5); },
                               "Thursday 5 March"},
                      TextCase{"longDayFr", fr, [] { return S::longDay(march5); }, "jeudi 5 mars"},
                      TextCase{"pattern", en,
                               [] {
                                   return S::format(Day{2025, 12, 31}, "d MMMM y");
                               },
                               "31 December 2025"},
                      TextCase{"shortDay", en, [] { return S::shortDay(march5); }, "5 Mar"},
                      TextCase{"shortDayFr", fr, [] { return S::shortDay(march5); }, "05/03"},
                      TextCase{"shortDayFrTwoDigits", fr,
                               [] {
                                   return S::shortDay(Day{2026, 11, 25});
                               },
                               "25/11"},
                      TextCase{"dayListInOrder", en,
                               [] {
                                   // Passed as 7, 3, 5 and expected as 3, 5, 7: dayList puts the
                                   // days in date order itself.
                                   return S::dayList({march7, march3, march5});
                               },
                               "on 3 March, 5 March and 7 March"},
                      TextCase{"dayListInOrderFr", fr,
                               [] {
                                   return S::dayList({march7, march3, march5});
                               },
                               "le 3 mars, le 5 mars et le 7 mars"},
                      TextCase{"dayListKeepsRepeats", en,
                               [] {
                                   // Ordering doesn't drop repeats: a day passed twice is named
                                   // twice, unlike a country in appNotFound.
                                   return S::dayList({march5, march5});
                               },
                               "on 5 March and 5 March"},
                      TextCase{"dayListEmpty", en, [] { return S::dayList({}); }, ""}),
    testing::textCaseName);

// storeName suits the middle of a sentence (the App Store) and storeSubject its start (L'App
// Store); iPad shares the App Store's name. In the same way fieldName starts in lower case and
// fieldTitle with a capital. reason is overloaded, so the enum type picks the set of texts.
// English texts use the curly apostrophe and French ones the straight one; swapping them fails the
// comparison.
INSTANTIATE_TEST_SUITE_P(
    Names, TextHelpers,
    ::testing::Values(
        TextCase{"storeNameIPad", en, [] { return owned(S::storeName(Store::iPad)); },
                 "the App Store"},
        TextCase{"storeNameMacFr", fr, [] { return owned(S::storeName(Store::mac)); },
                 "le Mac App Store"},
        TextCase{"storeSubjectFr", fr, [] { return owned(S::storeSubject(Store::appStore)); },
                 "L'App Store"},
        TextCase{"storeSubjectPlay", en, [] { return owned(S::storeSubject(Store::googlePlay)); },
                 "Google Play"},
        TextCase{"deviceMacFr", fr, [] { return owned(S::device(Store::mac)); }, "Mac"},
        TextCase{"place", fr, [] { return S::place(Store::googlePlay, "de"); },
                 "Google Play (Allemagne)"},
        TextCase{"fieldName", en, [] { return owned(S::fieldName(ListingField::ratingCount)); },
                 "number of ratings"},
        TextCase{"fieldNameFr", fr, [] { return owned(S::fieldName(ListingField::icon)); },
                 "icône"},
        TextCase{"fieldTitleFr", fr, [] { return S::fieldTitle(ListingField::screenshotsHash); },
                 "Captures"},
        TextCase{"fieldTitle", en, [] { return S::fieldTitle(ListingField::promotionalText); },
                 "Promotional text"},
        TextCase{"failureReason", en, [] { return owned(S::reason(FailureReason::blocked)); },
                 "the store refused the measurements"},
        TextCase{"offlineFr", fr, [] { return owned(S::reason(FailureReason::offline)); },
                 "ordinateur hors ligne"},
        TextCase{"runFailed", en, [] { return owned(S::reason(FailureReason::runFailed)); },
                 "measuring failed on this computer"},
        TextCase{"skipReason", en, [] { return owned(S::reason(SkipReason::noRunThatDay)); },
                 "the computer didn’t measure that day"},
        TextCase{"skipReasonFr", fr, [] { return owned(S::reason(SkipReason::marketDisabled)); },
                 "pays désactivé"}),
    testing::textCaseName);

// Turns the optional that S::rating gives into plain text, so that a row can expect "none" where
// no rating text is produced.
std::string ratingOf(std::optional<double> rating, std::optional<std::int64_t> count)
{
    // The first field stays empty because these rows vary only the rating and the review count.
    return S::rating(AppFace{std::nullopt, rating, count}).value_or("none");
}

// A missing count and a zero count differ: without a count the stars stand alone (★ 4.0), while a
// count of 0 drops the whole text, as a zero or missing rating does. Rating and count are
// shortened separately: 4.64 becomes 4.6 and 1234 becomes 1.2 k.
INSTANTIATE_TEST_SUITE_P(
    Ratings, TextHelpers,
    ::testing::Values(
        TextCase{"starsAndReviews", en, [] { return ratingOf(4.64, 1234); },
                 "★ 4.6 · 1.2" + nb + "k reviews"},
        TextCase{"starsAndReviewsFr", fr, [] { return ratingOf(4.64, 1); }, "★ 4,6 · 1 avis"},
        TextCase{"starsAlone", en, [] { return ratingOf(4.0, std::nullopt); }, "★ 4.0"},
        TextCase{"zeroRating", en, [] { return ratingOf(0.0, 10); }, "none"},
        TextCase{"zeroCount", en, [] { return ratingOf(4.5, 0); }, "none"},
        TextCase{"noRating", en, [] { return ratingOf(std::nullopt, 10); }, "none"}),
    testing::textCaseName);

// canaryFailed picks its sentence from the last argument: crosscheck gives the one on two
// differing orders, and name:Sleep the one on the app's own name, which doesn't repeat Sleep.
// daysMissing takes the missing days, then the filled ones, and has separate wordings for none,
// all or some of them filled.
INSTANTIATE_TEST_SUITE_P(
    RunAlerts, TextHelpers,
    ::testing::Values(
        TextCase{"appNotFoundOne", en,
                 [] {
                     // The same code twice counts as one country, so the form without a number is
                     // expected.
                     return S::appNotFound("Sleep", Store::appStore, {"fr", "fr"});
                 },
                 "Sleep can’t be found on the App Store (France)."},
        TextCase{"appNotFoundSeveral", en,
                 [] {
                     // Three codes make two countries, as de is counted once. us comes first
                     // although it was passed after de and also follows it in text order.
                     return S::appNotFound("Sleep", Store::mac, {"de", "us", "de"});
                 },
                 "Sleep can’t be found on the Mac App Store in 2 countries: United States, "
                 "Germany."},
        TextCase{"appNotFoundSeveralFr", fr,
                 [] {
                     return S::appNotFound("Sleep", Store::googlePlay, {"cn", "us"});
                 },
                 "Sleep est introuvable sur Google Play dans 2 pays : États-Unis, Chine."},
        TextCase{"canaryCrossCheck", en,
                 [] { return S::canaryFailed(Store::appStore, "us", "crosscheck"); },
                 "Suspect measurements on the App Store (United States): the App Store app and "
                 "Apple’s website don’t give the same order."},
        TextCase{"canaryOwnNameFr", fr,
                 [] { return S::canaryFailed(Store::appStore, "fr", "name:Sleep"); },
                 "Mesures douteuses sur l'App Store (France) : ton app n'est plus dans les 3 "
                 "premières sur son propre nom."},
        TextCase{"measuresFailedOne", en, [] { return S::measuresFailed(1, march5); },
                 "1 measurement failed on 5 March."},
        TextCase{"measuresFailedZeroFr", fr, [] { return S::measuresFailed(0, march5); },
                 "0 mesures ont échoué le 5 mars."},
        TextCase{"nothingFilled", en,
                 [] {
                     return S::daysMissing({march5, march3}, {});
                 },
                 "No measurement on 3 March and 5 March: the computer was not running."},
        TextCase{"nothingFilledFr", fr, [] { return S::daysMissing({march5}, {}); },
                 "Aucune mesure le 5 mars : l'ordinateur ne tournait pas."},
        TextCase{"allFilledInAnotherOrder", en,
                 [] {
                     // Both lists hold the same days in a different order. This must still count
                     // as a complete fill, worded "filled them" with no days named again.
                     return S::daysMissing({march3, march5}, {march5, march3});
                 },
                 "The computer didn’t measure on 3 March and 5 March: the Ranquill network "
                 "filled them where it could."},
        TextCase{"someFilled", en,
                 [] {
                     // 5 March is the one day left unfilled, so the sentence names the filled
                     // days, and in date order although 7 March was passed first.
                     return S::daysMissing({march7, march3, march5}, {march7, march3});
                 },
                 "The computer didn’t measure on 3 March, 5 March and 7 March: the Ranquill "
                 "network filled 3 March and 7 March where it could."},
        TextCase{"someFilledFr", fr,
                 [] {
                     return S::daysMissing({march3, march5}, {march5});
                 },
                 "L'ordinateur n'a pas mesuré le 3 mars et le 5 mars : le réseau Ranquill a "
                 "rempli le 5 mars autant qu'il a pu."}),
    testing::textCaseName);

TEST(CountryOrder, listedCodesFirstThenTextOrder)
{
    // be comes before at, which text order would reverse, so us, fr and be keep set places; at, cz
    // and dk follow in text order.
    EXPECT_EQ(sortedCountries({"dk", "at", "cz", "us", "fr", "be"}),
              (std::vector<std::string>{"us", "fr", "be", "at", "cz", "dk"}));
}

} // namespace
} // namespace tallisk
