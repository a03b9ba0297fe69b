#include "Support/FakeConsole.h"
#include "Support/FakePlay.h"

#include "Base/CancellationError.h"
#include "Consoles/ReviewsJob.h"
#include "Records/ReviewsFailure.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Reviews.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/LocalTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/JSONText.h"
#include "Support/UnansweringServer.h"
#include "Support/WrongNameServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using JobAnswer = testing::LoopbackServer::Answer;
using testing::FakeConsole;
using testing::FakePlay;

constexpr const char* kJobAppleID = "1460391725";
constexpr const char* kJobReviewsPath = "/v1/apps/1460391725/customerReviews";
// The path above plus the query of the first reading. Answers are scripted by path alone, so one
// script serves the first page and the pages after it; the full target is compared only where the
// query itself matters.
constexpr const char* kJobFirstTarget =
    "/v1/apps/1460391725/customerReviews?include=response&limit=200&sort=-createdDate";
constexpr const char* kJobResponses = "/v1/customerReviewResponses";
constexpr const char* kJobPackage = "com.snapfix.photo";
constexpr const char* kJobPlayReviews =
    "/androidpublisher/v3/applications/com.snapfix.photo/reviews";
// Holds the review id gp:1, which must stay the same as the reviewId in jobPlayPage and the id of
// the review built by hand in the stop test.
constexpr const char* kJobPlayReply =
    "/androidpublisher/v3/applications/com.snapfix.photo/reviews/gp:1:reply";

// Only the body goes through jsonString, so it may hold quotes or tabs; the ids and the date are
// pasted in raw and must need no escaping.
std::string jobResponseJSON(const std::string& id, const std::string& reviewID,
                            const std::string& body, const std::string& modified)
{
    return R"({"type":"customerReviewResponses","id":")" + id +
           R"(","attributes":{"responseBody":)" + testing::jsonString(body) +
           R"(,"lastModifiedDate":")" + modified +
           R"(","state":"PUBLISHED"},"relationships":{"review":{"data":)"
           R"({"type":"customerReviews","id":")" +
           reviewID + R"("}}}})";
}

// A response given here is only a link by id. The reply's text comes from a jobResponseJSON with
// the same id in the page's included list, so a replied review needs both halves.
std::string jobReviewJSON(const std::string& id, std::optional<std::string> response = {})
{
    std::string relationships;
    if (response)
        relationships = R"(,"relationships":{"response":{"data":{"type":"customerReviewResponses",)"
                        R"("id":")" +
                        *response + R"("}}})";
    return R"({"type":"customerReviews","id":")" + id +
           R"(","attributes":{"rating":4,"title":"Great","body":"Loved it",)"
           R"("reviewerNickname":"ana_s","createdDate":"2026-02-20T08:00:00Z",)"
           R"("territory":"FRA"})" +
           relationships + "}";
}

// Reviews and included resources are ready-made JSON objects. Leaving next empty makes this the
// last page, and a link from jobNextPage makes the reader go on to another.
JobAnswer jobStorePage(const std::vector<std::string>& reviews,
                       const std::vector<std::string>& included = {},
                       std::optional<std::string> next = std::nullopt)
{
    return FakeConsole::json(
        FakeConsole::reviewsPage(reviews, included, kJobFirstTarget, std::move(next)));
}

// An absolute link, unlike the bare targets above: the first target with a cursor added. Its path
// is still kJobReviewsPath, so the second page comes from the same script as the first.
std::string jobNextPage()
{
    return std::string("https://api.appstoreconnect.apple.com") + kJobFirstTarget + "&cursor=Q2";
}

// One page with the single review gp:1. The text carries title and body in one string, parted by a
// tab, and jsonString escapes that tab.
JobAnswer jobPlayPage(const std::string& text)
{
    return FakePlay::json(
        R"({"reviews":[{"reviewId":"gp:1","authorName":"Ana Souza","comments":[{"userComment":)"
        R"({"text":)" +
        testing::jsonString(text) +
        R"(,"lastModified":{"seconds":"1772400000"},"starRating":4,"reviewerLanguage":"pt_BR"}}]}]})");
}

// Looks a review up by id, for pages with several reviews where the order should not matter. A
// missing id is recorded as a failure that does not stop the test, so the caller goes on with an
// empty review.
StoreReview jobStoredReview(const TalliskDatabase& db, std::int64_t appID, const std::string& id)
{
    for (const auto& review : db.reviews(appID))
        if (review.id == id) return review;
    ADD_FAILURE() << "no stored review " << id;
    return {};
}

