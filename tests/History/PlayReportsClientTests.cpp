/*
 * Runs the import of monthly Play traffic reports against a fake token endpoint, a fake storage
 * bucket and an in-memory database. An import gets a token, lists the objects under the app's
 * prefix, downloads the reports whose name and generation are not yet marked as read, and stores
 * their rows. The fixture keeps the fake and the database across imports, so a test can run
 * several and watch what is fetched again. The tests of bucket addresses and report names call
 * plain functions and need no server.
 */
#include "History/PlayReportsClient.h"
#include "Records/PlayListing.h"

#include "Storage/TalliskDatabase.h"
#include "Support/FakePlay.h"
#include "Support/Fixtures.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakePlay;
using testing::jsonString;
using PlayFailure = PlayImport::Failure;

constexpr const char* kPlayBucket = "pubsite_prod_rev_01234";
constexpr const char* kPlayPackage = "com.example.tally";
// The slashes of the prefix are escaped because it is a query value. The fields parameter limits
// the answer to the name and generation of an object and the token of the next page.
const std::string kPlayListTarget =
    "/storage/v1/b/pubsite_prod_rev_01234/o?prefix="
    "stats%2Fstore_performance%2Fstore_performance_com.example.tally_"
    "&fields=items(name,generation),nextPageToken";

std::string playReportName(const std::string& month, const std::string& package = kPlayPackage)
{
    return "stats/store_performance/store_performance_" + package + "_" + month +
           "_traffic_source.csv";
}

std::string playDownloadTarget(const std::string& name)
{
    // An object name is a single path segment, so its slashes must become %2F or the server would
    // see a different path. No other character is escaped: report names here hold letters, digits,
    // dots and underscores besides.
    std::string encoded;
    for (const char c : name)
        encoded += c == '/' ? std::string("%2F") : std::string(1, c);
    return "/storage/v1/b/pubsite_prod_rev_01234/o/" + encoded + "?alt=media";
}

// One object of a listing as Cloud Storage answers it with the "fields" asked for.
std::string playObject(const std::string& name, const std::string& generation)
{
    // The generation is written as a JSON string, since Cloud Storage sends its 64-bit numbers
    // that way.
    return "{\"name\":" + jsonString(name) + ",\"generation\":" + jsonString(generation) + "}";
}

std::string playListing(const std::vector<std::string>& objects,
                        std::optional<std::string> next = std::nullopt)
{
    // A comma goes before an object only when something is already there, so an empty list still
    // gives valid JSON. Without a next token the key is left out, which marks the last page.
    std::string items;
    for (const auto& object : objects)
        items += (items.empty() ? "" : ",") + object;
    std::string body = "{\"items\":[" + items + "]";
    if (next) body += ",\"nextPageToken\":" + jsonString(*next);
    return body + "}";
}

// April in UTF-8, as newer reports are written.
const std::string kPlayApril =
    "Date,Package Name,Traffic Source,Search Term,UTM Source,UTM Campaign,"
    "Store Listing Acquisitions,Store Listing Visitors,Store Listing Conversion Rate\n"
    "2024-04-01,com.example.tally,Google Play search,Other,,,3,14,0.2143\n";

Answer playFile(std::string bytes)
{
    Answer answer = Answer::text(std::move(bytes));
    answer.contentType = "text/csv";
    return answer;
}

class PlayBucket : public ::testing::Test {
protected:
    FakePlay play;
    TalliskDatabase db = TalliskDatabase::inMemory();
    // Must come after db, because its initialiser stores the app there and takes the id from the
    // stored copy.
    std::int64_t appID = *db.upsert(TrackedApp{std::nullopt, Store::googlePlay, kPlayPackage,
                                               "Tally Counter", true, std::nullopt})
                              .id;

    PlayImport runImport()
    {
        // A new client for each run holds nothing from the one before, so what a second import
        // knows it has from the database. The client shares the fake's clock.
        return PlayReportsClient(FakePlay::account(), play.transport,
                                 [this] { return play.sleeper.now(); })
            .importListingTraffic(kPlayPackage, kPlayBucket, appID, db);
    }

