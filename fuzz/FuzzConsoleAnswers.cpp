/*
 * Runs fuzzer bytes through the readers of several store consoles. fuzz::readAnswer hands
 * readConsole a reader number, a status and a body; static parsers take the body directly, while
 * clients receive it with the status through a OneAnswer transport. Each case catches one
 * exception type, so anything else thrown leaves the entry point and ends the run as a finding.
 * Only the signing key outlives an input; transport, sleeper and clients are built afresh for each
 * call.
 */
#include "FuzzAnswers.h"
#include "FuzzInput.h"

#include "Consoles/ASCCredentials.h"
#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/AppStoreReviewsClient.h"
#include "Consoles/AppleAdsAuth.h"
#include "Consoles/AppleAdsKeyPair.h"
#include "Consoles/AppleAdsPopularity.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Consoles/PlayError.h"
#include "Consoles/PlayReviewsClient.h"
#include "Consoles/PlayServiceAccount.h"
#include "History/PlayReportsClient.h"
#include "Records/ParseError.h"
#include "Records/ReviewsFailure.h"
#include "Records/StoreReview.h"

#include <array>
#include <chrono>
#include <string>
#include <vector>

using namespace tallisk;
using fuzz::kNow;
using fuzz::NoWait;
using fuzz::OneAnswer;

namespace {

// App Store Connect signs every request: a real P-256 key, made once.
const ASCCredentials& connectKey()
{
    // A function-local static is built on first use, so key generation is paid for once per
    // process rather than once per input.
    static const ASCCredentials credentials{"69a6de70-03db-47e3-e053-5b8c7c11a4d1", "2X9R4HXF34",
                                            AppleAdsKeyPair::generate().privatePEM};
    return credentials;
}

// Google's calls here are handed their token: the account's key is never used.
const PlayServiceAccount kPlayAccount{"ranquill@example.iam.gserviceaccount.com", "unused"};

void checkReviews(const std::vector<StoreReview>& reviews)
{
    // An empty list passes: the checks bind only the reviews a reader chose to return.
    for (const auto& review : reviews) {
        fuzz::check(!review.id.empty(), "a review has its id");
        fuzz::check(review.rating >= 1 && review.rating <= 5, "a review has one to five stars");
    }
}

// What each console answers, read by its reader; the first byte picks the reader, the second
// the status of an answer that goes through a client.
constexpr std::array kStatuses{200, 200, 200, 200, 400, 401, 403, 404, 409, 429, 500, 503};

void readConsole(std::uint8_t reader, int status, std::string_view body)
{
    OneAnswer transport(status, body);
    NoWait sleeper;
    // A fixed clock keeps wall time out of the result, so an input behaves the same when it is
    // replayed later.
    const auto now = [] { return kNow; };
    // The modulus must equal the number of branches: remainders 0 to 7 have their own case and 8
    // falls to default, so byte 17 gives 17 % 9 = 8 and lands there. Changing it also sends saved
    // inputs to different readers.
    switch (reader % 9) {
    case 0:
        try {
            const auto page = AppStoreReviewsClient::page(body);
            checkReviews(page.reviews);
            // No next page is fine; what fails is a next that is present but empty.
            fuzz::check(!page.next || !page.next->empty(), "a next page has an address");
        } catch (const ReviewsFailure&) {
        }
        // A separate try, because a body the parser above refuses would otherwise skip the client.
        try {
            AppStoreReviewsClient client(connectKey(), transport, sleeper, now);
            checkReviews(client.reviews("1234567890", {"known"}));
        } catch (const ReviewsFailure&) {
        }
        break;
    case 1:
        try {
            const auto page = PlayReviewsClient::page(body);
            checkReviews(page.reviews);
            fuzz::check(!page.next || !page.next->empty(), "a next page has a token");
        } catch (const ReviewsFailure&) {
        }
        try {
            // The result of call is dropped: what is tested is that it either returns or throws
            // ReviewsFailure, whatever the status.
            PlayReviewsClient client(kPlayAccount, transport, sleeper, now);
            (void)client.call("GET", "/androidpublisher/v3/applications/com.tally.counter/reviews",
                              "token");
        } catch (const ReviewsFailure&) {
        }
        break;
    case 2:
        try {
            (void)AppleAdsAuth::parseToken(body);
        } catch (const AppleAdsAuth::Failure& failure) {
            // The token and access-list readers throw the same Failure type, so catching it is not
            // enough; the case tells whether the right one was raised.
            fuzz::check(failure.errorCase() == AppleAdsAuth::Failure::Case::noToken,
                        "a token answer fails as no token");
        }
        break;
    case 3:
        try {
            (void)AppleAdsPopularity::parseAdAccount(body);
        } catch (const AppleAdsAuth::Failure& failure) {
            fuzz::check(failure.errorCase() == AppleAdsAuth::Failure::Case::noAdAccount,
                        "an access list fails as no ad account");
        }
        break;
    // namesCountry stands outside the try, so it has to return for any body.
    case 4:
        (void)AppleAdsPopularity::namesCountry(body, "US");
        try {
            const auto page = AppleAdsPopularity::parsePage(body);
            // Rows may be fewer than elements: 2 rows from 3 elements pass, 3 rows from 2 do not.
            fuzz::check(page.rows.size() <= page.elements, "no more rows than elements");
            for (const auto& row : page.rows) {
                fuzz::check(row.popularity >= 1 && row.popularity <= 100,
                            "a popularity is 1 to 100");
                // npos means no capital was found. Only A to Z are looked for, so an empty country
                // passes too.
                fuzz::check(row.country.find_first_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ") ==
                                std::string::npos,
                            "a country is lower case");
            }
        } catch (const ParseError&) {
        }
        break;
    case 5:
        try {
            PlayReportsClient client(kPlayAccount, transport, now);
            const auto prefix = PlayReportsClient::prefix("com.tally.counter");
            for (const auto& object : client.list("pubsite_prod_rev_0123", prefix, "token"))
                fuzz::check(!object.name.empty(), "a listed object has a name");
        } catch (const PlayImport::Failure&) {
        }
        break;
    // message runs on the raw body outside the try, so it may not throw even when the body is no
    // error answer.
    case 6:
        (void)GooglePlayPublisher::message(body);
        try {
            GooglePlayPublisher publisher(kPlayAccount, transport, sleeper, now);
            (void)publisher.read("en-US", "com.tally.counter", "edit-1", "token");
        } catch (const PlayError&) {
        }
        break;
    // As with message above, detail has to return for any body.
    case 7:
        (void)AppStoreConnectClient::detail(body);
        try {
            AppStoreConnectClient client(connectKey(), transport, sleeper, now);
            (void)client.reading("1234567890", "en-US", Store::appStore);
        } catch (const ASCError&) {
        }
        break;
    default:
        // Both calls share one client and one try: when status throws ASCError, allApps is not
        // reached for that input.
        try {
            AppStoreConnectClient client(connectKey(), transport, sleeper, now);
            (void)client.status("1234567890", Store::appStore);
            (void)client.allApps();
        } catch (const ASCError&) {
        }
        break;
    }
}

} // namespace

// The consoles' answers: App Store and Play reviews pages, the store-ads token, access list and
// popularity pages, the Play reports listing, the publisher's and App Store Connect's readings,
// and their error bodies. Each reader fails only as its own error says.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // kStatuses lists 200 four times among twelve entries, so an even pick gives a success one
    // time in three.
    return fuzz::readAnswer(data, size, kStatuses, readConsole);
}