// Counts the attempt before throwing, so a test can tell a job that tried and found no network
// from one that never tried.
class JobOfflineTransport final : public HTTPTransport {
public:
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        ++calls;
        throw URLError(URLError::Case::notConnectedToInternet);
    }
    std::atomic<int> calls = 0;
};

class ReviewsJobTest : public ::testing::Test {
protected:
    // The app goes in without an id and the returned copy carries the one the database gave it,
    // which is why tests use the returned app and dereference its id.
    TrackedApp addJobApp(Store store, std::string storeID, bool mine = true)
    {
        return db.upsert(TrackedApp{.id = std::nullopt,
                                    .store = store,
                                    .storeID = std::move(storeID),
                                    .name = "SnapFix",
                                    .isMine = mine,
                                    .label = std::nullopt});
    }

    // Each call builds a new job, so nothing can pass from one to the next except through the
    // fixture. The key is looked up through this when the job asks for it, so a test can clear
    // appleKey and the next look-up finds none. A transport passed in must outlive the job's use.
    ReviewsJob appleJob(HTTPTransport* transport = nullptr)
    {
        return ReviewsJob(
            db, transport ? *transport : console.transport, console.sleeper, Calendar::utc(),
            [this](std::string_view) { return appleKey; },
            [] { return std::optional<PlayServiceAccount>(); });
    }

    // The mirror of appleJob: the App Store look-up finds no key and the Play look-up reads
    // playAccount at the time of the call.
    ReviewsJob playJob()
    {
        return ReviewsJob(
            db, play.transport, play.sleeper, Calendar::utc(),
            [](std::string_view) { return std::optional<ASCCredentials>(); },
            [this] { return playAccount; });
    }

    // Returns the ReviewsFailure thrown by the call, or nothing when it succeeds. Other
    // exceptions, such as CancellationError or StorageError, pass through and fail the test rather
    // than look like success.
    template <typename Call> std::optional<ReviewsFailure> jobFailureOf(Call call)
    {
        try {
            call();
        } catch (const ReviewsFailure& failure) {
            return failure;
        }
        return std::nullopt;
    }

    TalliskDatabase db = TalliskDatabase::inMemory();
    FakeConsole console;
    FakePlay play;
    // The initializer calls into console, and members are built in the order they are declared, so
    // console has to stay above this line.
    std::optional<ASCCredentials> appleKey = console.newKey("2X9R4HXF34");
    std::optional<PlayServiceAccount> playAccount = FakePlay::account();
};

TEST_F(ReviewsJobTest, aRunReadsOwnAppsOncePerDayAndTwinsOnce)
{
    // The two rows share one Apple ID, so one request covers both. The status is stored for the
    // row added first and the Mac twin gets none, nor does the app that is not the user's own.
    const auto iPhone = addJobApp(Store::appStore, kJobAppleID);
    const auto mac = addJobApp(Store::mac, kJobAppleID);
    const auto notMine = addJobApp(Store::appStore, "999000111", false);
    // Two answers for three runs: the middle run must not ask at all.
    console.on("GET", kJobReviewsPath,
               {jobStorePage({jobReviewJSON("r1")}), jobStorePage({jobReviewJSON("r1")})});
    const auto job = appleJob();

    EXPECT_EQ(job.run(), (ReviewsReport{1, 1}));
    ASSERT_EQ(console.log().size(), 1u);
    EXPECT_EQ(console.log()[0].request.target, kJobFirstTarget);
    const auto stored = db.reviews(*iPhone.id);
    ASSERT_EQ(stored.size(), 1u);
    // The page says FRA, and the three-letter territory is stored as a two-letter lower-case
    // country.
    EXPECT_EQ(stored[0].country, "fr");
    EXPECT_EQ(db.reviewsStatus(*iPhone.id)->status, ReviewsStatus::read(console.sleeper.now()));
    EXPECT_FALSE(db.reviewsStatus(*mac.id));
    EXPECT_FALSE(db.reviewsStatus(*notMine.id));

    console.sleeper.advance(std::chrono::hours(13)); // 23:00 the same day
    EXPECT_EQ(job.run(), (ReviewsReport{}));
    EXPECT_EQ(console.log().size(), 1u);

    // The clock started at 10:00, so this is 01:00, only 15 hours after the last reading. The app
    // is due again because the calendar day changed, not because 24 hours went by.
    console.sleeper.advance(std::chrono::hours(2)); // after midnight
    EXPECT_EQ(job.run(), (ReviewsReport{1, 1}));
    EXPECT_EQ(console.log().size(), 2u);
}

