/*
 * Checks the counting of keywords in a store description and the read that fetches a Google Play
 * page to fill those counts into a pack. The counting tests call `count` and `apply` directly. The
 * fixture tests send real requests through the fetcher to a loopback server with prepared answers.
 * There the number of requests received proves what was sent, and comparing whole packs proves
 * that a failed read changes nothing.
 */
#include "Proposals/LongDescription.h"

#include "Proposals/ProposalKit.h"
#include "ReadModels/ReadModelSeeds.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

using testing::factWord;
using Answer = testing::LoopbackServer::Answer;

TEST(LongDescription, countsWholeWordRunsOrUnspacedSubstringsCaseAndAccentsAside)
{
    // Runs may overlap: "a a" starts at the first and at the second word of "a a a", so it counts
    // 2. The space in "写真 編集" is dropped to match text written without spaces, while "edit" needs
    // a whole word and finds none in "editor edits". A keyword of punctuation alone counts 0 even
    // where the text repeats it.
    const struct {
        const char* word;
        const char* text;
        std::int64_t count;
    } cases[] = {
        {"photo editor", "Photo editor, the best PHOTO-EDITOR", 2},
        {"a a", "a a a", 2},
        {"café", "Cafe au lait", 1},
        {"Éditeur", "editeur, EDITEUR", 2},
        {"写真 編集", "写真編集アプリ。写真編集", 2},
        {"edit", "editor edits", 0},
        {"!!!", "!!! !!!", 0},
        {"photo editor", "photo", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LongDescription::count(c.word, c.text), c.count) << c.word << " in " << c.text;
}

TEST(LongDescription, anEmptyDescriptionStillCounts)
{
    FactsPack pack = testing::acmePack();
    // An empty text is counted like another: the length and each word's count come out as 0.
    LongDescription::apply("", pack);
    EXPECT_EQ(pack.descriptionLength, 0);
    for (const FactWord& word : pack.words)
        EXPECT_EQ(word.inDescription, 0);
}

class LongDescriptionRead : public ::testing::Test {
protected:
    // Declaration order matters: the transport refers to the server and the road to the transport
    // and sleeper, so each must be built after what it uses and destroyed before it.
    testing::LoopbackServer server;
    testing::LoopbackTransport transport{server};
    testing::FakeSleeper sleeper;
    testing::FetchRoad road{transport, sleeper};
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp("com.acme.photo", Store::googlePlay);

    FactsPack playPack()
    {
        FactsPack pack = testing::acmePack();
        pack.store = Store::googlePlay;
        pack.country = "br";
        pack.locale = "pt-BR";
        pack.words = {factWord(1, "weather"), factWord(2, "weather diary"), factWord(3, "photo")};
        return pack;
    }

    void read(FactsPack& pack, const TrackedApp& which)
    {
        LongDescription::read(pack, which, seeds.database, road.fetcher);
    }
};

TEST_F(LongDescriptionRead, readsThePageInTheTrackedLanguageAndCountsEveryWord)
{
    seeds.trackIn(app, "clima", Market::googlePlay("br", "pt-br"), Day{2026, 3, 1});
    // The market was tracked as "br" and "pt-br", yet the address needs `hl=pt-BR` and `gl=BR`.
    // Had the pack's pt-PT been used, the request would not match this route.
    server.on("GET", "*", "/store/apps/details?id=com.acme.photo&hl=pt-BR&gl=BR",
              Answer::fixture("StoreAccess/play-details.html"));
    FactsPack pack = playPack();
    // The tracking's search language wins over the listing's locale.
    pack.locale = "pt-PT";
    read(pack, app);
    EXPECT_EQ(pack.descriptionLength, 61);
    EXPECT_EQ(pack.words[0].inDescription, 1);
    EXPECT_EQ(pack.words[1].inDescription, 0);
    EXPECT_EQ(pack.words[2].inDescription, 0);
    // One page serves all three words.
    EXPECT_EQ(server.requests().size(), 1U);
}

TEST_F(LongDescriptionRead, withoutATrackingThereTheLocaleIsAsked)
{
    server.on("GET", "*", "/store/apps/details?id=com.acme.photo&hl=pt-BR&gl=BR",
              Answer::fixture("StoreAccess/play-details.html"));
    FactsPack pack = playPack();
    read(pack, app);
    EXPECT_EQ(pack.descriptionLength, 61);
}

TEST_F(LongDescriptionRead, leavesThePackAsItWasWhenNothingCanBeRead)
{
    const FactsPack untouched = playPack();
    server.on("GET", "*", "/store/apps/details", Answer::withStatus(404));
    FactsPack pack = untouched;
    read(pack, app);
    EXPECT_EQ(pack, untouched);
    // A 404 is final: the read does not ask again.
    EXPECT_EQ(server.requests().size(), 1U);

    server.on("GET", "*", "/store/apps/details", Answer::text("<html>no data</html>"));
    read(pack, app);
    EXPECT_EQ(pack, untouched);

    // Nothing is sent for another store, nor for a package of a form the store never gives.
    FactsPack appStore = testing::acmePack();
    // `app` is still the Google Play app here, so it is the pack's store that stops the read.
    const FactsPack appStoreBefore = appStore;
    read(appStore, app);
    EXPECT_EQ(appStore, appStoreBefore);
    TrackedApp odd = app;
    // Put into the address as it stands, this id would add a second `hl` parameter.
    odd.storeID = "com.acme&hl=xx/../photo";
    read(pack, odd);
    EXPECT_EQ(pack, untouched);
    // The two requests are the 404 and the page without data; the last two reads added none.
    EXPECT_EQ(server.requests().size(), 2U);
}

} // namespace
} // namespace tallisk
