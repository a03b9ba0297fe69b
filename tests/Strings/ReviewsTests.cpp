/*
 * Checks the wording of the review texts in English and French. Each table row holds a name, a
 * language, a lambda that composes one text and the words expected from it, and a single
 * parameterised test hands the rows one by one to a shared check. The tables go from counts and
 * labels, through notes on the last reading, to messages for failed actions. Two plain tests cover
 * what a row can't hold: a state that gives no text, and dates that depend on a time zone.
 */
#include "Records/Calendar.h"
#include "Records/ReviewsFailure.h"
#include "Records/ReviewsStatus.h"
#include "Strings/Reviews.h"

#include "Support/TextCase.h"

#include "CatalogueChecks.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::en;
using testing::fr;
using testing::owned;
using testing::TextCase;
namespace ReviewsText = Strings::Reviews;

class ReviewTexts : public testing::TextTable {};

// The rows carry lambdas rather than finished strings because googletest builds the tables before
// any test body runs. A text composed at that point could not follow the language named in its own
// row.
TEST_P(ReviewTexts, composeTheirPiecesInTheLanguageInForce)
{
    testing::expectComposedCase(GetParam());
}

// Counts keep the plural for 0 ("0 Stars") and the singular for 1. Language codes with no known
// name come back unchanged, so "qx" stays "qx". The leading :: on ::testing::Values is needed,
// since a bare testing here finds tallisk::testing first.
INSTANTIATE_TEST_SUITE_P(
    PageAndRows, ReviewTexts,
    ::testing::Values(
        TextCase{"starsZero", en, [] { return ReviewsText::stars(0); }, "0 Stars"},
        TextCase{"starsOneFr", fr, [] { return ReviewsText::stars(1); }, "1 étoile"},
        TextCase{"outOfFiveOne", en, [] { return ReviewsText::outOfFive(1); }, "1 star out of 5"},
        // Grouped like the list's title ("1 234 avis"), with a narrow no-break space.
        TextCase{"unansweredFr", fr, [] { return ReviewsText::unanswered(1234); },
                 "Sans réponse · 1\u202F234"},
        TextCase{"counter", en, [] { return ReviewsText::counter(120, 5970); }, "120 / 5,970"},
        TextCase{"readToday", en, [] { return ReviewsText::readToday("09:05"); },
                 "Read today at 09:05"},
        TextCase{"noReviewsMac", en, [] { return owned(ReviewsText::noReviews(Store::mac)); },
                 "No review yet on the App Store."},
        TextCase{"sentPlayFr", fr, [] { return owned(ReviewsText::sent(Store::googlePlay)); },
                 "Réponse envoyée : elle s'affiche sur Google Play."},
        TextCase{"languageFrench", en, [] { return ReviewsText::language("fr"); }, "French"},
        TextCase{"languageFrenchFr", fr, [] { return ReviewsText::language("fr"); }, "Français"},
        TextCase{"languageUnknown", en, [] { return ReviewsText::language("qx"); }, "qx"}),
    testing::textCaseName);

// The state lambdas dereference an optional, so they suit only statuses that produce a note; a
// missing status (nullopt) does produce one. A reason that isn't listed, such as "unanswered",
// falls back to the same message as "unreadable". iPad and Mac failures both name App Store
// Connect. English rows expect the curly ’ and French ones the straight '.
INSTANTIATE_TEST_SUITE_P(
    States, ReviewTexts,
    ::testing::Values(
        TextCase{"neverRead", en, [] { return *ReviewsText::state(std::nullopt, Store::appStore); },
                 "Not read yet: your reviews come after the next measurement, or now with "
                 "Refresh."},
        TextCase{
            "notConnectedPlay", en,
            [] { return *ReviewsText::state(ReviewsStatus::notConnected(), Store::googlePlay); },
            "Add your Google Play service account in Settings › Store Connections to read "
            "and answer your reviews here."},
        TextCase{
            "failedOnServer", en,
            [] { return *ReviewsText::state(ReviewsStatus::failed("server(503)"), Store::iPad); },
            "App Store Connect didn’t answer at the last try: tried again after the next "
            "measurement."},
        TextCase{"failedUnlisted", fr,
                 [] { return ReviewsText::failed("unanswered", Store::googlePlay); },
                 "Google Play a répondu sous une forme que Ranquill n'a pas pu lire : nouvel "
                 "essai après la prochaine mesure."},
        TextCase{"failedUnreadable", en,
                 [] { return ReviewsText::failed("unreadable", Store::appStore); },
                 "App Store Connect answered in a form Ranquill couldn’t read: tried again after "
                 "the next measurement."},
        TextCase{"failedKeyring", en,
                 [] { return ReviewsText::failed("keychain", Store::appStore); },
                 "The computer’s keyring didn’t give the key. Open Ranquill once; if it keeps "
                 "happening, add the key again in Settings › Store Connections."},
        TextCase{"failedDatabaseFr", fr,
                 [] { return ReviewsText::failed("database", Store::googlePlay); },
                 "Ranquill n'a pas pu garder les avis dans sa base de données : nouvel essai "
                 "après la prochaine mesure."},
        TextCase{"failedNetwork", en, [] { return ReviewsText::failed("network", Store::mac); },
                 "The connection to App Store Connect failed at the last try: tried again after "
                 "the next measurement."}),
    testing::textCaseName);

