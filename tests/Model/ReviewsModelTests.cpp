/*
 * Drives ReviewsModel, which holds one app's reviews together with the filter, drafts and errors
 * of their page, over a real database and a loopback Play console. load() and loadRatings() read
 * the database; send(), deleteReply() and refresh() work through a ReviewsJob made by the data
 * folder. Results land later, so tests drop the returned tasks and call settleModel() before
 * looking; what they check between the two is state set at once, such as sending(). Drafts are
 * kept by review id and outlive a change of app.
 */
#include "Pages/Reviews/ReviewsModel.h"

#include "Agent/Runtime.h"
#include "Platform/Keychain.h"
#include "Consoles/ReviewsJob.h"
#include "Records/ReviewsFailure.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Language.h"

#include "Model/Support/ModelDataFolder.h"
#include "Support/FakePlay.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakePlay;
using testing::settleModel;
using namespace std::chrono_literals;

constexpr const char* kPackage = "com.snapfix.photo";
// Repeats the package above: if one changes without the other, the console's answers no longer
// match the requests for this app.
constexpr const char* kPlayReply = "/androidpublisher/v3/applications/com.snapfix.photo/reviews/";

// A transport for a computer without a connection: every request fails before it leaves.
class OfflineTransport final : public HTTPTransport {
public:
    // Throws where a server's refusal would come back as a response. A send reports this error as
    // "No connection: nothing was sent."
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        throw URLError(URLError::Case::notConnectedToInternet);
    }
};

