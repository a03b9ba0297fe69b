/*
 * Tests a folder of app icons: how a store and an ID become a file name, which bytes may be saved,
 * and how missing icons are downloaded. The naming and saving tests use the cache alone. The
 * download tests send its requests through a transport that can make one host unreachable and
 * otherwise passes them to a loopback server. They then compare the number of icons reported as
 * written with the files present and the requests made.
 */
#include "Keeping/IconCache.h"

#include "StoreAccess/Transport/URLError.h"
#include "Support/FakeSleeper.h"
#include "Support/FetchRoad.h"
#include "Support/ImageSamples.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>
#include <iterator>
#include <ostream>

namespace tallisk {
namespace {

using testing::FakeSleeper;
using testing::FetchRoad;
using testing::LoopbackServer;
using testing::LoopbackTransport;
using testing::pngImage;
using testing::TemporaryFolder;
using Answer = LoopbackServer::Answer;

struct FileCase {
    const char* name;
    Store store;
    std::string storeID;
    std::string file;
};
void PrintTo(const FileCase& c, std::ostream* os)
{
    *os << c.name;
}

class IconFile : public ::testing::TestWithParam<FileCase> {};

// The ID comes from outside and ends up in a path, so these cases pin what is left of it. The
// expected name is relative to the cache's folder.
TEST_P(IconFile, isNamedByStoreCodeAndCleanedIDInsideTheFolder)
{
    const IconCache cache("/data/icons");
    EXPECT_EQ(cache.file(GetParam().store, GetParam().storeID),
              std::filesystem::path("/data/icons") / GetParam().file);
}

// Separators, spaces, accents and control characters are dropped, and dots go only at the start.
// For "../../etc/passwd" the leading dots have to be judged once the slashes are gone: taken off
// first, they would leave "..etcpasswd". An ID of nothing but dots leaves just the store's prefix.
INSTANTIATE_TEST_SUITE_P(
    Cases, IconFile,
    ::testing::Values(FileCase{"appStore", Store::appStore, "1234567890", "ios-1234567890"},
                      FileCase{"iPad", Store::iPad, "42", "ipad-42"},
                      FileCase{"mac", Store::mac, "42", "mac-42"},
                      FileCase{"googlePlay", Store::googlePlay, "com.example.App_2-x",
                               "android-com.example.App_2-x"},
                      FileCase{"spacesSlashesAccents", Store::googlePlay, "a b/é\\c\n:d",
                               "android-abcd"},
                      FileCase{"climbingOut", Store::appStore, "../../etc/passwd", "ios-etcpasswd"},
                      FileCase{"onlyDots", Store::appStore, "...", "ios-"},
                      FileCase{"leadingDotsOnly", Store::mac, "..a.b.", "mac-a.b."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(IconCache, savesOnlyImagesOfAtLeastSixteenPixelsEachWay)
{
    TemporaryFolder folder;
    // Neither folder level exists yet, so the first save has to create both.
    const IconCache cache(folder / "icons" / "nested");
    // Sixteen each way is the smallest size accepted.
    const auto icon = pngImage(16, 16);
    cache.save(icon, Store::appStore, "1");
    EXPECT_TRUE(cache.has(Store::appStore, "1"));
    EXPECT_EQ(testing::fileBytes(cache.file(Store::appStore, "1")), icon);

    // Refusals aim at the icon saved above, so that the checks after them can tell whether a bad
    // save touched it.
    const auto refuse = [&](const std::string& bytes) {
        EXPECT_THROW(cache.save(bytes, Store::appStore, "1"), IconCache::Failure);
    };
    refuse(pngImage(15, 15));
    // One side long enough doesn't make up for the other.
    refuse(pngImage(16, 15));
    refuse("<html>Not found</html>");
    refuse("");
    // A refused save leaves the icon there as it was, and nothing aside.
    EXPECT_EQ(testing::fileBytes(cache.file(Store::appStore, "1")), icon);
    // A single entry means that no temporary file was left beside the icon.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(cache.directory()),
                            std::filesystem::directory_iterator()),
              1);

    // File names carry no image type, so a WebP image takes the place of the PNG under the same
    // name.
    const auto replacement = testing::webpImage(64, 64);
    cache.save(replacement, Store::appStore, "1");
    cache.save(testing::jpegImage(20, 30), Store::googlePlay, "com.x");
    EXPECT_EQ(testing::fileBytes(cache.file(Store::appStore, "1")), replacement);
    EXPECT_TRUE(cache.has(Store::googlePlay, "com.x"));
    // The same ID under another store is another icon.
    EXPECT_FALSE(cache.has(Store::mac, "1"));
}

// Loopback answers for every host, except one host whose connections fail as if the network
// were gone.
class PartlyOffline final : public HTTPTransport {
public:
    // Keeps a reference, so the inner transport has to outlive this one.
    PartlyOffline(HTTPTransport& inner, std::string offlineHost)
        : m_inner(inner), m_offlineHost(std::move(offlineHost))
    {
    }
    HTTPResponse send(const HTTPRequest& request, std::stop_token stop) override
    {
        // Fails before the inner transport is reached, so these attempts are missing from the
        // server's record and are counted here instead.
        if (request.host() == m_offlineHost) {
            offlineSends += 1;
            throw URLError(URLError::Case::cannotConnectToHost);
        }
        return m_inner.send(request, stop);
    }
    // Atomic so that the count stays right if requests are sent from several threads.
    std::atomic<int> offlineSends = 0;

private:
    HTTPTransport& m_inner;
    std::string m_offlineHost;
};

class IconDownloads : public ::testing::Test {
protected:
    IconWanted wanted(Store store, std::string id, std::string url)
    {
        return IconWanted{store, std::move(id), std::move(url)};
    }

    // Sorted so that the expected list doesn't depend on the order in which different hosts are
    // served.
    std::vector<std::string> paths() const
    {
        std::vector<std::string> seen;
        for (const auto& request : server.requests())
            seen.push_back(request.host + request.path);
        std::sort(seen.begin(), seen.end());
        return seen;
    }

    // Declared in order of use: the cache needs the folder, the loopback needs the server, the
    // partly offline transport wraps the loopback, and the road is built on that.
    TemporaryFolder folder;
    IconCache cache{folder / "icons"};
    FakeSleeper sleeper;
    LoopbackServer server;
    LoopbackTransport loopback{server};
    PartlyOffline transport{loopback, "down.example"};
    // Only reached for the offline host: the network is gone.
    FetchRoad road{transport, sleeper, [](std::stop_token) { return false; }};
};

TEST_F(IconDownloads, fetchesEachMissingIconOnceAndCountsOnlyThoseWritten)
{
    server.on("GET", "a.example", "/1.png", Answer::text(pngImage(32, 32)));
    server.on("GET", "a.example", "/3.png", Answer::withStatus(404));
    server.on("GET", "a.example", "/4.png", Answer::text("<html>moved</html>"));
    server.on("GET", "a.example", "/5.png", Answer::text(testing::jpegImage(60, 60)));
    server.on("GET", "b.example", "/6.png", Answer::text(pngImage(100, 100)));
    // Saved beforehand and given no answer on the server, so a request for it would show in the
    // paths below.
    cache.save(pngImage(16, 16), Store::appStore, "7");

    // The second entry's ID loses its slash when cleaned and so names the first entry's file; the
    // first address in the list is the one used.
    const std::vector<IconWanted> list{
        wanted(Store::appStore, "1", "https://a.example/1.png"),
        wanted(Store::appStore, "/1", "https://a.example/1-again.png"), // the same file
        wanted(Store::appStore, "3", "https://a.example/3.png"),
        wanted(Store::appStore, "4", "https://a.example/4.png"),
        wanted(Store::googlePlay, "5", "https://a.example/5.png"),
        wanted(Store::appStore, "6", "https://b.example/6.png"),
        wanted(Store::appStore, "7", "https://a.example/7.png"), // already there
        wanted(Store::mac, "8", "http://a.example/8.png"),       // not https
    };
    // Icons 1, 5 and 6 are written. The 404 and the HTML page were asked for but give no file, so
    // they don't count.
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, 100), 3);
    // The failed addresses appear once too, so neither the 404 nor the bad image was tried again.
    EXPECT_EQ(paths(),
              (std::vector<std::string>{"a.example/1.png", "a.example/3.png", "a.example/4.png",
                                        "a.example/5.png", "b.example/6.png"}));
    for (const auto& request : server.requests())
        EXPECT_EQ(request.headers.at("user-agent"), IconCache::userAgent);
    EXPECT_TRUE(cache.has(Store::googlePlay, "5"));
    EXPECT_FALSE(cache.has(Store::appStore, "4"));
}

TEST_F(IconDownloads, theLimitCountsMissingIconsInListOrder)
{
    // Any host answers, so what holds the downloads back below is the limit and not a missing
    // icon.
    server.on("GET", "*", "/icon.png", Answer::text(pngImage(20, 20)));
    const std::vector<IconWanted> list{wanted(Store::appStore, "1", "https://a.example/icon.png"),
                                       wanted(Store::appStore, "2", "https://b.example/icon.png"),
                                       wanted(Store::appStore, "3", "https://c.example/icon.png")};
    // A limit of zero or less means no downloads at all, not an unlimited number.
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, 0), 0);
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, -5), 0);
    EXPECT_TRUE(server.requests().empty());

    // The three icons are on different hosts, yet the choice still follows the list: the first two
    // are taken and the third is left.
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, 2), 2);
    EXPECT_FALSE(cache.has(Store::appStore, "3"));
    // The first two are there now, so the limit reaches the third.
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, 1), 1);
    EXPECT_TRUE(cache.has(Store::appStore, "3"));
}

TEST_F(IconDownloads, anOfflineHostIsLeftWhileOtherHostsGoOn)
{
    server.on("GET", "a.example", "/1.png", Answer::text(pngImage(20, 20)));
    server.on("GET", "a.example", "/2.png", Answer::text(pngImage(20, 20)));
    // The two hosts alternate, so leaving the offline one mustn't end the walk through the list.
    const std::vector<IconWanted> list{
        wanted(Store::appStore, "d1", "https://down.example/1.png"),
        wanted(Store::appStore, "1", "https://a.example/1.png"),
        wanted(Store::appStore, "d2", "https://down.example/2.png"),
        wanted(Store::appStore, "2", "https://a.example/2.png"),
    };
    EXPECT_EQ(cache.fetchMissing(list, road.fetcher, 10), 2);
    // The first icon's two tries told the network was gone; the second was never asked for.
    EXPECT_EQ(transport.offlineSends, 2);
    // This icon comes after both entries of the offline host, which shows that the later failure
    // didn't hold it back.
    EXPECT_TRUE(cache.has(Store::appStore, "2"));
}

} // namespace
} // namespace tallisk