    // Collects the downloads of all runs so far, not just the last one, so the counts in tests
    // with several imports add up.
    std::vector<std::string> downloads() const
    {
        std::vector<std::string> targets;
        for (const auto& request : play.server.requests())
            if (request.target.ends_with("?alt=media")) targets.push_back(request.target);
        return targets;
    }
};

// Of the four objects listed, the first alone is a report of this app: the others have a longer
// package name, another breakdown and a month of four digits. That leaves three requests in all:
// token, listing and one download.
TEST_F(PlayBucket, readsOnlyThisAppsMonthlyTrafficReportsAfterTheTokenAndTheListing)
{
    ASSERT_EQ(PlayReportsBucket::parse("gs://pubsite_prod_rev_01234"), kPlayBucket);
    play.onStorage(
        "GET", kPlayListTarget,
        {FakePlay::json(playListing(
            {playObject(playReportName("202403"), "1711929600123456"),
             // A package whose name extends this one's shares the prefix.
             playObject(playReportName("202403", "com.example.tally_pro"), "1711929600000001"),
             playObject("stats/store_performance/store_performance_com.example.tally_202403_"
                        "country.csv",
                        "1711929600000002"),
             playObject(playReportName("2403"), "1711929600000003")}))});
    play.onStorage("GET", playDownloadTarget(playReportName("202403")),
                   {playFile(testing::fixtureBytes("History/play-store-performance-202403.csv"))});

    EXPECT_EQ(runImport(), PlayImport::imported(1, Day{2024, 3, 2}, false));

    const auto requests = play.server.requests();
    ASSERT_EQ(requests.size(), 3u);
    EXPECT_EQ(requests[0].method + " " + requests[0].host + requests[0].path,
              "POST oauth2.googleapis.com/token");
    EXPECT_EQ(requests[1].target, kPlayListTarget);
    EXPECT_EQ(requests[2].target, playDownloadTarget(playReportName("202403")));
    // Starts after the token request, which is the one that obtains the bearer token. The later
    // requests are GETs without a body, so they must not name a content type.
    for (std::size_t index = 1; index < requests.size(); ++index) {
        EXPECT_EQ(requests[index].headers.at("authorization"),
                  std::string("Bearer ") + FakePlay::token);
        EXPECT_EQ(requests[index].headers.count("content-type"), 0u);
    }
    // The mark joins the object name, a # and the generation. A report that is written again gets
    // a new generation and with it a key not yet marked.
    EXPECT_TRUE(
        db.wasRead("play-store-performance", playReportName("202403") + "#1711929600123456"));
    // The fixture's seven listing rows fall on two days, and two entries are read back.
    EXPECT_EQ(db.playListing(appID).size(), 2u);
}

TEST_F(PlayBucket, readsAReportAgainOnlyWhenItsGenerationChanges)
{
    // One answer for each of three imports. The second repeats the first, and the third changes
    // the generation of April from 7 to 8. April is listed before March to show that the download
    // order does not follow the listing.
    play.onStorage("GET", kPlayListTarget,
                   {FakePlay::json(playListing({playObject(playReportName("202404"), "7"),
                                                playObject(playReportName("202403"), "5")})),
                    FakePlay::json(playListing({playObject(playReportName("202404"), "7"),
                                                playObject(playReportName("202403"), "5")})),
                    FakePlay::json(playListing({playObject(playReportName("202404"), "8"),
                                                playObject(playReportName("202403"), "5")}))});
    play.onStorage("GET", playDownloadTarget(playReportName("202403")),
                   {playFile(testing::fixtureBytes("History/play-store-performance-202403.csv"))});
    play.onStorage("GET", playDownloadTarget(playReportName("202404")), {playFile(kPlayApril)});

    EXPECT_EQ(runImport(), PlayImport::imported(2, Day{2024, 4, 1}, false));
    // The oldest month first.
    EXPECT_EQ(downloads(),
              (std::vector<std::string>{playDownloadTarget(playReportName("202403")),
                                        playDownloadTarget(playReportName("202404"))}));
    // Nothing is downloaded in this run, so the latest day has to come from the rows stored
    // earlier.
    EXPECT_EQ(runImport(), PlayImport::imported(0, Day{2024, 4, 1}, false));
    EXPECT_EQ(downloads().size(), 2u);
    EXPECT_EQ(runImport(), PlayImport::imported(1, Day{2024, 4, 1}, false));
    EXPECT_EQ(downloads().back(), playDownloadTarget(playReportName("202404")));
}

