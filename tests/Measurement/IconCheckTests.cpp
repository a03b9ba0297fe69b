/*
 * Checks how two icon addresses are judged by their pictures instead of their text. IconCheck
 * reduces a picture to a print, keeps the print in the database and compares prints, so a later
 * comparison can do without a download. The fixture serves pictures from a loopback server, while
 * keep and kept write and read prints directly. Tests look at the requests as well as the
 * verdicts, because which address is asked for, and how often, is part of the expected behaviour.
 */
#include "Measurement/IconCheck.h"

#include "Records/ListingHash.h"
#include "Storage/Statement.h"
#include "StoreAccess/StoreConstants.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/ImageSamples.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using Answer = LoopbackServer::Answer;
using Verdict = IconCheck::Verdict;

constexpr auto kHost = "is1-ssl.mzstatic.com";
const std::string kOld =
    "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/aa/old.png/128x128bb.png";
const std::string kNew =
    "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/bb/new.png/128x128bb.png";

std::string pathOf(const std::string& address)
{
    return address.substr(address.find('/', std::string("https://").size()));
}

using testing::jpegImage;
using testing::pngImage;

const std::string kRed = pngImage(32, 32, 0xDC1E1EFF);
const std::string kBlue = pngImage(32, 32, 0x1E1EDCFF);

// With 192 equal values, two such prints differ by the same amount at every position, which lets a
// test set the distance between them exactly.
IconPrint uniform(std::uint8_t value)
{
    return IconPrint{std::vector<std::uint8_t>(192, value)};
}

class IconChecking : public ::testing::Test {
protected:
    FakeSleeper sleeper;
    // Held by pointer so that a test can destroy the server midway and leave the transport with
    // nobody to answer.
    std::unique_ptr<LoopbackServer> server = std::make_unique<LoopbackServer>();
    LoopbackTransport transport{*server};
    // Read through the lambda below whenever the road asks, so a test can change it after the
    // fixture is built.
    bool online = true;
    testing::FetchRoad road{transport, sleeper, [this](std::stop_token) { return online; }};
    CircuitBreaker& breaker = road.breaker;
    TalliskDatabase db = TalliskDatabase::inMemory();
    IconCheck check{db, road.fetcher, [this] { return sleeper.now(); }};

    void serve(const std::string& address, Answer answer)
    {
        server->on("GET", kHost, pathOf(address), std::move(answer));
    }
    // Prints are filed under the identity derived from the address, not under the address itself.
    // That is how several sizes of one picture can share a print.
    void keep(const std::string& address, const IconPrint& print)
    {
        db.saveIconPrint(print, Store::appStore, ListingHash::identity(address), sleeper.now());
    }
    std::optional<IconPrint> kept(const std::string& address)
    {
        return db.iconPrint(Store::appStore, ListingHash::identity(address));
    }
};

TEST_F(IconChecking, downloadedPicturesAreComparedAndTheirPrintsKept)
{
    serve(kNew, Answer::text(kBlue));
    serve(kOld, Answer::text(kRed));
    // The verdict carries the bytes of the new picture because it was just downloaded. When the
    // print is already kept, as in the second comparison, there are no bytes to pass on.
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::Changed{kBlue}}));
    ASSERT_TRUE(kept(kNew));
    ASSERT_TRUE(kept(kOld));
    EXPECT_FALSE(kept(kNew)->looksLike(*kept(kOld)));
    // The new icon is read first.
    const auto requests = server->requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].path, pathOf(kNew));
    EXPECT_EQ(requests[0].headers.at("user-agent"), StoreConstants::safariUA);

    // Prints known: no further download.
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew),
              (Verdict{Verdict::Changed{std::nullopt}}));
    EXPECT_EQ(server->requests().size(), 2u);
}

TEST_F(IconChecking, aRetouchedPictureInAnotherFormatIsTheSame)
{
    // Format, size and shade all differ slightly from the old picture, and the prints must still
    // be close enough to count as the same.
    serve(kNew, Answer::text(jpegImage(64, 64, 0xF03228FF)));
    serve(kOld, Answer::text(kRed));
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::Same{}}));
}

