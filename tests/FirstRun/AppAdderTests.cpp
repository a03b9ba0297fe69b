/*
 * Follows an app from a reference to its database row, through AppAdder and OnboardingSetup, and
 * then covers drafts, linking, measuring on another store and finding a subtitle. Requests travel
 * from the fetcher over a loopback transport to a local server, which answers by method, host and
 * target. A test registers its answers before the call that needs them, then checks the returned
 * app, the rows in the database and the list of targets asked. That list grows over a whole test,
 * so counts taken from it are running totals.
 */
#include "FirstRun/AppAdder.h"
#include "FirstRun/AppSearch.h"

#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/StoreHosts.h"
#include "Strings/Errors.h"

#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/Fixtures.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::LoopbackServer;
using AdderAnswer = LoopbackServer::Answer;

const std::string kAdderLookupHost(StoreHosts::kITunesLookup);
const std::string kAdderPlayHost(StoreHosts::kGooglePlayWeb);
const Day kAdderToday{2026, 4, 2};

// One lookup record as the App Store's lookup writes it.
std::string adderLookupRecord(const std::string& id, const std::string& name,
                              const std::string& kind, const std::string& devices)
{
    // The id is written without quotes, so it becomes a JSON number and must consist of digits.
    // The devices are pasted in as ready-made JSON strings. Nothing is escaped, so a name with a
    // quote or a backslash would break the body.
    return R"({"wrapperType":"software","kind":")" + kind + R"(","trackId":)" + id +
           R"(,"trackName":")" + name + R"(","supportedDevices":[)" + devices + "]}";
}

std::string adderLookupAnswer(const std::vector<std::string>& records)
{
    // The count follows the records. With none the body is {"resultCount":0,"results":[]}, which
    // is how the lookup says that a country's store does not have the app.
    std::string body = R"({"resultCount":)" + std::to_string(records.size()) + R"(,"results":[)";
    // The comma goes before each record except the first, so none trails at the end.
    for (std::size_t i = 0; i < records.size(); ++i)
        body += (i ? "," : "") + records[i];
    return body + "]}";
}

// These carry their own quotes because they go straight into a JSON array. Which devices a record
// lists decides between the App Store and iPad: both kinds give the App Store, iPads alone give
// iPad.
const std::string kAdderBothDevices = R"("iPhone15,2-iPhone15,2","iPadPro11-iPadPro11")";
const std::string kAdderIPadOnly = R"("iPadPro11-iPadPro11")";

// The order of the parameters matters, because tests compare this text with the target the fetcher
// really sent. The country is expected in lower case.
std::string adderLookupTarget(const std::string& id, const std::string& country)
{
    return "/lookup?id=" + id + "&country=" + country + "&entity=software";
}

// Unlike the lookup, Google Play is asked with the language before the country and the country in
// upper case.
std::string adderPlayTarget(const std::string& package, const std::string& language,
                            const std::string& country)
{
    return "/store/apps/details?id=" + package + "&hl=" + language + "&gl=" + country;
}

// A database and a fetcher over a store of the test's own on 127.0.0.1.
class AddingAnApp : public ::testing::Test {
protected:
    // Members are built from top to bottom and destroyed in reverse. The database lies inside the
    // folder, the transport needs the server, and the road needs the transport and the sleeper, so
    // none of them may move above what it uses.
    testing::TemporaryFolder folder;
    TalliskDatabase db{folder / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout};
    LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FakeSleeper sleeper;
    bool online = true;
    // The lambda reads the member when it is called, not when the road is built, so a test can
    // still go offline by setting online to false.
    testing::FetchRoad road{transport, sleeper, [this](std::stop_token) { return online; }};