// Being offline says nothing about the console, so it must not wipe out a good status already
// stored; it is stored only for an app that has none.
TEST_F(ReviewsJobTest, anOfflineReadingKeepsTheLastGoodOne)
{
    const auto app = addJobApp(Store::iPad, kJobAppleID);
    // Thirty hours before 10:00 is 04:00 the day before, so the app counts as due and the run
    // really tries the transport.
    const auto earlier = ReviewsStatus::read(console.sleeper.now() - std::chrono::hours(30));
    db.setReviewsStatus(earlier, *app.id, console.sleeper.now() - std::chrono::hours(30));
    JobOfflineTransport offline;
    const auto job = appleJob(&offline);

    EXPECT_EQ(job.run(), (ReviewsReport{}));
    EXPECT_EQ(offline.calls, 1);
    EXPECT_EQ(db.reviewsStatus(*app.id)->status, earlier);
    // The caller still learns that this try failed, though the run just before left the earlier
    // status in the database.
    EXPECT_EQ(job.refresh(app), ReviewsStatus::failed("offline"));

    const auto fresh = addJobApp(Store::appStore, "555000111");
    job.refresh(fresh);
    EXPECT_EQ(db.reviewsStatus(*fresh.id)->status, ReviewsStatus::failed("offline"));
}

// Throws from the key look-up to reach each branch that turns an exception into a status, without
// scripting a console answer for it.
TEST_F(ReviewsJobTest, failuresBecomeTheAppsStatus)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    const auto statusWhenLookUpThrows = [&](auto failure) {
        // The parameter is auto so that each exception is thrown with its own type, which the
        // job's catch clauses depend on. The return type has to be spelled out, since a lambda
        // that only throws would otherwise return void and not fit the look-up.
        return ReviewsJob(
                   db, console.transport, console.sleeper, Calendar::utc(),
                   [failure](std::string_view) -> std::optional<ASCCredentials> { throw failure; },
                   [] { return std::optional<PlayServiceAccount>(); })
            .refresh(app);
    };
    EXPECT_EQ(statusWhenLookUpThrows(ReviewsFailure::notAllowed()), ReviewsStatus::roleMissing());
    EXPECT_EQ(statusWhenLookUpThrows(StorageError::sqlite(5, "database is locked")),
              ReviewsStatus::failed("database"));
    EXPECT_EQ(statusWhenLookUpThrows(URLError(URLError::Case::timedOut)),
              ReviewsStatus::failed("network"));
    // An exception of no known kind, coming from the look-up, is blamed on the key store. Its text
    // does not reach the status.
    EXPECT_EQ(statusWhenLookUpThrows(std::runtime_error("secret service")),
              ReviewsStatus::failed("keychain"));
    // A stop is not a failure of the app, so it goes through to the caller instead of becoming a
    // status.
    EXPECT_THROW(statusWhenLookUpThrows(CancellationError()), CancellationError);

    // The failed tries above do not count as the day's reading: the run takes the same app up
    // again, finds no key and replaces the status.
    appleKey.reset();
    EXPECT_EQ(appleJob().run(), (ReviewsReport{}));
    EXPECT_EQ(db.reviewsStatus(*app.id)->status, ReviewsStatus::notConnected());

    // The same failure reads differently by store: a missing role for the App Store above, a
    // missing permission for Google Play here.
    EXPECT_EQ(ReviewsJob::status(ReviewsFailure::notAllowed(), Store::googlePlay),
              ReviewsStatus::permissionMissing());
    EXPECT_EQ(ReviewsJob::status(ReviewsFailure::server(503), Store::mac),
              ReviewsStatus::failed("server(503)"));
    // A refusal's text is dropped when it becomes a status, while a server error keeps its code,
    // as in server(503).
    EXPECT_EQ(ReviewsJob::status(ReviewsFailure::refused("no"), Store::mac),
              ReviewsStatus::failed("unreadable"));
}