// Makes a review whose texts follow from its id. The age counts back from a fixed instant, so 1h
// is newer than 2h whatever day the tests run. A reply is dated one hour after its review. Play
// reviews are made with no country by passing nullopt.
StoreReview review(std::string id, int stars, std::chrono::hours age,
                   std::optional<std::string> reply = std::nullopt,
                   std::optional<std::string> country = "fr")
{
    StoreReview made;
    made.id = std::move(id);
    made.rating = stars;
    made.title = "Title " + made.id;
    made.body = "Body " + made.id;
    made.author = "ana";
    made.date = std::chrono::system_clock::time_point(std::chrono::hours(490'000)) - age;
    made.country = std::move(country);
    if (reply) made.reply = ReviewReply{"resp-" + made.id, *reply, made.date + 1h, false};
    return made;
}

// Has an id but no row in any database, which is enough for the previews.
TrackedApp ownApp()
{
    return TrackedApp{1, Store::appStore, "100", "Habits", true, std::nullopt};
}

// A reviews model over a real data folder: SnapFix (own, App Store and Google Play) and Rival
// (watched). The consoles are the loopback Play fake, or a computer without a connection.
struct ReviewsWorld {
    // Tests compare whole English sentences, so the language is set before any other member is
    // built.
    const Strings::ScopedLanguage english{UILanguage::en};
    std::shared_ptr<testing::ModelDataFolder> data = std::make_shared<testing::ModelDataFolder>();
    TrackedApp apple = data->app(Store::appStore, "1460391725", "SnapFix", true);
    TrackedApp play = data->app(Store::googlePlay, kPackage, "SnapFix", true);
    TrackedApp rival = data->app(Store::appStore, "900", "Rival", false);
    FakePlay console;
    OfflineTransport offline;
    std::vector<std::string> notices;
    // The second function writes to notices through this. The console, the transport and notices
    // are declared above the model, so they are destroyed after it.
    ReviewsModel model{[data = data] { return std::static_pointer_cast<PageContext>(data); },
                       [this](const std::string& text) { notices.push_back(text); }};

    ReviewsWorld()
    {
        // Sets how a job is made and not one job, so that goOffline() can replace it later. The
        // App Store credentials come back empty, so these jobs have only the Play account to work
        // with.
        data->consoles = [this]() -> std::optional<ReviewsJob> {
            return ReviewsJob(
                data->db(), console.transport, console.sleeper, Calendar::utc(),
                [](std::string_view) { return std::optional<ASCCredentials>(); },
                [] { return std::optional(FakePlay::account()); });
        };
    }

    void goOffline()
    {
        // Only the transport differs and the account stays, so a failure comes from the connection
        // and not from a missing key.
        data->consoles = [this]() -> std::optional<ReviewsJob> {
            return ReviewsJob(
                data->db(), offline, console.sleeper, Calendar::utc(),
                [](std::string_view) { return std::optional<ASCCredentials>(); },
                [] { return std::optional(FakePlay::account()); });
        };
    }

    void store(const TrackedApp& app, const std::vector<StoreReview>& reviews)
    {
        // The id is dereferenced unchecked: app must be one that the data folder has saved.
        data->db().saveReviews(reviews, *app.id, std::chrono::system_clock::now());
    }

    // Loads the app and waits for the result to land. Tests of overlapping calls use model.load()
    // directly, because this would finish the first load before the second starts.
    void loaded(const TrackedApp& app)
    {
        static_cast<void>(model.load(app));
        settleModel();
    }

    // Counts the model's notifications per field.
    void watch()
    {
        // Counting starts here, so earlier changes are not seen; a second call would count each
        // change twice. The lambda holds its own share of the map and not this.
        QObject::connect(&model, &ReviewsModel::changed, &model,
                         [counts = m_counts](ReviewsModel::Field field) { ++(*counts)[field]; });
    }
    int notified(ReviewsModel::Field field) const
    {
        // Looks the field up without adding it, as operator[] would, so the method can be const; a
        // field that never changed gives 0.
        const auto found = m_counts->find(field);
        return found == m_counts->end() ? 0 : found->second;
    }

private:
    // Declared after the model and so destroyed before it. The share held by the connected lambda
    // keeps the map alive for a signal that comes while the model is going away.
    std::shared_ptr<std::map<ReviewsModel::Field, int>> m_counts =
        std::make_shared<std::map<ReviewsModel::Field, int>>();
};

TEST(ReviewsModel, loadsTheReviewsCheckAndConnectedConsolesOffTheMainThread)
{
    ReviewsWorld world;
    // Saved with the older review first, so that the order checked below comes from the dates and
    // not from the order of saving.
    world.store(world.apple, {review("r1", 5, 2h), review("r2", 1, 1h, "Thanks")});
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(490'000));
    world.data->db().setReviewsStatus(ReviewsStatus::read(at), *world.apple.id, at);
    world.data->keychain->items["appstoreconnect"] = "a";
    // A second App Store key, with a suffix after the colon. Both keys stand for the same store,
    // so the set of accounts still has one member.
    world.data->keychain->items["appstoreconnect:2X9R4HXF34"] = "b";

    world.loaded(world.apple);
    ASSERT_EQ(world.model.app(), world.apple);
    ASSERT_EQ(world.model.reviews().size(), 2u);
    EXPECT_EQ(world.model.reviews()[0].id, "r2"); // newest first
    EXPECT_EQ(world.model.check(), (ReviewsCheck{ReviewsStatus::read(at), at}));
    EXPECT_EQ(world.model.accounts(), std::set<Store>{Store::appStore});
    EXPECT_EQ(world.model.problem(), std::nullopt);

    world.data->keychain->items.clear();
    // Every load looks at the keychain again, so the accounts change with it. Here the Google Play
    // key is enough by itself, while AppModel's storeAccounts() also asks for the bucket setting.
    world.data->keychain->items["googleplay"] = "{}";
    world.loaded(world.apple);
    EXPECT_EQ(world.model.accounts(), std::set<Store>{Store::googlePlay});
    world.data->keychain->items.clear();
    world.loaded(world.apple);
    EXPECT_TRUE(world.model.accounts().empty());
}

// A keyring that will not list its items is no proof that no key is saved: the page gives the
// keyring's sentence, not the invitation to add a key.
TEST(ReviewsModel, aLockedKeyringGivesTheKeyringsSentenceNotAMissingKey)
{
    ReviewsWorld world;
    world.data->keychain->items["appstoreconnect"] = "a";
    world.data->keychain->failLists = Keychain::Failure::locked();

    world.loaded(world.apple);

    EXPECT_EQ(world.model.accounts(), std::set<Store>{Store::appStore});
    EXPECT_EQ(world.model.problem(),
              "The computer’s keyring didn’t give the key. Open Ranquill once; if it keeps "
              "happening, add the key again in Settings › Store Connections.");

    // The items were there all along; once they can be listed again, the next load clears the
    // sentence.
    world.data->keychain->failLists.reset();
    world.loaded(world.apple);
    EXPECT_EQ(world.model.problem(), std::nullopt);
}

TEST(ReviewsModel, withoutRuntimeOrIdALoadChangesNothing)
{
    // A preview has no runtime to read from, so its load has to end quietly and leave the given
    // state as it was.
    const auto preview = ReviewsModel::preview(ownApp(), {}, {}, {});
    static_cast<void>(preview->load(ownApp()));
    settleModel();
    EXPECT_TRUE(preview->reviews().empty());

    ReviewsWorld world;
    auto unsaved = world.apple;
    unsaved.id.reset();
    world.loaded(unsaved);
    // A load without an id stops before it notes which app is wanted, so the page stays without
    // one.
    EXPECT_EQ(world.model.app(), std::nullopt);
}

TEST(ReviewsModel, theLastLoadOrLeaveWins)
{
    ReviewsWorld world;
    world.store(world.apple, {review("a1", 5, 1h)});
    // Each app gets its own review, so the id shown tells which of the two loads was applied.
    world.store(world.play, {review("p1", 4, 1h, std::nullopt, std::nullopt)});

    // Both start before either lands: whichever finishes last, the second app shows.
    static_cast<void>(world.model.load(world.apple));
    static_cast<void>(world.model.load(world.play));
    settleModel();
    EXPECT_EQ(world.model.app(), world.play);
    EXPECT_EQ(world.model.reviews().at(0).id, "p1");

    // Leaving for another app clears the page at once and drops the load under way.
    static_cast<void>(world.model.load(world.play));
    // leave() takes the app the user is going to, here another than the one being loaded. It does
    // not load that app itself.
    world.model.leave(world.apple);
    EXPECT_EQ(world.model.app(), std::nullopt);
    EXPECT_TRUE(world.model.reviews().empty());
    settleModel();
    // Still empty once the dropped load has finished: its late result must not bring the old app
    // back.
    EXPECT_EQ(world.model.app(), std::nullopt);

    // Leaving for the app already wanted lets the load apply.
    static_cast<void>(world.model.load(world.apple));
    world.model.leave(world.apple);
    settleModel();
    EXPECT_EQ(world.model.app(), world.apple);
}

TEST(ReviewsModel, aReloadKeepsThePageAndAnotherAppStartsAfreshButKeepsDrafts)
{
    ReviewsWorld world;
    const auto r1 = review("r1", 5, 1h);
    world.store(world.apple, {r1});
    world.loaded(world.apple);
    // Set to values that differ from the defaults, so that keeping and resetting can be told apart
    // below.
    world.model.setFilter(ReviewFilter{"fr", 5, true});
    world.model.compose(r1);
    world.model.setDraft("r1", "Merci");

    world.loaded(world.apple);
    EXPECT_EQ(world.model.filter(), (ReviewFilter{"fr", 5, true}));
    EXPECT_EQ(world.model.composing(), "r1");

    world.loaded(world.play);
    EXPECT_EQ(world.model.filter(), ReviewFilter{});
    // The editor closes but its text stays under "r1", so composing that review again would find
    // "Merci".
    EXPECT_EQ(world.model.composing(), std::nullopt);
    EXPECT_EQ(world.model.drafts().at("r1"), "Merci");
}

TEST(ReviewsModel, aReadFailureKeepsWhatIsShownUntilTheNextGoodRead)
{
    ReviewsWorld world;
    world.store(world.apple, {review("r1", 5, 1h)});
    world.loaded(world.apple);
    // Renaming the table makes the next read fail but keeps its rows, so renaming it back later is
    // a full recovery.
    world.data->db().write([](Connection& c) {
        Statement{c, "ALTER TABLE review RENAME TO review_away"}.run();
    });
    world.loaded(world.apple);
    ASSERT_TRUE(world.model.problem());
    EXPECT_EQ(world.model.problem()->rfind("Couldn’t read: ", 0), 0u) << *world.model.problem();
    EXPECT_EQ(world.model.reviews().size(), 1u);

    world.data->db().write([](Connection& c) {
        Statement{c, "ALTER TABLE review_away RENAME TO review"}.run();
    });
    world.loaded(world.apple);
    EXPECT_EQ(world.model.problem(), std::nullopt);
}

TEST(ReviewsModel, derivedValuesFollowTheFilterAndTheApp)
{
    auto app = ownApp();
    const auto model = ReviewsModel::preview(
        app, {review("r1", 5, 3h, "Thanks"), review("r2", 5, 2h), review("r3", 1, 1h, {}, "us")},
        std::nullopt, {});
    // Country fr, any number of stars, unanswered only. Of the three reviews, r1 has a reply and
    // r3 is from us, so only r2 is shown.
    model->setFilter(ReviewFilter{"fr", std::nullopt, true});
    ASSERT_EQ(model->shown().size(), 1u);
    EXPECT_EQ(model->shown()[0].id, "r2");
    EXPECT_EQ(model->counted().size(), 2u);
    // Taken from all the reviews and not from the filtered ones: otherwise us would vanish from
    // the choice as soon as fr is picked.
    EXPECT_EQ(model->places(), (std::vector<std::string>{"fr", "us"}));
    EXPECT_FALSE(model->refreshing());
    ASSERT_TRUE(model->table());
    EXPECT_EQ(model->table()->rows.size(), 3u);

    // The table needs an app, one of the user's own, with at least one review. Each of the three
    // models below lacks one of these.
    app.isMine = false;
    EXPECT_FALSE(ReviewsModel::preview(app, {review("r1", 5, 1h)}, {}, {})->table());
    app.isMine = true;
    EXPECT_FALSE(ReviewsModel::preview(app, {}, {}, {})->table());
    EXPECT_FALSE(ReviewsModel{}.table());
}

TEST(ReviewsModel, ratingsOfOneStoreHoldCompetitorsWithATrendOnly)
{
    ReviewsWorld world;
    const auto iPadRival = world.data->app(Store::iPad, "901", "Rival Pad", false);
    const auto silent = world.data->app(Store::appStore, "902", "Silent", false);
    const Day today = world.data->core().today();
    for (const auto& app : {world.apple, world.rival, iPadRival})
        world.data->db().keepRating(*app.id, "us", RatingReading{today, 4.5, 100, true});
    // The readings are in the database already, but the model gives none until loadRatings() has
    // landed.
    EXPECT_TRUE(world.model.ratings(Store::appStore, world.data->db().apps()).empty());

    static_cast<void>(world.model.loadRatings());
    settleModel();
    // An app without an id has nothing to look its rating up by. It must be passed over and not
    // dereferenced.
    auto unsaved = world.rival;
    unsaved.id.reset();
    unsaved.storeID = "903";
    auto apps = world.data->db().apps();
    apps.push_back(unsaved);
    const auto ratings = world.model.ratings(Store::appStore, apps);
    // Only Rival is left: SnapFix is the user's own, Rival Pad is in another store, Silent has no
    // reading and the copy has no id. The keys are the stores' ids, not those of the database.
    ASSERT_EQ(ratings.size(), 1u);
    EXPECT_EQ(ratings.count("900"), 1u);
    EXPECT_EQ(world.model.ratings(Store::iPad, apps).count("901"), 1u);
    static_cast<void>(silent);
}

TEST(ReviewsModel, composingAndCancellingKeepOneEditorAndTheDrafts)
{
    ReviewsWorld world;
    const auto answered = review("a", 5, 2h, "Thanks!");
    const auto open = review("b", 3, 1h);
    world.watch();

    world.model.compose(answered);
    // Composing an answered review starts from the reply it already has, so that the user edits it
    // and doesn't begin again.
    EXPECT_EQ(world.model.drafts().at("a"), "Thanks!");
    world.model.setDraft("a", "Thanks a lot!");
    // Composing again must not put the stored reply over the text typed since.
    world.model.compose(answered);
    EXPECT_EQ(world.model.drafts().at("a"), "Thanks a lot!");

    // Opening a second review closes the first editor but keeps its draft. A review without a
    // reply starts with an empty one.
    world.model.compose(open);
    EXPECT_EQ(world.model.composing(), "b");
    EXPECT_EQ(world.model.drafts().at("b"), "");
    EXPECT_EQ(world.model.drafts().at("a"), "Thanks a lot!");

    // Cancelling a review whose editor is closed drops its draft and leaves the open one.
    world.model.cancelReply(answered);
    EXPECT_EQ(world.model.composing(), "b");
    EXPECT_FALSE(world.model.drafts().contains("a"));
    // With the edited draft gone, composing starts from the stored reply again.
    world.model.compose(answered);
    EXPECT_EQ(world.model.drafts().at("a"), "Thanks!");

    // Equal assignments tell nobody.
    const int before = world.notified(ReviewsModel::Field::composing);
    world.model.compose(answered);
    EXPECT_EQ(world.notified(ReviewsModel::Field::composing), before);
}

TEST(ReviewsModel, aSentReplyDropsTheDraftConfirmsAndShowsTheStoredReply)
{
    ReviewsWorld world;
    const auto r = review("gp:1", 4, 1h, std::nullopt, std::nullopt);
    world.store(world.play, {r});
    world.loaded(world.play);
    world.model.compose(r);
    // The spaces around the draft are on purpose: the reply shown at the end has none.
    world.model.setDraft("gp:1", " Thank you! ");
    // The answer has to be in place before send() is called. The path is the prefix, the review's
    // id and ":reply".
    world.console.on("POST", std::string(kPlayReply) + "gp:1:reply",
                     {FakePlay::json(R"({"result":{"replyText":"Thank you!",)"
                                     R"("lastEdited":{"seconds":"1772445600"}}})")});

    static_cast<void>(world.model.send(r));
    // Marked before the request has ended, so the page can show at once that the reply is on its
    // way.
    EXPECT_TRUE(world.model.sending().contains("gp:1"));
    settleModel();
    EXPECT_TRUE(world.model.sending().empty());
    EXPECT_FALSE(world.model.drafts().contains("gp:1"));
    EXPECT_EQ(world.model.composing(), std::nullopt);
    EXPECT_EQ(world.notices, std::vector<std::string>{"Reply sent: it shows on Google Play."});
    // The review was saved without a reply, so this one can only have come from the send and the
    // reload after it.
    ASSERT_TRUE(world.model.reviews().at(0).reply);
    EXPECT_EQ(world.model.reviews()[0].reply->body, "Thank you!");
}

TEST(ReviewsModel, failedSendsAndDeletesKeepTheDraftAndSaySoInOneSentence)
{
    ReviewsWorld world;
    const auto r = review("gp:1", 4, 1h, "Old", std::nullopt);
    world.store(world.play, {r});
    world.loaded(world.play);

    // No draft: the empty text, which the job refuses.
    static_cast<void>(world.model.send(r));
    settleModel();
    // The stored reply "Old" does not stand in for a missing draft. The refusal is kept under the
    // review's id.
    EXPECT_EQ(world.model.errors().at("gp:1"), "Write your reply first.");

    static_cast<void>(world.model.deleteReply(r));
    settleModel();
    // Replaces the error of the send before it: there is one error per review, the latest.
    EXPECT_EQ(world.model.errors().at("gp:1"),
              "Google Play doesn’t let apps delete a reply: change it instead.");
    // The mark has to go after a failure too, or the review would look as if its reply were still
    // being deleted.
    EXPECT_TRUE(world.model.deleting().empty());

    world.goOffline();
    world.model.compose(r);
    // Composing has just filled the draft with "Old", so the text kept after the failure can be
    // told from the stored reply.
    world.model.setDraft("gp:1", "New");
    static_cast<void>(world.model.send(r));
    EXPECT_FALSE(world.model.errors().contains("gp:1")); // a new send clears the last error
    settleModel();
    EXPECT_EQ(world.model.errors().at("gp:1"), "No connection: nothing was sent.");
    // The text and the open editor both stay, so the user can send again without typing it anew.
    EXPECT_EQ(world.model.drafts().at("gp:1"), "New");
    EXPECT_EQ(world.model.composing(), "gp:1");
    // Failures go to errors() under their review; notices carry confirmations only.
    EXPECT_TRUE(world.notices.empty());
}

TEST(ReviewsModel, aSecondSendOfTheSameReviewWhileOneIsOnItsWayDoesNothing)
{
    ReviewsWorld world;
    const auto r = review("gp:1", 4, 1h, std::nullopt, std::nullopt);
    world.store(world.play, {r});
    world.loaded(world.play);
    world.model.setDraft("gp:1", "Thanks");
    Answer slow = FakePlay::json(R"({"result":{"replyText":"Thanks"}})");
    // The delay keeps the first request open, so the second send comes while the review is still
    // marked as being sent.
    slow.stall = 300ms;
    world.console.on("POST", std::string(kPlayReply) + "gp:1:reply", {slow});

    static_cast<void>(world.model.send(r));
    static_cast<void>(world.model.send(r));
    settleModel();
    // Counted at the console: one POST means that the second call never left the model.
    EXPECT_EQ(world.console.apiCalls(),
              std::vector<std::string>{"POST " + std::string(kPlayReply) + "gp:1:reply"});
}

TEST(ReviewsModel, aSendFinishingAfterAnAppChangeDoesItsBookkeepingButDoesNotReload)
{
    ReviewsWorld world;
    const auto r = review("gp:1", 4, 1h, std::nullopt, std::nullopt);
    world.store(world.play, {r});
    world.loaded(world.play);
    world.model.compose(r);
    world.model.setDraft("gp:1", "Thanks");
    world.console.on("POST", std::string(kPlayReply) + "gp:1:reply",
                     {FakePlay::json(R"({"result":{"replyText":"Thanks"}})")});

    static_cast<void>(world.model.send(r));
    // The user goes to another app before the answer lands; that app is not loaded here, so app()
    // is empty.
    world.model.leave(world.apple);
    settleModel();
    EXPECT_TRUE(world.model.sending().empty());
    EXPECT_FALSE(world.model.drafts().contains("gp:1"));
    // A reload at the end of the send would have brought the Play app back onto a page already
    // left. Clearing the mark and the draft goes by review id and doesn't need the app shown.
    EXPECT_EQ(world.model.app(), std::nullopt);
}

TEST(ReviewsModel, aRefreshReadsTheConsoleOnceAndReloads)
{
    ReviewsWorld world;
    world.loaded(world.play);
    Answer page = FakePlay::json(
        R"({"reviews":[{"reviewId":"gp:7","authorName":"Ana","comments":[{"userComment":)"
        R"({"text":"Great","lastModified":{"seconds":"1772400000"},"starRating":5,)"
        R"("reviewerLanguage":"pt_BR"}}]}]})");
    // Keeps the first refresh under way while the second is asked for and refreshing() is checked.
    page.stall = 200ms;
    world.console.on("GET", "/androidpublisher/v3/applications/com.snapfix.photo/reviews", {page});

    static_cast<void>(world.model.refresh());
    // Does nothing while the first is running, which is why the console sees a single call.
    static_cast<void>(world.model.refresh());
    EXPECT_TRUE(world.model.refreshing());
    settleModel();
    EXPECT_FALSE(world.model.refreshing());
    EXPECT_EQ(world.console.apiCalls().size(), 1u);
    ASSERT_EQ(world.model.reviews().size(), 1u);
    // Nothing was stored for this app before, so the review shown came from the console and
    // through the reload.
    EXPECT_EQ(world.model.reviews()[0].id, "gp:7");
    ASSERT_TRUE(world.model.check());
    // The refresh also records how the reading went, and the reload brings that back along with
    // the reviews.
    EXPECT_EQ(world.model.check()->status.statusCase(), ReviewsStatus::Case::read);

    // No app: nothing is marked.
    world.model.leave(std::nullopt);
    static_cast<void>(world.model.refresh());
    EXPECT_TRUE(world.model.refreshingApps().empty());
}

TEST(ReviewsModel, withoutANotifyAConfirmationIsDropped)
{
    ReviewsWorld world;
    // An empty function replaces the one given to the constructor. Calling an empty std::function
    // throws, so the model has to look before it confirms.
    world.model.setNotify({});
    const auto r = review("gp:1", 4, 1h, std::nullopt, std::nullopt);
    world.store(world.play, {r});
    world.loaded(world.play);
    world.model.setDraft("gp:1", "Thanks");
    world.console.on("POST", std::string(kPlayReply) + "gp:1:reply",
                     {FakePlay::json(R"({"result":{"replyText":"Thanks"}})")});
    static_cast<void>(world.model.send(r));
    settleModel();
    EXPECT_TRUE(world.notices.empty());
    // No error is left either: the reply went out, and only its confirmation had nowhere to go.
    EXPECT_TRUE(world.model.errors().empty());
}

} // namespace
} // namespace tallisk