    std::vector<std::string> targets() const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            out.push_back(request.target);
        return out;
    }

    void lookup(const std::string& id, const std::string& country, const std::string& body)
    {
        server.on("GET", kAdderLookupHost, adderLookupTarget(id, country), AdderAnswer::text(body));
    }

    // Adds as one of the user's own apps without a label, asking the US store alone. A store given
    // in "as" is a wish that the reading can overrule.
    TrackedApp addApple(const std::string& id, std::optional<Store> as = std::nullopt)
    {
        return AppAdder::add(AppReference::appStore(id), as, true, std::nullopt, db, road.fetcher,
                             "us", "en");
    }

    // Goes through OnboardingSetup, so the US store is asked first and then the given country. The
    // error is returned for comparison; an exception of another type passes through and fails the
    // test.
    AppAdderError addFails(const AppReference& reference, std::string_view country)
    {
        try {
            OnboardingSetup::add(reference, std::nullopt, false, std::nullopt, country, db,
                                 road.fetcher);
        } catch (const AppAdderError& error) {
            return error;
        }
        ADD_FAILURE() << "the add did not fail";
        // Reached only after the failure above is recorded; the function still has to return some
        // error.
        return AppAdderError::notFound("");
    }
};

TEST_F(AddingAnApp, storesAnAppleAppOnTheStoreItsReadingNamesUnlessOneIsGiven)
{
    lookup(
        "111111", "us",
        adderLookupAnswer({adderLookupRecord("111111", "Puddle", "software", kAdderBothDevices)}));
    lookup("222222", "us",
           adderLookupAnswer({adderLookupRecord("222222", "Sketch", "software", kAdderIPadOnly)}));
    // The device list is the same as for 111111, so only the kind "mac-software" can make this a
    // Mac app.
    lookup("333333", "us",
           adderLookupAnswer(
               {adderLookupRecord("333333", "Ledger", "mac-software", kAdderBothDevices)}));

    const auto phone = addApple("111111");
    EXPECT_EQ(phone.store, Store::appStore);
    EXPECT_EQ(phone.name, "Puddle");
    EXPECT_TRUE(phone.isMine);
    EXPECT_TRUE(phone.id.has_value());
    EXPECT_EQ(addApple("222222").store, Store::iPad);
    EXPECT_EQ(addApple("333333").store, Store::mac);
    // A given Apple store beats the reading, which alone would have said App Store.
    EXPECT_EQ(addApple("111111", Store::iPad).store, Store::iPad);
    // Google Play is no Apple store: the reading decides.
    EXPECT_EQ(addApple("222222", Store::googlePlay).store, Store::iPad);
}

TEST_F(AddingAnApp, addingAgainKeepsTheRowAndReplacesTheLabelOnlyWhenOneIsGiven)
{
    lookup(
        "111111", "us",
        adderLookupAnswer({adderLookupRecord("111111", "Puddle", "software", kAdderBothDevices)}));
    // The app starts as a competitor labelled "Rain". Adding it again with isMine true and no
    // label turns it into an own app but leaves the label, since no label means no change rather
    // than removal.
    const auto first = AppAdder::add(AppReference::appStore("111111"), std::nullopt, false,
                                     std::string("Rain"), db, road.fetcher, "us", "en");
    const auto again = AppAdder::add(AppReference::appStore("111111"), std::nullopt, true,
                                     std::nullopt, db, road.fetcher, "us", "en");
    EXPECT_EQ(again.id, first.id);
    EXPECT_TRUE(again.isMine);
    EXPECT_EQ(again.label, "Rain");
    const auto relabelled = AppAdder::add(AppReference::appStore("111111"), std::nullopt, true,
                                          std::string("Drops"), db, road.fetcher, "us", "en");
    EXPECT_EQ(relabelled.label, "Drops");
    // Three adds of one id on one store must end in a single row.
    EXPECT_EQ(db.apps().size(), 1u);
}

TEST_F(AddingAnApp, aGooglePlayPackageIsAlwaysStoredOnGooglePlayUnderItsPageName)
{
    server.on("GET", kAdderPlayHost, adderPlayTarget("com.puddle.diary", "en", "US"),
              AdderAnswer::fixture("StoreAccess/play-details.html"));
    // The Mac store given here is ignored: a Google Play reference leaves no choice of store.
    const auto app = AppAdder::add(AppReference::googlePlay("com.puddle.diary"), Store::mac, false,
                                   std::nullopt, db, road.fetcher, "us", "en");
    EXPECT_EQ(app.store, Store::googlePlay);
    EXPECT_EQ(app.storeID, "com.puddle.diary");
    // The expected name is parsed from the same fixture, so the test does not depend on the
    // fixture's wording.
    EXPECT_EQ(app.name, PlayDetails::parse(testing::fixtureBytes("StoreAccess/play-details.html"))
                            .fields.at(ListingField::name));
}

