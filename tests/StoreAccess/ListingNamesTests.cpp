/*
 * Checks how the name of a tracked app is read from its store page for a given market. Each test
 * sets up a page on a loopback server, asks through the fixture's fetcher, and compares the name
 * and the request sent. A page that cannot be read, a refusal and a missing network give nullopt,
 * not the name stored with the app.
 */
#include "StoreAccess/ListingNames.h"

#include "StoreAccess/AppStore/AppStoreProductPage.h"
#include "StoreAccess/ExpectParseError.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"
#include "StoreAccess/StoreHosts.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

using testing::LoopbackServer;
using Answer = LoopbackServer::Answer;

const TrackedApp kPlayApp{1, Store::googlePlay, "com.example.puddle", "Puddle", true, {}};
const TrackedApp kMacApp{2, Store::mac, "1234567890", "Puddle", true, {}};

class LocalisedNames : public ::testing::Test {
protected:
    // Held by pointer so that a test can shut the server down with reset. It must stand above
    // transport, which is built from it.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    testing::LoopbackTransport transport{*server};
    testing::FakeSleeper sleeper;
    bool online = true;
    // The probe reads online when it is called, so a test can still change the flag after the
    // fixture is built.
    testing::FetchRoad road{transport, sleeper, [this](std::stop_token) { return online; }};

    std::optional<std::string> name(const TrackedApp& app, const Market& market)
    {
        return ListingNames::localized(app, market, road.fetcher);
    }
};

TEST_F(LocalisedNames, readsThePlayDetailsPageInTheMarketsLanguageAndCountry)
{
    const auto page = storeFixture("play-details.html");
    server->on("GET", std::string(StoreHosts::kGooglePlayWeb), "/store/apps/details",
               Answer::text(page));

    // The this-> is needed: in its own initialiser, name already means the new variable, not the
    // fixture's method.
    const auto name = this->name(kPlayApp, Market::googlePlay("br", "pt-br"));

    // The expected name comes from the page parser, so this test checks the fetching and leaves
    // the parsing to others.
    EXPECT_EQ(name, PlayDetails::parse(page).fields.at(ListingField::name));
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].target,
              "/store/apps/details?id=com.example.puddle&hl=pt-BR&gl=BR");
}

TEST_F(LocalisedNames, readsAMacAppFromTheProductPageOfTheMarketsCountry)
{
    const auto page = storeFixture("product-page.html");
    server->on("GET", std::string(StoreHosts::kAppStoreWeb), "/fr/app/id1234567890",
               Answer::text(page));

    const auto name = this->name(kMacApp, Market::on(Store::mac, "fr", "fr"));

    EXPECT_EQ(name, AppStoreProductPage::parse(page).name);
    ASSERT_EQ(server->requests().size(), 1u);
}

TEST_F(LocalisedNames, anUnreadablePageGivesNoName)
{
    server->on("GET", "*", "/store/apps/details",
               Answer::text("<html><body>nothing here</body></html>"));
    EXPECT_EQ(name(kPlayApp, Market::googlePlay("us", "en")), std::nullopt);
}

TEST_F(LocalisedNames, aRefusedHostGivesNoName)
{
    server->on("GET", "*", "/store/apps/details", Answer::withStatus(404));
    EXPECT_EQ(name(kPlayApp, Market::googlePlay("us", "en")), std::nullopt);
}

TEST_F(LocalisedNames, offlineGivesNoName)
{
    server.reset();
    online = false;
    EXPECT_EQ(name(kPlayApp, Market::googlePlay("us", "en")), std::nullopt);
}

} // namespace
} // namespace tallisk