// The number given to server() picks the sentence: 503 is quoted to the user, while 0 means no
// reply came and gives "didn’t answer".
INSTANTIATE_TEST_SUITE_P(
    Failures, ReviewTexts,
    ::testing::Values(
        TextCase{"oldReplyDeletedAroundTooLong", en,
                 [] {
                     // One failure wraps another: the inner tooLong(5970) becomes "Too long:
                     // Google Play takes 5,970 characters at most." and sits between the outer
                     // message's opening and its closing advice.
                     return ReviewsText::failure(
                         ReviewsFailure::oldReplyDeleted(ReviewsFailure::tooLong(5970)),
                         Store::googlePlay);
                 },
                 "Your old reply was deleted, but the new one wasn’t sent: Too long: Google Play "
                 "takes 5,970 characters at most. Your text is still here: send it again."},
        TextCase{"badCredentialsOnTheMacStore", en,
                 [] { return ReviewsText::failure(ReviewsFailure::badCredentials(), Store::mac); },
                 "App Store Connect refused the key: it may have been revoked. Replace it in "
                 "Settings › Store Connections."},
        TextCase{"serverErrorFr", fr,
                 [] { return ReviewsText::failure(ReviewsFailure::server(503), Store::appStore); },
                 "App Store Connect a répondu une erreur 503 : réessaie dans un instant."},
        TextCase{"noAnswer", en,
                 [] { return ReviewsText::failure(ReviewsFailure::server(0), Store::googlePlay); },
                 "Google Play didn’t answer: try again in a moment."},
        TextCase{"refused", en,
                 [] {
                     // The store's own words are passed through as they are, including their full
                     // stop, so the message must not add a second one.
                     return ReviewsText::failure(ReviewsFailure::refused("Reply is too rude."),
                                                 Store::appStore);
                 },
                 "App Store Connect refused it: Reply is too rude."},
        TextCase{
            "cannotDelete", en,
            [] { return ReviewsText::failure(ReviewsFailure::cannotDelete(), Store::googlePlay); },
            "Google Play doesn’t let apps delete a reply: change it instead."}),
    testing::textCaseName);

// Tests the optional itself rather than a text: a successful reading must give an empty one, which
// is why this case can't join the rows that dereference it.
TEST(ReviewState, aReadingLeavesNoNote)
{
    EXPECT_FALSE(ReviewsText::state(ReviewsStatus::read({}), Store::appStore));
}

TEST(ReviewDate, showsTheYearOnlyForAnotherYearInTheCalendarsZone)
{
    using namespace std::chrono;
    // Dereferencing needs the zone name to be found in the time zone data of the machine that runs
    // the test.
    const auto paris = *Calendar::named("Europe/Paris");
    // 23:30 UTC on 31 December 2025 is already New Year's Day in Paris.
    const auto lateEvening = sys_days{2025y / 12 / 31} + 23h + 30min;
    // March 2026 is in the same year as the Paris date, 1 January 2026, so no year is shown there.
    // In UTC the same instant falls in 2025, so the year appears.
    const auto now = sys_days{2026y / 3 / 10} + 12h;
    // Must be a named variable: an unnamed temporary would be destroyed at the semicolon, before
    // the dates are composed.
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(ReviewsText::date(lateEvening, now, paris), "1 Jan");
    EXPECT_EQ(ReviewsText::date(lateEvening, now, Calendar::utc()), "31 Dec 2025");
    // Nested inside the English scope and destroyed before it, so the two are undone in reverse
    // order.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(ReviewsText::date(lateEvening, now, paris), "1 janv.");
}

} // namespace
} // namespace tallisk
