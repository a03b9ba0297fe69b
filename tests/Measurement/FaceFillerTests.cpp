/*
 * Checks how missing names and icon addresses of apps are filled in, and how the icon pictures are
 * then downloaded. App Store apps are asked for through a lookup service, Google Play apps through
 * their details page. A test puts apps and markets into an in-memory database, scripts the
 * answers, runs the filler and then looks at what was asked and what was saved. The first number
 * of a report counts the answers that were used, the second the icons downloaded.
 */
#include "Measurement/FaceFiller.h"

#include "Keeping/IconCache.h"
#include "Records/StoreApp.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/ImageSamples.h"
#include "Support/JSONText.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;
using LookupCall = testing::ScriptedSearchService::LookupCall;

constexpr Day kFaceFillerToday{2026, 3, 2};

LookupReading reading(std::string name, std::optional<std::string> icon)
{
    LookupReading out;
    out.name = std::move(name);
    out.icon = std::move(icon);
    return out;
}

// A details page in its real shape: the "ds:5" block whose [1][2] is the app record, with the
// name at [0][0] and the icon address at [95][0][3][2] when given.
std::string playPage(std::optional<std::string_view> name, std::optional<std::string_view> icon)
{
    std::string record = "[]";
    if (name) testing::placeAt(record, {0, 0}, testing::jsonString(*name));
    if (icon) testing::placeAt(record, {95, 0, 3, 2}, testing::jsonString(*icon));
    // The record has to land at [1][2] of data, hence one null before the inner list and two
    // inside it.
    return "<html><body><script>AF_initDataCallback({key: 'ds:5', hash: '2', data:[null,[null,"
           "null," +
           record + "]], sideChannel: {}});</script></body></html>";
}

// Members are constructed in the order they are declared, and several are built from earlier ones:
// transport from server, road from transport and clock, scenario from db. Moving one above what it
// depends on would hand over an object that doesn't exist yet.
class Faces : public ::testing::Test {
protected:
    FakeSleeper clock;
    LoopbackServer server;
    LoopbackTransport transport{server};
    testing::FetchRoad road{transport, clock};
    testing::TemporaryFolder folder;
    IconCache icons{folder.path() / "icons"};
    TalliskDatabase db = TalliskDatabase::inMemory();
    testing::RunScenario scenario{db};
    testing::ScriptedSearchService search{&clock};

    // Runs the whole pass on the fixture's parts. Tests about downloads give their own limit
    // instead of the agent's default.
    FaceFiller::Report fill(int iconLimit = FaceFiller::kAgentIconLimit)
    {
        return FaceFiller::fill(db, search, icons, road.fetcher, iconLimit, clock.now());
    }
    // A store app seen in results, without an icon address.
    void seenWithoutIcon(std::string_view id, std::string_view country)
    {
        // The default AppFace is what marks the app as lacking an icon. The name "Seen <id>" lets
        // a test tell whether a lookup replaced it.
        db.saveStoreApps({StoreApp{Store::appStore, std::string(id), std::string(country),
                                   "Seen " + std::string(id), AppFace{}, clock.now()}});
    }
    // Countries reach the filler through the markets of tracked phrases, so a phrase is added for
    // each country to be tried.
    void marketsIn(const std::vector<std::string>& countries)
    {
        for (const auto& country : countries)
            scenario.phrase("weather " + country, Market::appStore(country, "en-us"));
    }
};

TEST_F(Faces, nothingFacelessAsksNothing)
{
    EXPECT_EQ(fill(), (FaceFiller::Report{0, 0}));
    EXPECT_TRUE(search.lookupCalls().empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(Faces, storeAppsAreLookedUpInTheirOwnCountryAHundredAtATime)
{
    std::vector<std::string> french;
    // 250 ids are split into lookups of 100, 100 and 50. With the single German app that makes
    // four calls.
    for (int i = 0; i < 250; ++i)
        french.push_back(std::to_string(1000 + i));
    for (const auto& id : french)
        seenWithoutIcon(id, "fr");
    // Saved last but asked first, since "de" sorts before "fr".
    seenWithoutIcon("77", "de");
    // Only two of the 250 French ids get an answer, which is why the report below says 2. The ids
    // left without an answer don't stop the pass.
    search.scriptLookup("fr",
                        {{"1000", reading("Puddle", "https://is1.mzstatic.com/a/128x128bb.png")},
                         {"1249", reading("", std::nullopt)}});

    EXPECT_EQ(fill(), (FaceFiller::Report{2, 0}));

    const auto calls = search.lookupCalls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0], (LookupCall{{"77"}, "de"})) << "countries in ascending order";
    const auto slice = [&](int from, int to) {
        return std::vector<std::string>(french.begin() + from, french.begin() + to);
    };
    EXPECT_EQ(calls[1], (LookupCall{slice(0, 100), "fr"}));
    EXPECT_EQ(calls[2], (LookupCall{slice(100, 200), "fr"}));
    EXPECT_EQ(calls[3], (LookupCall{slice(200, 250), "fr"}));
    const auto saved = db.storeApp(Store::appStore, "1000", "fr");
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->name, "Puddle");
    EXPECT_EQ(saved->face.icon, "https://is1.mzstatic.com/a/128x128bb.png");
    EXPECT_EQ(db.storeApp(Store::appStore, "1249", "fr")->name, "Seen 1249")
        << "an empty name keeps the one known";
}