TEST_F(IconChecking, anotherSizeOfTheSamePictureUsesTheKeptPrint)
{
    serve(kNew, Answer::text(kRed));
    ASSERT_TRUE(std::holds_alternative<IconCheck::Reading::Printed>(
        check.reading(Store::appStore, kNew).value));
    auto larger = kNew;
    // Replaces the last part of the path, which holds the size. The identity ignores that part, so
    // the print kept for 128x128bb.png is found for 512x512bb.png as well.
    larger.replace(larger.rfind('/'), std::string::npos, "/512x512bb.png");
    EXPECT_EQ(check.reading(Store::appStore, larger),
              (IconCheck::Reading{IconCheck::Reading::Printed{*kept(kNew), std::nullopt}}));
    EXPECT_EQ(server->requests().size(), 1u);
}

TEST_F(IconChecking, answersThatAreNoPictureAreNoImage)
{
    // Four ways to fail: a picture only 15 pixels wide, a page of text, a PNG cut off halfway and
    // a missing file.
    for (auto answer : {Answer::text(pngImage(15, 200)), Answer::text("<html>gone</html>"),
                        Answer::text(kRed.substr(0, kRed.size() / 2)), Answer::withStatus(404)}) {
        serve(kNew, answer);
        keep(kOld, uniform(0));
        EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::NoImage{}}));
        // Nothing is kept for a bad answer. Otherwise the next round would find a print and not
        // ask for the picture again.
        EXPECT_EQ(kept(kNew), std::nullopt);
    }
    // The old address was never asked for.
    for (const auto& request : server->requests())
        EXPECT_EQ(request.path, pathOf(kNew));
}

TEST_F(IconChecking, aNewIconThatCannotBeFetchedNowSaysNothing)
{
    keep(kOld, uniform(0));
    // With the host blocked, nothing can be said about the picture. The verdict is therefore
    // Unreadable and not NoImage, which is reserved for an answer that holds no picture.
    breaker.recordBlock(kHost);
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::Unreadable{}}));

    // The second half reaches the same verdict another way: the server is gone and the online
    // check says no.
    server.reset();
    online = false;
    sleeper.advance(std::chrono::hours(1));
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::Unreadable{}}));
    ASSERT_FALSE(transport.sent().empty());
    // The old icon's print was kept at the start, so only the new address needs a request.
    for (const auto& request : transport.sent())
        EXPECT_EQ(request.url, kNew);
}

TEST_F(IconChecking, aStoredTextThatIsNoPrintIsDownloadedAgainAndReplaced)
{
    // One character short, one too many, and the right length of 384 with letters that aren't
    // hexadecimal. A print of 192 bytes takes two digits per byte.
    for (const auto& text :
         {std::string(383, 'a'), std::string(385, 'a'), std::string(382, 'a') + "zz"}) {
        // Written in plain SQL because saveIconPrint takes a finished print, not text. OR REPLACE
        // is needed from the second round on, when the round before has left a good print under
        // the same identity.
        db.write([&](Connection& c) {
            Statement s{c, "INSERT OR REPLACE INTO icon_print (store, identity, print, read_at) "
                           "VALUES ('ios', ?, ?, '2026-03-01 10:00:00.000')"};
            s.bind(1, ListingHash::identity(kNew));
            s.bind(2, text);
            s.run();
        });
        serve(kNew, Answer::text(kRed));
        const auto reading = check.reading(Store::appStore, kNew);
        const auto* printed = std::get_if<IconCheck::Reading::Printed>(&reading.value);
        ASSERT_NE(printed, nullptr);
        // Having the picture's bytes shows that it was downloaded and the stored text was not
        // used.
        EXPECT_TRUE(printed->image.has_value());
        EXPECT_EQ(kept(kNew), printed->print);
    }
}

TEST_F(IconChecking, printsFromTheDatabaseThatDifferAreAChangeWithoutImage)
{
    keep(kOld, uniform(0));
    // Marks the boundary: a distance of 32 at every position is a change, while 31, tried next,
    // still counts as the same picture.
    keep(kNew, uniform(32));
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew),
              (Verdict{Verdict::Changed{std::nullopt}}));
    keep(kNew, uniform(31));
    EXPECT_EQ(check.compare(Store::appStore, kOld, kNew), (Verdict{Verdict::Same{}}));
    EXPECT_TRUE(server->requests().empty());
}

} // namespace
} // namespace tallisk