TEST_F(AddingAnApp, asksTheUSStoreFirstThenTheUsersOwnCountryInLowerCase)
{
    // An answer without records is what sends the search on to the user's country.
    lookup("111111", "us", adderLookupAnswer({}));
    lookup(
        "111111", "fr",
        adderLookupAnswer({adderLookupRecord("111111", "Flaque", "software", kAdderBothDevices)}));
    const auto app = OnboardingSetup::add(AppReference::appStore("111111"), std::nullopt, true,
                                          std::nullopt, "FR", db, road.fetcher);
    EXPECT_EQ(app.name, "Flaque");
    // Comparing the whole list proves the order and that nothing else was asked. "FR" went in and
    // country=fr was sent.
    EXPECT_EQ(targets(), (std::vector<std::string>{adderLookupTarget("111111", "us"),
                                                   adderLookupTarget("111111", "fr")}));
}

TEST_F(AddingAnApp, aPackageMissingInTheUSIsAskedInTheCountrysGooglePlayLanguage)
{
    // For Google Play a 404 plays the part that an answer without records plays for the lookup:
    // the app is not there, so the next country is worth asking.
    server.on("GET", kAdderPlayHost, adderPlayTarget("com.puddle.diary", "en", "US"),
              AdderAnswer::withStatus(404));
    server.on("GET", kAdderPlayHost, adderPlayTarget("com.puddle.diary", "pt-BR", "BR"),
              AdderAnswer::fixture("StoreAccess/play-details.html"));
    // From "br" alone come both the language pt-BR and the upper-case BR of the second target.
    const auto app = OnboardingSetup::add(AppReference::googlePlay("com.puddle.diary"),
                                          std::nullopt, true, std::nullopt, "br", db, road.fetcher);
    EXPECT_EQ(app.store, Store::googlePlay);
    EXPECT_EQ(targets().back(), adderPlayTarget("com.puddle.diary", "pt-BR", "BR"));
}

TEST_F(AddingAnApp, reportsWhyTheStoreGaveNoAppWithoutASecondAttemptWhenItCannotHelp)
{
    // Known nowhere: the US store, then the user's.
    lookup("111111", "us", adderLookupAnswer({}));
    lookup("111111", "de", adderLookupAnswer({}));
    EXPECT_EQ(addFails(AppReference::appStore("111111"), "de"), AppAdderError::notFound("111111"));
    EXPECT_EQ(targets().size(), 2u);

    // With the US as the user's country there is nothing else to ask.
    EXPECT_EQ(addFails(AppReference::appStore("111111"), "us"), AppAdderError::notFound("111111"));
    // One request more than before, not two: the US is not asked a second time as the user's own
    // country.
    EXPECT_EQ(targets().size(), 3u);

    // A refusal stops at once.
    lookup("222222", "us", "");
    server.on("GET", kAdderLookupHost, adderLookupTarget("222222", "us"),
              AdderAnswer::withStatus(429));
    // A 429 is reported as blocked, not as an unknown app. The German store is not asked, so the
    // last target is still the US one.
    EXPECT_EQ(addFails(AppReference::appStore("222222"), "de"),
              AppAdderError::storeUnavailable(FailureReason::blocked));
    EXPECT_EQ(targets().back(), adderLookupTarget("222222", "us"));
    // None of the failed adds may leave a row behind.
    EXPECT_TRUE(db.apps().empty());
}

TEST_F(AddingAnApp, withoutNetworkTheStoreIsUnavailableOffline)
{
    online = false;
    // The answer is paused at 0 and closed there, so the request fails at the connection. Since
    // the online check now says false, the failure is reported as offline.
    AdderAnswer cut = AdderAnswer::text("{}");
    cut.pauseAfter = 0;
    cut.closeAtPause = true;
    server.on("GET", kAdderLookupHost, adderLookupTarget("111111", "us"), cut);
    const auto error = addFails(AppReference::appStore("111111"), "fr");
    EXPECT_EQ(error, AppAdderError::storeUnavailable(FailureReason::offline));
    EXPECT_EQ(Strings::Errors::plain(error), "no connection");
}