// Trouble with one app ends in that app's status, but without the list of apps there is no row to
// hold one, so the error has to leave run itself.
TEST_F(ReviewsJobTest, aFailedAppListFailsTheRun)
{
    TalliskDatabase closed = TalliskDatabase::inMemory();
    closed.write([](Connection& c) { c.execute("DROP TABLE app"); });
    const ReviewsJob job(
        closed, console.transport, console.sleeper, Calendar::utc(),
        [this](std::string_view) { return appleKey; },
        [] { return std::optional<PlayServiceAccount>(); });
    EXPECT_THROW(job.run(), StorageError);
}

TEST_F(ReviewsJobTest, playReviewsAndTheReplyLimit)
{
    const auto app = addJobApp(Store::googlePlay, kJobPackage);
    // The tab splits the text: what stands before it is stored as the title and the rest as the
    // body.
    play.on("GET", kJobPlayReviews, {jobPlayPage("Great\tLoved it")});
    const auto job = playJob();

    EXPECT_EQ(job.run(), (ReviewsReport{1, 1}));
    const auto stored = db.reviews(*app.id);
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].title, "Great");
    EXPECT_EQ(stored[0].body, "Loved it");

    const auto calls = play.apiCalls().size();
    // One character over the limit. This and the two calls below must be turned down before
    // anything is sent, which the unchanged call count proves.
    const auto tooLong = jobFailureOf([&] { job.reply(std::string(351, 'a'), stored[0], app); });
    ASSERT_EQ(tooLong, ReviewsFailure::tooLong(350));
    EXPECT_EQ(Strings::Reviews::failure(*tooLong, Store::googlePlay),
              "Too long: Google Play takes 350 characters at most.");
    EXPECT_EQ(jobFailureOf([&] { job.reply(" \n\t", stored[0], app); }), ReviewsFailure::empty());
    EXPECT_EQ(jobFailureOf([&] { job.deleteReply(stored[0], app); }),
              ReviewsFailure::cannotDelete());
    EXPECT_EQ(play.apiCalls().size(), calls);

    play.on(
        "POST", kJobPlayReply,
        {FakePlay::json(R"({"result":{"replyText":)" + testing::jsonString(std::string(350, 'a')) +
                        R"(,"lastEdited":{"seconds":"1772445600"}}})")});
    // With its spaces and line break this text has 353 characters, yet it is accepted: the ends
    // are trimmed before the length is checked, and the trimmed 350 are what is stored.
    const auto sent = job.reply("  " + std::string(350, 'a') + "\n", stored[0], app);
    EXPECT_EQ(sent.body, std::string(350, 'a'));
    EXPECT_EQ(db.reviews(*app.id)[0].reply, sent);

    playAccount.reset();
    EXPECT_EQ(playJob().refresh(app), ReviewsStatus::notConnected());
}

TEST_F(ReviewsJobTest, aReplyThatLandedDespiteAServerErrorIsFoundPastStoredReviews)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    // r1 is newer and stored, r3 older and stored too: the check must read past r1.
    console.on("GET", kJobReviewsPath, {jobStorePage({jobReviewJSON("r1"), jobReviewJSON("r3")})});
    // Stores both reviews without replies, so the later search meets r1 as a review already known.
    appleJob().refresh(app);
    const auto r3 = jobStoredReview(db, *app.id, "r3");

    // The reply shows only on the second page. A search that stopped at the first stored review,
    // as r1 is, would never reach r3 and would report a reply that did land as failed.
    const auto landedPages = [&](const std::string& body) {
        return std::vector<JobAnswer>{
            jobStorePage({jobReviewJSON("r1")}, {}, jobNextPage()),
            jobStorePage({jobReviewJSON("r3", "resp-9")},
                         {jobResponseJSON("resp-9", "r3", body, "2026-03-02T10:00:05Z")})};
    };
    // A 500 leaves open whether the reply was taken, so the job reads the reviews again and looks
    // for it. The text found must match the trimmed one: " Merci !" is sent and "Merci !" is
    // found.
    console.on("POST", kJobResponses, {JobAnswer::withStatus(500)});
    console.on("GET", kJobReviewsPath, landedPages("Merci !"));
    const auto sent = appleJob().reply(" Merci !", r3, app);
    EXPECT_EQ(sent.id, "resp-9");
    EXPECT_EQ(jobStoredReview(db, *app.id, "r3").reply, sent);

    console.on("POST", kJobResponses, {JobAnswer::withStatus(500)});
    console.on("GET", kJobReviewsPath, landedPages("Something else"));
    // This copy was taken before the first reply was stored, so it carries no reply and the job
    // goes straight to the POST. The page now shows another text, which is no proof that this one
    // landed, so the server error stands.
    auto unreplied = r3;
    EXPECT_EQ(jobFailureOf([&] { appleJob().reply("Merci !", unreplied, app); }),
              ReviewsFailure::server(500));
}