// One bad report does not stop the others: February lacks the visitors column, March is gone, and
// April is still read and marked. The result is the failure met first, in order of month.
TEST_F(PlayBucket, failedReportsAreNotedAndAloneReadAgainNextTime)
{
    play.onStorage("GET", kPlayListTarget,
                   {FakePlay::json(playListing({playObject(playReportName("202402"), "1"),
                                                playObject(playReportName("202403"), "2"),
                                                playObject(playReportName("202404"), "3")}))});
    play.onStorage("GET", playDownloadTarget(playReportName("202402")),
                   {playFile("Date,Package Name\n2024-02-01,com.example.tally\n")});
    play.onStorage("GET", playDownloadTarget(playReportName("202403")),
                   {FakePlay::error(404, "No such object.", "NOT_FOUND")});
    play.onStorage("GET", playDownloadTarget(playReportName("202404")), {playFile(kPlayApril)});

    EXPECT_EQ(runImport(), PlayImport::failed(PlayFailure::damagedFile()));
    EXPECT_TRUE(db.wasRead("play-store-performance", playReportName("202404") + "#3"));
    EXPECT_EQ(downloads().size(), 3u);

    // February can now be read, so the failure reported is the one of March. April is not fetched
    // again, which makes 3 + 2 = 5 downloads. A 404 on a download keeps its number, whereas on the
    // listing it means that the bucket is not found.
    play.onStorage("GET", playDownloadTarget(playReportName("202402")), {playFile(kPlayApril)});
    EXPECT_EQ(runImport(), PlayImport::failed(PlayFailure::server(404)));
    EXPECT_EQ(downloads().size(), 5u);
}

struct PlayListingErrorCase {
    const char* name;
    // Empty leaves the fake's usual token answer in place, so that the case reaches the listing.
    std::optional<int> tokenStatus;
    int listingStatus;
    PlayFailure expected;
};

// WithParamInterface adds the parameter alone. TestWithParam would bring in a second
// ::testing::Test next to the one PlayBucket already has.
class PlayListingErrors : public PlayBucket,
                          public ::testing::WithParamInterface<PlayListingErrorCase> {};

TEST_P(PlayListingErrors, aRefusedTokenOrListingEndsTheImportBeforeAnyDownload)
{
    if (GetParam().tokenStatus)
        play.tokenAnswer(FakePlay::json(R"({"error":"invalid_grant"})", *GetParam().tokenStatus));
    play.onStorage("GET", kPlayListTarget,
                   {FakePlay::error(GetParam().listingStatus, "Refused.", "REFUSED")});
    EXPECT_EQ(runImport(), PlayImport::failed(GetParam().expected));
    EXPECT_TRUE(downloads().empty());
}

// At the token endpoint both 400 and 401 mean bad credentials. On the listing 401 means the same,
// 403 a missing permission and 404 a missing bucket. Other statuses keep their number, as 503 does
// in server(503). The 200 of the token cases is not reached.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayListingErrors,
    ::testing::Values(
        PlayListingErrorCase{"tokenRefused", 401, 200, PlayFailure::badCredentials()},
        PlayListingErrorCase{"tokenBadRequest", 400, 200, PlayFailure::badCredentials()},
        PlayListingErrorCase{"tokenServer", 500, 200, PlayFailure::server(500)},
        PlayListingErrorCase{"listingUnauthorized", std::nullopt, 401,
                             PlayFailure::badCredentials()},
        PlayListingErrorCase{"listingForbidden", std::nullopt, 403,
                             PlayFailure::permissionMissing()},
        PlayListingErrorCase{"bucketMissing", std::nullopt, 404, PlayFailure::bucketNotFound()},
        PlayListingErrorCase{"listingServer", std::nullopt, 503, PlayFailure::server(503)}),
    [](const auto& info) { return std::string(info.param.name); });