TEST_F(AddingAnApp, anUnreleasedAppGetsItsTrimmedIdOrADraftOneAndIsMarked)
{
    // An id of blanks trims to nothing and is treated like no id, so a draft one is made.
    const auto draft =
        AppAdder::addUnreleased("Plan", Store::appStore, std::string("  "), true, db);
    EXPECT_TRUE(draft.storeID.starts_with("draft-"));
    // The prefix "draft-" takes 6 characters, which leaves 8 for the part that differs between
    // drafts.
    EXPECT_EQ(draft.storeID.size(), 14u);
    EXPECT_TRUE(draft.isDraft());
    const auto given = AppAdder::addUnreleased(" Later ", Store::googlePlay,
                                               std::string(" 123456789 "), false, db);
    EXPECT_EQ(given.storeID, "123456789");
    // Only the id is trimmed; addUnreleased keeps the name exactly as given.
    EXPECT_EQ(given.name, " Later ");
    EXPECT_EQ(db.unreleasedApps(), (std::set<std::int64_t>{*draft.id, *given.id}));
    // Two ids made in a row must differ, or two drafts on one store would share a store id.
    EXPECT_NE(AppAdder::draftStoreID(), AppAdder::draftStoreID());
}

TEST_F(AddingAnApp, linkingADraftKeepsItsRowAndTrackings)
{
    testing::RunScenario scenario(db);
    const auto draft = AppAdder::addUnreleased("Plan", Store::appStore, std::nullopt, true, db);
    scenario.track(draft, scenario.phrase("notes", Market::appStore("us", "en")), kAdderToday);

    // Linking rewrites the store id and the name in the draft's own row. Because the row id stays,
    // the tracking made above still belongs to the app, and the unreleased mark stays as well.
    const auto linked = AppAdder::link(draft, "123456789", "Puddle", db);
    EXPECT_EQ(linked.id, draft.id);
    EXPECT_EQ(linked.storeID, "123456789");
    EXPECT_EQ(linked.name, "Puddle");
    EXPECT_EQ(db.trackings().size(), 1u);
    EXPECT_TRUE(db.unreleasedApps().contains(*draft.id));

    TrackedApp unsaved = draft;
    // Without a row id there is nothing in the database to link, so the call must throw rather
    // than insert a new app.
    unsaved.id.reset();
    EXPECT_THROW(AppAdder::link(unsaved, "1", "x", db), AppAdderError);
}

TEST_F(AddingAnApp, alsoMeasuringCopiesThePhrasesIntoTheOtherStoresMarketsFromToday)
{
    testing::RunScenario scenario(db);
    const auto phone = scenario.ownApp(Store::appStore, "123456789", "Puddle");
    // The mark is set on the source app so that the test can see it carried over to the Mac app.
    db.setUnreleased(*phone.id, true);
    const Day before{2026, 1, 1};
    scenario.track(phone, scenario.phrase("notes", Market::appStore("us", "en")), before);
    scenario.track(phone, scenario.phrase("diary", Market::appStore("us", "en")), before);
    // The country and the language go in as "DE" and are expected back as "de" below, so Market
    // lower-cases both.
    scenario.track(
        phone, scenario.phrase("tagebuch", Market(Store::appStore, "DE", "DE", "143443")), before);

    const auto mac = AppAdder::alsoMeasure(phone, Store::mac, db, kAdderToday);
    EXPECT_EQ(mac.store, Store::mac);
    EXPECT_EQ(mac.storeID, "123456789");
    EXPECT_TRUE(db.unreleasedApps().contains(*mac.id));
    std::set<std::tuple<std::string, std::string, std::optional<std::string>, std::string>> rows;
    for (const auto& row : db.trackings()) {
        // The trackings of both apps come back together, and the phone's own rows still start on
        // the earlier day.
        if (row.app.id != mac.id) continue;
        EXPECT_EQ(row.since, kAdderToday);
        EXPECT_EQ(row.phrase.market.store, Store::mac);
        rows.insert({row.phrase.market.country, row.phrase.market.language,
                     row.phrase.market.storefrontID, row.phrase.text});
    }
    // Each copy keeps its country, language and storefront and changes only the store. The two US
    // phrases share storefront 143441, and the German one keeps 143443.
    EXPECT_EQ(rows, (decltype(rows){{"de", "de", "143443", "tagebuch"},
                                    {"us", "en", "143441", "diary"},
                                    {"us", "en", "143441", "notes"}}));
}