// Replacing is a DELETE followed by a POST, so a refused POST leaves the review with no reply at
// all. The failure wraps the refusal to say so, and the stored reply must be cleared to match the
// console.
TEST_F(ReviewsJobTest, aRefusedReplacementSaysTheOldReplyIsGone)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    console.on("GET", kJobReviewsPath,
               {jobStorePage({jobReviewJSON("r3", "resp-3")},
                             {jobResponseJSON("resp-3", "r3", "Old", "2026-02-21T08:00:00Z")})});
    appleJob().refresh(app);
    const auto review = db.reviews(*app.id)[0];
    ASSERT_TRUE(review.reply);

    console.on("DELETE", std::string(kJobResponses) + "/resp-3", {JobAnswer::text("", 204)});
    // A 422 is a clear no, unlike a 500: the job does not look for the reply afterwards, and the
    // POST stays the last request in the log.
    console.on(
        "POST", kJobResponses,
        {FakeConsole::json(
            FakeConsole::errors(422, "ENTITY_ERROR", "The reply is invalid.", std::nullopt), 422)});
    const auto failure = jobFailureOf([&] { appleJob().reply("New", review, app); });

    ASSERT_EQ(failure,
              ReviewsFailure::oldReplyDeleted(ReviewsFailure::refused("The reply is invalid.")));
    EXPECT_EQ(Strings::Reviews::failure(*failure, Store::appStore),
              "Your old reply was deleted, but the new one wasn’t sent: App Store Connect refused "
              "it: The reply is invalid. Your text is still here: send it again.");
    EXPECT_FALSE(db.reviews(*app.id)[0].reply);
    const auto log = console.log();
    EXPECT_EQ(log[log.size() - 2].request.method, "DELETE");
    EXPECT_EQ(log.back().request.method, "POST");
}

// Replacing a reply, the console deletes the old one, takes the new one and closes without
// answering. The new reply goes once; a reading that finds it reports it sent, one that does not
// says the old reply is gone and the text is still to send.
TEST_F(ReviewsJobTest, aReplacementWhoseAnswerWasLostIsPostedOnce)
{
    using Reply = testing::UnansweringServer::Reply;
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    const auto withReply = [](const std::string& id, const std::string& body) {
        return Reply::answering(
            200, jobStorePage({jobReviewJSON("r3", id)},
                              {jobResponseJSON(id, "r3", body, "2026-02-21T08:00:00Z")})
                     .body);
    };
    const Reply withoutReply = Reply::answering(200, jobStorePage({jobReviewJSON("r3")}).body);
    for (const bool landed : {true, false}) {
        SCOPED_TRACE(landed ? "landed" : "not landed");
        testing::UnansweringServer server;
        // The first answer serves the refresh, the second the check made after the POST lost its
        // answer. Only that second page differs between the two rounds.
        server.on("GET", kJobReviewsPath,
                  {withReply("resp-3", "Old"), landed ? withReply("resp-4", "New") : withoutReply});
        server.on("DELETE", std::string(kJobResponses) + "/resp-3", {Reply::answering(204, {})});
        server.on("POST", kJobResponses, {Reply::closing()});
        LocalTransport transport(server.port());
        // The database outlives both rounds, so each must read first: the review passed to reply
        // has to carry an old reply for the job to delete.
        appleJob(&transport).refresh(app);
        const auto review = db.reviews(*app.id)[0];
        ASSERT_TRUE(review.reply);

        const auto failure = jobFailureOf([&] { appleJob(&transport).reply("New", review, app); });

        // The old reply is gone and the connection closed without an answer, which may tempt a
        // transport or a job to send again. A second POST could publish the reply twice, so one is
        // the limit whether it landed or not.
        EXPECT_EQ(server.count("POST", kJobResponses), 1u);
        if (landed) {
            EXPECT_EQ(failure, std::nullopt);
            ASSERT_TRUE(db.reviews(*app.id)[0].reply);
            EXPECT_EQ(db.reviews(*app.id)[0].reply->id, "resp-4");
        } else {
            ASSERT_EQ(failure, ReviewsFailure::oldReplyDeleted(ReviewsFailure::unreadable()));
            EXPECT_EQ(Strings::Reviews::failure(*failure, Store::appStore),
                      "Your old reply was deleted, but the new one wasn’t sent: App Store Connect "
                      "answered in a form Ranquill couldn’t read: try again in a moment. Your "
                      "text is still here: send it again.");
            EXPECT_FALSE(db.reviews(*app.id)[0].reply);
        }
    }
}