TEST_F(Faces, aTrackedAppIsTriedCountryByCountryUntilItHasAnIcon)
{
    scenario.app(Store::appStore, "111");
    scenario.app(Store::iPad, "222");
    scenario.app(Store::mac, "333");
    // Here the countries are asked in the order they were added, fr before de, whereas the apps
    // seen in results go by sorted country.
    marketsIn({"fr", "de"});
    // The French answer has a name but no icon, so the search goes on; the German one brings the
    // icon and ends it. Both answers count, which gives 2 for a single app.
    search.scriptLookup("fr", {{"111", reading("Sans icône", std::nullopt)}});
    search.scriptLookup("de",
                        {{"111", reading("Puddle", "https://is1.mzstatic.com/p/128x128bb.png")}});

    EXPECT_EQ(fill(), (FaceFiller::Report{2, 0})) << "the answer without an icon counts too";
    EXPECT_EQ(search.lookupCalls(), (std::vector<LookupCall>{{{"111"}, "fr"}, {{"111"}, "de"}}))
        << "iPad and Mac apps are not looked up; \"us\" is not reached once the icon is known";
}

TEST_F(Faces, trackedAppsAreTriedInAtMostEightCountries)
{
    scenario.app(Store::appStore, "111");
    const std::vector<std::string> nine{"at", "be", "ch", "de", "es", "fr", "gb", "it", "nl"};
    marketsIn(nine);

    // No lookup is scripted, so no country supplies an icon and the app runs through its whole
    // list. Nine markets plus the added "us" make ten, of which the first eight, "at" to "it", are
    // asked.
    FaceFiller::faceTracked(db, search, road.fetcher, clock.now());

    std::vector<std::string> asked;
    for (const auto& call : search.lookupCalls())
        asked.push_back(call.country);
    EXPECT_EQ(asked, std::vector<std::string>(nine.begin(), nine.begin() + 8))
        << "\"us\" is appended after the ninth, so it is never tried";
}

TEST_F(Faces, marketsWithoutUsStillTryUsLast)
{
    scenario.app(Store::appStore, "111");
    marketsIn({"fr"});
    // Again no answer ends the search early, so the fallback to "us" becomes visible after the
    // only market.
    FaceFiller::faceTracked(db, search, road.fetcher, clock.now());
    EXPECT_EQ(search.lookupCalls(), (std::vector<LookupCall>{{{"111"}, "fr"}, {{"111"}, "us"}}));
}

TEST_F(Faces, googlePlayAppsAreReadFromTheirDetailsPage)
{
    scenario.app(Store::googlePlay, "com.example.gone");
    scenario.app(Store::googlePlay, "com.example.named");
    scenario.app(Store::googlePlay, "com.example.noicon");
    scenario.app(Store::googlePlay, "com.example.unnamed");
    // The page is requested in English for the US, although the test sets up no markets, and what
    // it yields is saved under the country "us".
    server.on("GET", "*", "/store/apps/details?id=com.example.gone&hl=en&gl=US",
              Answer::withStatus(404));
    server.on("GET", "*", "/store/apps/details?id=com.example.named&hl=en&gl=US",
              Answer::text(playPage("Puddle", "https://play-lh.googleusercontent.com/a=w240")));
    server.on("GET", "*", "/store/apps/details?id=com.example.noicon&hl=en&gl=US",
              Answer::text(playPage("No Icon", std::nullopt)));
    server.on("GET", "*", "/store/apps/details?id=com.example.unnamed&hl=en&gl=US",
              Answer::text(playPage(std::nullopt, "https://play-lh.googleusercontent.com/b")));

    // The two that count are the named and the unnamed app, whose pages both have an icon address.
    EXPECT_EQ(fill(0), (FaceFiller::Report{2, 0})) << "an icon limit of 0 downloads nothing";

    const auto named = db.storeApp(Store::googlePlay, "com.example.named", "us");
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name, "Puddle");
    // The size at the end of the address is rewritten before saving: "=w240" on the page becomes
    // "=s128".
    EXPECT_EQ(named->face.icon, "https://play-lh.googleusercontent.com/a=s128");
    const auto unnamed = db.storeApp(Store::googlePlay, "com.example.unnamed", "us");
    ASSERT_TRUE(unnamed);
    // A missing name is no obstacle: the package id takes its place. A missing icon is, and for
    // the page without one not even the name is saved.
    EXPECT_EQ(unnamed->name, "com.example.unnamed");
    EXPECT_FALSE(db.storeApp(Store::googlePlay, "com.example.noicon", "us"));
    EXPECT_FALSE(db.storeApp(Store::googlePlay, "com.example.gone", "us"));
    // The icon addresses are known by now, so a request to their host would mean that the limit of
    // 0 was ignored.
    for (const auto& request : server.requests())
        EXPECT_NE(request.host, "play-lh.googleusercontent.com");
}

TEST_F(Faces, iconsAreDownloadedUpToTheLimit)
{
    seenWithoutIcon("1", "us");
    seenWithoutIcon("2", "us");
    search.scriptLookup("us", {{"1", reading("One", "https://is1.mzstatic.com/1/128x128bb.png")},
                               {"2", reading("Two", "https://is1.mzstatic.com/2/128x128bb.png")}});
    server.on("GET", "is1.mzstatic.com", "/1/128x128bb.png",
              Answer::text(testing::pngImage(128, 128)));
    server.on("GET", "is1.mzstatic.com", "/2/128x128bb.png",
              Answer::text(testing::pngImage(128, 128)));

    // The first pass saves two faces but may fetch only one picture. The second finds no face
    // missing, hence 0, and fetches the picture that was left over.
    EXPECT_EQ(fill(1), (FaceFiller::Report{2, 1}));
    EXPECT_EQ(fill(FaceFiller::kWindowIconLimit), (FaceFiller::Report{0, 1}))
        << "the one still missing";
}

} // namespace
} // namespace tallisk