TEST_F(AddingAnApp, alsoMeasuringRefusesGooglePlayAndTheAppsOwnStore)
{
    testing::RunScenario scenario(db);
    const auto phone = scenario.ownApp(Store::appStore, "123456789");
    const auto play = scenario.ownApp(Store::googlePlay, "com.puddle");
    const auto pad = scenario.ownApp(Store::iPad, "987654321");
    // An unchanged count at the end shows that each refusal comes before anything is written.
    const auto before = db.apps().size();
    // The three refusals are Google Play as the target, Google Play as the source, and a target
    // equal to the app's own store.
    EXPECT_THROW(AppAdder::alsoMeasure(phone, Store::googlePlay, db, kAdderToday), AppAdderError);
    EXPECT_THROW(AppAdder::alsoMeasure(play, Store::iPad, db, kAdderToday), AppAdderError);
    EXPECT_THROW(AppAdder::alsoMeasure(pad, Store::iPad, db, kAdderToday), AppAdderError);
    EXPECT_EQ(db.apps().size(), before);
}

ListingSnapshot adderSnapshotWithSubtitle(std::string subtitle)
{
    ListingSnapshot snapshot;
    snapshot.fields[ListingField::name] = "Puddle";
    snapshot.fields[ListingField::subtitle] = std::move(subtitle);
    return snapshot;
}

TEST_F(AddingAnApp, aSubtitleComesFromWhatIsKnownThenTheSnapshotsThenTheProductPage)
{
    testing::RunScenario scenario(db);
    const auto phone = scenario.ownApp(Store::appStore, "111111", "Puddle");
    const auto play = scenario.ownApp(Store::googlePlay, "com.puddle", "Puddle");
    // Country and day are fixed here, so the calls below differ only in the app, the text already
    // known and whether there is a fetcher.
    const auto subtitle = [&](const TrackedApp& app, std::optional<std::string> known,
                              const Fetcher* fetcher) {
        return OnboardingSetup::subtitle(app, known, "us", kAdderToday, db, fetcher);
    };

    // A Google Play app gets no subtitle, even when a text is handed in.
    EXPECT_EQ(subtitle(play, "Rain diary", &road.fetcher), std::nullopt);
    EXPECT_EQ(subtitle(phone, " Rain diary \n", &road.fetcher), "Rain diary");
    // Nothing stored and nothing to ask with.
    EXPECT_EQ(subtitle(phone, std::nullopt, nullptr), std::nullopt);

    // The asterisk stands for any host, so only the path has to match.
    server.on("GET", "*", "/us/app/id111111",
              AdderAnswer::fixture("StoreAccess/product-page.html"));
    // A known text of blanks counts as none, and no snapshot exists yet, so the product page is
    // asked.
    EXPECT_EQ(subtitle(phone, "  ", &road.fetcher),
              OnboardingSetup::nonEmpty(
                  AppStoreProductPage::parse(testing::fixtureBytes("StoreAccess/product-page.html"))
                      .subtitle));
    // Exactly one request so far: the calls before this one were settled without the store.
    EXPECT_EQ(targets(), std::vector<std::string>{"/us/app/id111111"});

    // An older snapshot answers; one of today with a blank subtitle answers none before it.
    const auto takenAt = std::chrono::system_clock::time_point{};
    // This snapshot is three days older than today and still answers, trimmed, with no request.
    // Both snapshots are saved with the same takenAt, so it is the day that tells them apart.
    db.saveSnapshot(Day{2026, 3, 30}, *phone.id, "us", adderSnapshotWithSubtitle(" Weather log "),
                    takenAt);
    EXPECT_EQ(subtitle(phone, std::nullopt, &road.fetcher), "Weather log");
    db.saveSnapshot(kAdderToday, *phone.id, "us", adderSnapshotWithSubtitle(" "), takenAt);
    // The blank subtitle of today's snapshot is final: neither the older "Weather log" nor the
    // product page is used in its place.
    EXPECT_EQ(subtitle(phone, std::nullopt, &road.fetcher), std::nullopt);
    EXPECT_EQ(targets().size(), 1u);
}

} // namespace
} // namespace tallisk