// The console took a reply and its 201 came back cut, so the reply was kept without its id. A
// look at the review's response gives the id at once; when the console does not show it yet,
// the next reading does, and replacing the reply is then one DELETE and one POST.
TEST_F(ReviewsJobTest, aReplyWhoseAnswerWasCutLearnsItsIdAndCanBeReplaced)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    const auto replied = [](const std::string& body) {
        return jobStorePage({jobReviewJSON("r3", "resp-7")},
                            {jobResponseJSON("resp-7", "r3", body, "2026-03-02T09:00:00Z")});
    };
    // The status says the reply was created, but the JSON breaks off inside the id. The job
    // therefore knows that the reply exists and not what to call it.
    const auto cut =
        FakeConsole::json(R"({"data":{"type":"customerReviewResponses","id":"re)", 201);
    for (const bool shownAtOnce : {true, false}) {
        SCOPED_TRACE(shownAtOnce ? "shown at once" : "shown by the next reading");
        // The second round starts with the reply left by the first. Clearing it makes r3 unreplied
        // again, so that the next reply is a first one and not a replacement.
        db.setReply(std::nullopt, "r3", *app.id);
        console.on("GET", kJobReviewsPath, {jobStorePage({jobReviewJSON("r3")})});
        appleJob().refresh(app);
        const auto review = jobStoredReview(db, *app.id, "r3");

        console.on("POST", kJobResponses, {cut});
        // This page answers the look made right after the cut POST. Without the reply on it, the
        // job still reports success, as the 201 was clear, and stores the reply with no id.
        console.on("GET", kJobReviewsPath,
                   {shownAtOnce ? replied("Thanks!") : jobStorePage({jobReviewJSON("r3")})});
        const auto sent = appleJob().reply("Thanks!", review, app);
        EXPECT_EQ(sent.id, shownAtOnce ? std::optional<std::string>("resp-7") : std::nullopt);
        EXPECT_EQ(jobStoredReview(db, *app.id, "r3").reply, sent);

        if (!shownAtOnce) {
            // The reading brings the same text with an id, and the stored reply takes that id
            // over. Without it there would be nothing to name in the DELETE below.
            console.on("GET", kJobReviewsPath, {replied("Thanks!")});
            appleJob().refresh(app);
            const auto stored = jobStoredReview(db, *app.id, "r3").reply;
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->id, "resp-7");
            EXPECT_EQ(stored->body, "Thanks!");
        }

        // The log keeps growing over both rounds, so the calls of this replacement are counted
        // from here.
        const auto before = console.log().size();
        console.on("DELETE", std::string(kJobResponses) + "/resp-7", {JobAnswer::text("", 204)});
        console.on(
            "POST", kJobResponses,
            {FakeConsole::json(
                R"({"data":)" +
                    jobResponseJSON("resp-8", "r3", "Thank you!", "2026-03-02T10:00:00Z") + "}",
                201)});
        const auto replaced =
            appleJob().reply("Thank you!", jobStoredReview(db, *app.id, "r3"), app);
        EXPECT_EQ(replaced.id, "resp-8");
        const auto log = console.log();
        std::vector<std::string> calls;
        for (auto at = before; at < log.size(); ++at)
            calls.push_back(log[at].request.method + " " + log[at].request.path);
        // Exactly two calls in this order: the id is known beforehand and the POST's answer is
        // whole, so no reading is needed before, between or after them.
        EXPECT_EQ(calls, (std::vector<std::string>{"DELETE /v1/customerReviewResponses/resp-7",
                                                   "POST /v1/customerReviewResponses"}));
    }
}

