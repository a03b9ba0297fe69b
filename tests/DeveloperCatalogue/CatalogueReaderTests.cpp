#include "DeveloperCatalogue/CatalogueReader.h"

#include "StoreAccess/StoreHosts.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/Fixtures.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace tallisk {
namespace {

using testing::LoopbackServer;
using Answer = LoopbackServer::Answer;

const std::string kLookupHost(StoreHosts::kITunesLookup);
const std::string kPlayHost(StoreHosts::kGooglePlayWeb);
const std::string kReportingHost(StoreHosts::kPlayDeveloperReporting);

std::string lookupRecord(const std::string& id, const std::string& name)
{
    return R"({"wrapperType":"software","kind":"software","trackId":)" + id + R"(,"trackName":")" +
           name + R"(","artistId":1111111111,"artistName":"Puddle Labs"})";
}

std::string lookupAnswer(const std::vector<std::string>& records)
{
    std::string body = R"({"resultCount":)" + std::to_string(records.size()) + R"(,"results":[)";
    for (std::size_t i = 0; i < records.size(); ++i)
        body += (i ? "," : "") + records[i];
    return body + "]}";
}

// A Google Play developer page linking `count` apps.
std::string developerPage(int count)
{
    std::string page = "<html><body>";
    for (int i = 1; i <= count; ++i)
        page += R"(<a href="/store/apps/details?id=com.puddle.app)" + std::to_string(i) +
                R"("><span>App )" + std::to_string(i) + "</span></a>";
    return page + "</body></html>";
}

std::vector<std::string> ids(const CatalogueList& list)
{
    std::vector<std::string> out;
    for (const auto& app : list.apps)
        out.push_back(app.storeID);
    return out;
}

class ReadingTheCatalogue : public ::testing::Test {
protected:
    LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FakeSleeper sleeper;
    testing::FetchRoad road{transport, sleeper};
    std::vector<CatalogueReader::AppleAccount> appleAccounts;
    std::optional<std::string> playToken;
    std::vector<std::string> tokenScopes;

    std::vector<CatalogueList> read(const std::vector<TrackedApp>& yourApps,
                                    std::string_view country = "fr")
    {
        const CatalogueReader reader{road.fetcher, transport, [this] { return appleAccounts; },
                                     [this](std::string_view scope) {
                                         tokenScopes.emplace_back(scope);
                                         return playToken;
                                     }};
        return reader.read(yourApps, country, "en");
    }

    std::vector<std::string> targets(const std::string& host) const
    {
        std::vector<std::string> out;
        for (const auto& request : server.requests())
            if (request.host == host) out.push_back(request.target);
        return out;
    }
};

const TrackedApp kAppleApp{1, Store::appStore, "1234567890", "Puddle", true, {}};
const TrackedApp kPlayApp{2, Store::googlePlay, "com.puddle.diary", "Puddle", true, {}};
const TrackedApp kDraftApple{3, Store::appStore, "draft-1", "Plan", true, {}};
const TrackedApp kDraftPlay{4, Store::googlePlay, "draft-2", "Plan", true, {}};

TEST_F(ReadingTheCatalogue, withoutAccountsOrReleasedAppsFindsNothingAndAsksNoStore)
{
    EXPECT_TRUE(read({kDraftApple, kDraftPlay}).empty());
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(ReadingTheCatalogue, mergesTheKeysAppsAndLooksThemUpInTheUSThenTheStoreCountry)
{
    appleAccounts = {
        [] {
            return std::vector<SeenApp>{{"11", "App 10"}, {"12", "app 2"}};
        },
        []() -> std::vector<SeenApp> { throw std::runtime_error("key refused"); },
        [] {
            return std::vector<SeenApp>{{"12", "Second key's name"}, {"13", "App 1"}};
        },
    };
    server.on("GET", kLookupHost, "/lookup?id=11,12,13&country=us&entity=software",
              Answer::text(lookupAnswer({lookupRecord("11", "Store name")})));
    server.on("GET", kLookupHost, "/lookup?id=12,13&country=fr&entity=software",
              Answer::text(lookupAnswer({lookupRecord("12", "French store name")})));

    const auto lists = read({kAppleApp});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].store, Store::appStore);
    EXPECT_EQ(lists[0].source, CatalogueList::Source{CatalogueList::Account{}});
    const std::vector<CatalogueApp> expected{
        {Store::appStore, "13", "App 1", std::nullopt, true},
        {Store::appStore, "12", "app 2", std::nullopt, false},
        {Store::appStore, "11", "App 10", std::nullopt, false},
    };
    EXPECT_EQ(lists[0].apps, expected);
    EXPECT_EQ(targets(kLookupHost).size(), 2u);
}

TEST_F(ReadingTheCatalogue, looksUpAtMost150IdsAtATimeAndTheUSOnceForAUSStore)
{
    std::vector<SeenApp> seen;
    for (int i = 1; i <= 151; ++i)
        seen.push_back({std::to_string(i), "App " + std::to_string(i)});
    appleAccounts = {[seen] { return seen; }};
    server.on("GET", kLookupHost, "/lookup", Answer::text(lookupAnswer({})));

    const auto lists = read({}, "US");

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].apps.size(), 151u);
    const auto lookups = targets(kLookupHost);
    ASSERT_EQ(lookups.size(), 2u);
    EXPECT_TRUE(lookups[0].find(",150&country=us") != std::string::npos) << lookups[0];
    EXPECT_TRUE(lookups[1].starts_with("/lookup?id=151&country=us")) << lookups[1];
}