// The page token goes into a query, so its slash becomes %2F and its plus sign %2B. The second
// page has no items key and counts as an empty page, not as a damaged answer.
TEST_F(PlayBucket, followsPageTokensButNeverTheSamePageTwice)
{
    play.onStorage(
        "GET", kPlayListTarget,
        {FakePlay::json(playListing({playObject(playReportName("202403"), "2")}, "CgRh/b+c"))});
    play.onStorage("GET", kPlayListTarget + "&pageToken=CgRh%2Fb%2Bc",
                   {FakePlay::json(R"({"kind":"storage#objects"})")});
    play.onStorage("GET", playDownloadTarget(playReportName("202403")),
                   {playFile(testing::fixtureBytes("History/play-store-performance-202403.csv"))});
    EXPECT_EQ(runImport(), PlayImport::imported(1, Day{2024, 3, 2}, false));

    // Now the second page names itself as the next one. The import must notice the repeated token
    // and fail, or it would ask for the same page without end.
    play.onStorage("GET", kPlayListTarget + "&pageToken=CgRh%2Fb%2Bc",
                   {FakePlay::json(playListing({}, "CgRh/b+c"))});
    EXPECT_EQ(runImport(), PlayImport::failed(PlayFailure::unreadable()));
}

// An answer without items means that no report exists yet. This is kept apart from an import of 0
// reports, which is the result when reports exist but were read before.
TEST_F(PlayBucket, aBucketWithoutReportsOfTheAppHasNothingYet)
{
    play.onStorage("GET", kPlayListTarget, {FakePlay::json("{}")});
    EXPECT_EQ(runImport(), PlayImport::nothingYet());
}

struct PlayBucketCase {
    const char* name;
    const char* text;
    std::optional<std::string> expected;
};

class PlayBucketAddress : public ::testing::TestWithParam<PlayBucketCase> {};

TEST_P(PlayBucketAddress, takesTheBucketNameOfAnAddressOrABareName)
{
    EXPECT_EQ(PlayReportsBucket::parse(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlayBucketAddress,
    ::testing::Values(PlayBucketCase{"addressWithPath", "  gs://pubsite_prod_rev_01234/stats/\n",
                                     "pubsite_prod_rev_01234"},
                      PlayBucketCase{"bareName", "pubsite_prod_rev_01234",
                                     "pubsite_prod_rev_01234"},
                      PlayBucketCase{"nothingAfterPrefix", "gs://pubsite_prod_", std::nullopt},
                      PlayBucketCase{"capital", "gs://Pubsite_prod_rev_01234", std::nullopt},
                      PlayBucketCase{"capitalScheme", "GS://pubsite_prod_rev_01234", std::nullopt},
                      PlayBucketCase{"otherBucket", "gs://my-reports", std::nullopt},
                      PlayBucketCase{"empty", "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlayNameCase {
    const char* name;
    std::string object;
    bool isReport;
    std::optional<std::string> month;
};

class PlayReportNames : public ::testing::TestWithParam<PlayNameCase> {};

// The two functions look at different things. isReport compares the package, while month reads the
// digits before the fixed ending whatever the package is: the tally_pro report is not this app's,
// yet its month is 2024-03.
TEST_P(PlayReportNames, selectsExactlyTheAppsMonthlyTrafficReports)
{
    EXPECT_EQ(PlayReportsClient::isReport(GetParam().object, kPlayPackage), GetParam().isReport);
    EXPECT_EQ(PlayReportsClient::month(GetParam().object), GetParam().month);
}

// The month must have six digits, but its range is not checked: 202413 counts as a report and
// gives "2024-13". With four digits, or with the country ending, there is no month.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlayReportNames,
    ::testing::Values(
        PlayNameCase{"own", playReportName("202403"), true, "2024-03"},
        PlayNameCase{"extendingPackage", playReportName("202403", "com.example.tally_pro"), false,
                     "2024-03"},
        PlayNameCase{"fourDigits", playReportName("2403"), false, std::nullopt},
        PlayNameCase{"otherBreakdown",
                     "stats/store_performance/store_performance_com.example.tally_202403_"
                     "country.csv",
                     false, std::nullopt},
        PlayNameCase{"monthThirteen", playReportName("202413"), true, "2024-13"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