// The stop (the program's quit) cut a reply the console took whole: it may be posted, so it is
// kept as a reply whose answer was lost, pending and without id, and nothing more is asked. The
// next reading lends it the console's id.
TEST_F(ReviewsJobTest, aReplyCutByTheStopIsKeptAsOneWhoseAnswerWasLost)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    console.on("GET", kJobReviewsPath, {jobStorePage({jobReviewJSON("r3")})});
    appleJob().refresh(app);
    JobAnswer late = FakeConsole::json(
        R"({"data":)" + jobResponseJSON("resp-7", "r3", "Thanks!", "2026-03-02T09:00:00Z") + "}",
        201);
    // Far longer than the wait below, so the answer cannot arrive first and only the stop can end
    // the request.
    late.stall = std::chrono::seconds(60);
    console.on("POST", kJobResponses, {late});
    const auto asked = console.log().size();

    std::stop_source quit;
    // Runs on its own thread because reply blocks until it is answered or stopped. The lambda
    // holds references to locals; the future is declared after them, and its destructor waits for
    // the thread, so they stay valid even if an assertion leaves the test early.
    auto replying = std::async(std::launch::async, [&] {
        appleJob().reply("Thanks!", jobStoredReview(db, *app.id, "r3"), app, quit.get_token());
    });
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The stop must not come before the request is in the log, or it would cut a reply that was
    // never sent and test another case. The time limit keeps a job that sends nothing from hanging
    // the test.
    while (console.log().size() == asked && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(console.log().size(), asked + 1) << "the reply never reached the console";
    quit.request_stop();
    // get rethrows what the thread threw, and also makes sure the thread has finished before the
    // database is read here.
    EXPECT_THROW(replying.get(), CancellationError);

    const auto kept = jobStoredReview(db, *app.id, "r3").reply;
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->body, "Thanks!");
    EXPECT_EQ(kept->id, std::nullopt);
    EXPECT_TRUE(kept->pending);
    // Unlike after a 500, the job does not go looking for the reply: the program is quitting, so
    // no request may follow the stop.
    EXPECT_EQ(console.log().size(), asked + 1);

    console.on(
        "GET", kJobReviewsPath,
        {jobStorePage({jobReviewJSON("r3", "resp-7")},
                      {jobResponseJSON("resp-7", "r3", "Thanks!", "2026-03-02T09:00:00Z")})});
    appleJob().refresh(app);
    EXPECT_EQ(jobStoredReview(db, *app.id, "r3").reply->id, "resp-7");
}

// On Google Play a reply asks for a token first. The stop cutting the token's request keeps
// nothing, as no reply went out; cutting the reply's keeps it, without id and not pending.
TEST_F(ReviewsJobTest, aPlayReplyIsKeptOnlyWhenTheStopCutTheReplyItself)
{
    const auto app = addJobApp(Store::googlePlay, kJobPackage);
    StoreReview review;
    review.id = "gp:1";
    review.rating = 4;
    review.date = std::chrono::system_clock::now();
    db.saveReviews({review}, *app.id, std::chrono::system_clock::now());
    for (const bool cutTheToken : {true, false}) {
        SCOPED_TRACE(cutTheToken ? "token cut" : "reply cut");
        // Both rounds use the same stored review, so a reply kept by one must not be mistaken for
        // the result of the other.
        db.setReply(std::nullopt, "gp:1", *app.id);
        // A new fake for each round, hiding the fixture's console, so that the request count
        // starts at zero and no token is left over.
        FakePlay console;
        JobAnswer late = FakePlay::json(R"({"result":{"replyText":"Thanks"}})");
        late.stall = std::chrono::seconds(60);
        if (cutTheToken)
            console.tokenAnswer(late);
        else
            console.on("POST", kJobPlayReply, {late});
        // The count of requests at which the job hangs: the token's is the first and the reply's
        // the second. Waiting for exactly that many makes the stop hit the intended one.
        const std::size_t stalled = cutTheToken ? 1 : 2;
        const ReviewsJob job(
            db, console.transport, console.sleeper, Calendar::utc(),
            [](std::string_view) { return std::optional<ASCCredentials>(); },
            [] { return std::optional(FakePlay::account()); });

        std::stop_source quit;
        auto replying = std::async(std::launch::async,
                                   [&] { job.reply("Thanks", review, app, quit.get_token()); });
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (console.server.requests().size() < stalled &&
               std::chrono::steady_clock::now() < giveUp)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        ASSERT_EQ(console.server.requests().size(), stalled);
        quit.request_stop();
        EXPECT_THROW(replying.get(), CancellationError);

        const auto kept = jobStoredReview(db, *app.id, "gp:1").reply;
        if (cutTheToken) {
            EXPECT_EQ(kept, std::nullopt);
        } else {
            ASSERT_TRUE(kept);
            EXPECT_EQ(kept->body, "Thanks");
            EXPECT_EQ(kept->id, std::nullopt);
            // An App Store reply cut in the same way is kept as pending; a Play reply is not.
            EXPECT_FALSE(kept->pending);
        }
        EXPECT_EQ(console.server.requests().size(), stalled);
    }
}