TEST_F(ReadingTheCatalogue, withoutKeysReadsTheDeveloperListingOfTheFirstReleasedApp)
{
    server.on("GET", kLookupHost, "/lookup?id=1234567890&country=fr&entity=software",
              Answer::text(lookupAnswer({lookupRecord("1234567890", "Puddle")})));
    server.on("GET", kLookupHost, "/lookup?id=1111111111&entity=software&limit=200&country=fr",
              Answer::fixture("DeveloperCatalogue/developer-lookup.json"));

    const auto lists = read({kDraftApple, kAppleApp, kPlayApp});

    ASSERT_GE(lists.size(), 1u);
    EXPECT_EQ(lists[0].source,
              CatalogueList::Source{(CatalogueList::DeveloperPage{"Puddle Labs", true})});
    EXPECT_EQ(ids(lists[0]), (std::vector<std::string>{"3456789012", "1234567890", "2345678901"}));
}

TEST_F(ReadingTheCatalogue, aDeveloperListingOfTheLookupsLimitIsNotComplete)
{
    std::vector<std::string> records;
    for (int i = 1; i <= 200; ++i)
        records.push_back(lookupRecord(std::to_string(i), "App"));
    server.on("GET", kLookupHost, "/lookup?id=1234567890&country=fr&entity=software",
              Answer::text(lookupAnswer({lookupRecord("1234567890", "Puddle")})));
    server.on("GET", kLookupHost, "/lookup?id=1111111111&entity=software&limit=200&country=fr",
              Answer::text(lookupAnswer(records)));

    const auto lists = read({kAppleApp});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].source,
              CatalogueList::Source{(CatalogueList::DeveloperPage{"Puddle Labs", false})});
}

TEST_F(ReadingTheCatalogue, readsEveryReportingPageOnceAndAsksForTheReportingScope)
{
    playToken = "bearer-1";
    std::vector<Answer> pages;
    for (int i = 0; i < 25; ++i)
        pages.push_back(Answer::text(
            R"({"apps":[{"packageName":"com.puddle.p)" + std::to_string(i) +
            R"(","displayName":"P"},{"packageName":"com.puddle.same","displayName":"Same"}],
               "nextPageToken":"t)" +
            std::to_string(i + 1) + R"("})"));
    server.on("GET", kReportingHost, "/v1beta1/apps:search", pages);

    const auto lists = read({});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].store, Store::googlePlay);
    EXPECT_EQ(lists[0].source, CatalogueList::Source{CatalogueList::Account{}});
    EXPECT_EQ(lists[0].apps.size(), 21u); // 20 pages, the shared app once
    EXPECT_EQ(targets(kReportingHost).size(), 20u);
    EXPECT_EQ(server.requests()[1].target, "/v1beta1/apps:search?pageSize=1000&pageToken=t1");
    EXPECT_EQ(server.requests()[0].headers.at("authorization"), "Bearer bearer-1");
    EXPECT_EQ(tokenScopes,
              std::vector<std::string>{"https://www.googleapis.com/auth/playdeveloperreporting"});
}

TEST_F(ReadingTheCatalogue, aFailedReportingPageDropsTheAccountForTheDeveloperPage)
{
    playToken = "bearer-1";
    server.on("GET", kReportingHost, "/v1beta1/apps:search",
              {Answer::text(R"({"apps":[{"packageName":"com.puddle.a"}],"nextPageToken":"t"})"),
               Answer::withStatus(500)});
    server.on("GET", kPlayHost, "/store/apps/details",
              Answer::fixture("DeveloperCatalogue/play-details-developer.html"));
    server.on("GET", kPlayHost, "/store/apps/developer", Answer::text(developerPage(19)));

    const auto lists = read({kDraftPlay, kPlayApp});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].source,
              CatalogueList::Source{(CatalogueList::DeveloperPage{"Puddle & Rain Labs", true})});
    EXPECT_EQ(lists[0].apps.size(), 19u);
    EXPECT_EQ(targets(kPlayHost)[0], "/store/apps/details?id=com.puddle.diary&hl=en&gl=FR");
    EXPECT_EQ(targets(kPlayHost)[1], "/store/apps/developer?id=Puddle+%26+Rain+Labs&hl=en&gl=FR");
}

TEST_F(ReadingTheCatalogue, aFullDeveloperPageIsNotComplete)
{
    server.on("GET", kPlayHost, "/store/apps/details",
              Answer::fixture("DeveloperCatalogue/play-details-developer.html"));
    server.on("GET", kPlayHost, "/store/apps/developer", Answer::text(developerPage(20)));

    const auto lists = read({kPlayApp});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].source,
              CatalogueList::Source{(CatalogueList::DeveloperPage{"Puddle & Rain Labs", false})});
}

TEST_F(ReadingTheCatalogue, aNamelessNumericDeveloperIsReadFromItsShowcaseAndNeverComplete)
{
    server.on("GET", kPlayHost, "/store/apps/details",
              Answer::text(R"(<a href="/store/apps/dev?id=42"></a>)"));
    server.on("GET", kPlayHost, "/store/apps/dev", Answer::text(developerPage(3)));

    const auto lists = read({kPlayApp});

    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].source, CatalogueList::Source{(CatalogueList::DeveloperPage{"", false})});
    EXPECT_EQ(targets(kPlayHost).size(), 2u);
}

TEST_F(ReadingTheCatalogue, aDetailsPageWithoutDeveloperLinkEndsThePlayRoad)
{
    const TrackedApp laterApp{5, Store::googlePlay, "com.puddle.other", "Other", true, {}};
    server.on("GET", kPlayHost, "/store/apps/details", Answer::text("<html></html>"));

    EXPECT_TRUE(read({kPlayApp, laterApp}).empty());
    EXPECT_EQ(targets(kPlayHost).size(), 1u);
}

} // namespace
} // namespace tallisk