// A console whose certificate names another host gets nothing, the key's token least of all;
// the reviews page says the secure connection failed, not that the console didn't answer.
TEST_F(ReviewsJobTest, aCertificateForAnotherNameSendsNothingAndSaysTheSecureConnectionFailed)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    // Hides the fixture's console. The key still comes from the fixture, so the job does have a
    // token that it must not send.
    testing::WrongNameServer console;
    CurlTransport transport(CurlTransport::Options{CurlTransport::Seconds(5.0),
                                                   std::nullopt,
                                                   CurlTransport::kDefaultMaxBodyBytes,
                                                   console.connectTo(),
                                                   {}});

    const auto status = appleJob(&transport).refresh(app);

    EXPECT_EQ(status, ReviewsStatus::failed("insecure"));
    EXPECT_EQ(db.reviewsStatus(*app.id)->status, status);
    EXPECT_EQ(Strings::Reviews::state(status, Store::appStore),
              "The secure connection to App Store Connect failed at the last try: tried again "
              "after the next measurement.");
    // Only the id is filled in and the review is not stored; that is enough, as the connection
    // fails before any reply goes out.
    StoreReview review;
    review.id = "r3";
    EXPECT_EQ(jobFailureOf([&] { appleJob(&transport).reply("Thanks!", review, app); }),
              ReviewsFailure::insecure());
    EXPECT_EQ(Strings::Reviews::failure(ReviewsFailure::insecure(), Store::googlePlay),
              "The secure connection to Google Play failed: nothing was sent.");
    // At least one connection each for the refresh and the reply. Without this check, a transport
    // that never reached the server would pass the zero requests below just as well.
    EXPECT_GE(console.connections(), 2u);
    EXPECT_EQ(console.requests(), 0u);
}

// A console may go on showing a deleted reply for a while. The reply dated 2 March is stored, the
// reading brings one dated 21 February, and the later date wins; otherwise the user would see the
// old text come back.
TEST_F(ReviewsJobTest, anOlderReadingLeavesANewerStoredReply)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    const auto oldPage = [] {
        return jobStorePage({jobReviewJSON("r3", "resp-3")},
                            {jobResponseJSON("resp-3", "r3", "Old", "2026-02-21T08:00:00Z")});
    };
    console.on("GET", kJobReviewsPath, {oldPage()});
    appleJob().refresh(app);
    const auto review = db.reviews(*app.id)[0];

    console.on("DELETE", std::string(kJobResponses) + "/resp-3", {JobAnswer::text("", 204)});
    console.on(
        "POST", kJobResponses,
        {FakeConsole::json(R"({"data":)" +
                               jobResponseJSON("resp-9", "r3", "New", "2026-03-02T09:00:00Z") + "}",
                           201)});
    const auto sent = appleJob().reply("New", review, app);

    console.on("GET", kJobReviewsPath, {oldPage()}); // the console still shows the old reply
    appleJob().refresh(app);
    EXPECT_EQ(db.reviews(*app.id)[0].reply, sent);
}

// Deletion acts on the reply carried by the review passed in. With none it returns quietly; with
// one it sends a single DELETE and clears the stored reply itself, so no new reading is needed.
TEST_F(ReviewsJobTest, deletingAnAppStoreReply)
{
    const auto app = addJobApp(Store::appStore, kJobAppleID);
    console.on("GET", kJobReviewsPath,
               {jobStorePage({jobReviewJSON("r3", "resp-3"), jobReviewJSON("r4")},
                             {jobResponseJSON("resp-3", "r3", "Old", "2026-02-21T08:00:00Z")})});
    appleJob().refresh(app);
    appleJob().deleteReply(jobStoredReview(db, *app.id, "r4"), app); // no reply: no request
    EXPECT_EQ(console.log().size(), 1u);

    console.on("DELETE", std::string(kJobResponses) + "/resp-3", {JobAnswer::text("", 204)});
    appleJob().deleteReply(jobStoredReview(db, *app.id, "r3"), app);
    EXPECT_EQ(console.log().size(), 2u);
    EXPECT_FALSE(jobStoredReview(db, *app.id, "r3").reply);
}

} // namespace
} // namespace tallisk
