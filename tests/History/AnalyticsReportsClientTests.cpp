/*
 * Runs the analytics import against a fake App Store Connect console and a separate segment host,
 * both on loopback. An import lists the report requests, creates them if needed, then goes down
 * from reports to instances to segments, and stores the search traffic in the database. The
 * fixture registers the answers for each step, and the tests check the import's result, the
 * requests that were sent and what the database holds. Later tests call the client's listing and
 * its allow list directly, to pin which addresses it will follow or send.
 */
#include "History/AnalyticsReportsClient.h"

#include "Keeping/RawArchive.h"
#include "Storage/TalliskDatabase.h"
#include "Support/FakeConsole.h"
#include "Support/Fixtures.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Answer = testing::LoopbackServer::Answer;
using testing::FakeConsole;
using testing::jsonString;
using AnalyticsFailure = AnalyticsImport::Failure;

// Differs from the console's own host, which lets downloads() tell segment files from API calls.
constexpr const char* kAnalyticsSegmentHost = "reports.cdn.example";
constexpr const char* kAnalyticsAppleID = "1234567890";
constexpr const char* kAnalyticsEngagementName = "App Store Discovery and Engagement Standard";

const std::string kAnalyticsRequestsPath =
    std::string("/v1/apps/") + kAnalyticsAppleID + "/analyticsReportRequests";

// The second day of the engagement report: App Store search on 5 March.
const std::string kMarchFifthEngagement =
    "Date\tApp Name\tApp Apple Identifier\tEvent\tPage Type\tSource Type\tEngagement Type\t"
    "Device\tPlatform Version\tTerritory\tCounts\tUnique Counts\n"
    "2024-03-05\tPuddle – Weather Diary\t1234567890\tImpression\tProduct page\tApp Store search\t"
    "\tiPhone\tiOS 17.3\tUS\t80\t71\n";

// The stopped flag goes into the JSON as it stands, so callers pass a bare literal such as "true"
// or "null", not a quoted string.
std::string analyticsRequest(const std::string& id, const std::string& access,
                             const std::string& stopped = "false")
{
    return FakeConsole::resource(
        "analyticsReportRequests", id,
        {{"accessType", jsonString(access)}, {"stoppedDueToInactivity", stopped}});
}

// Attribute values are raw JSON, which is why the fixed category carries its own quotes while the
// name goes through jsonString.
std::string analyticsReport(const std::string& id, const std::string& name)
{
    return FakeConsole::resource(
        "analyticsReports", id,
        {{"name", jsonString(name)}, {"category", "\"APP_STORE_ENGAGEMENT\""}});
}

std::string analyticsInstance(const std::string& id, const std::string& processingDate)
{
    return FakeConsole::resource(
        "analyticsReportInstances", id,
        {{"granularity", "\"DAILY\""}, {"processingDate", jsonString(processingDate)}});
}

// The size is written as a bare JSON number; the checksum and address are quoted strings.
std::string analyticsSegment(const std::string& id, const std::string& url,
                             const std::string& checksum, std::size_t size)
{
    return FakeConsole::resource("analyticsReportSegments", id,
                                 {{"checksum", jsonString(checksum)},
                                  {"sizeInBytes", std::to_string(size)},
                                  {"url", jsonString(url)}});
}

std::string analyticsUppercased(std::string text)
{
    // The cast to unsigned char matters because toupper is undefined for negative values other
    // than EOF.
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

class AnalyticsConsole : public ::testing::Test {
protected:
    FakeConsole console;
    ASCCredentials key = console.newKey("2X9R4HXF34");
    TalliskDatabase db = TalliskDatabase::inMemory();
    // The database gives the app its id on saving, and the imported traffic is stored and looked
    // up under that id.
    std::int64_t appID = *db.upsert(TrackedApp{std::nullopt, Store::appStore, kAnalyticsAppleID,
                                               "Puddle – Weather Diary", true, std::nullopt})
                              .id;

    // The client takes its time from the console's sleeper instead of the system clock. The lambda
    // captures the fixture, so a client must not outlive it.
    AnalyticsReportsClient client()
    {
        return AnalyticsReportsClient(key, console.transport,
                                      [this] { return console.sleeper.now(); });
    }

    // Each import gets a fresh client, so whatever a second import skips must have been remembered
    // by the database.
    AnalyticsImport runImport()
    {
        return client().importSearchTraffic(kAnalyticsAppleID, appID, db);
    }

    // One ongoing request whose engagement report lists the given instances.
    void listInstances(const std::vector<std::string>& instances)
    {
        console.on("GET", kAnalyticsRequestsPath,
                   {FakeConsole::json(
                       FakeConsole::page({analyticsRequest("r-ongoing", "ONGOING"),
                                          analyticsRequest("r-snapshot", "ONE_TIME_SNAPSHOT")}))});
        console.on("GET", "/v1/analyticsReportRequests/r-ongoing/reports",
                   {FakeConsole::json(
                       FakeConsole::page({analyticsReport("rep-1", kAnalyticsEngagementName)}))});
        // The snapshot request has no reports here, so the instances of a test all come from
        // rep-1.
        console.on("GET", "/v1/analyticsReportRequests/r-snapshot/reports",
                   {FakeConsole::json(FakeConsole::page(std::vector<std::string>{}))});
        console.on("GET", "/v1/analyticsReports/rep-1/instances",
                   {FakeConsole::json(FakeConsole::page(instances))});
    }

    // Serves the report text gzip-compressed at a segment address, and lists it for the instance.
    void serveSegments(const std::string& instance,
                       const std::vector<std::pair<std::string, std::string>>& files,
                       const std::string& badChecksum = "")
    {
        std::vector<std::string> listed;
        for (const auto& [name, text] : files) {
            // Checksum and size are taken from the compressed bytes, which are what the client
            // receives, and not from the report text.
            const std::string bytes = RawArchive::gzip(text);
            const std::string path = "/" + instance + "/" + name + ".gz";
            Answer answer = Answer::text(bytes);
            answer.contentType = "application/octet-stream";
            console.server.on("GET", kAnalyticsSegmentHost, path, answer);
            // Listed in capitals, so an import that succeeds also shows that upper-case hex digits
            // are accepted.
            const std::string checksum =
                badChecksum.empty() ? analyticsUppercased(AnalyticsReportsClient::md5(bytes))
                                    : badChecksum;
            // The listed address carries a query with an escaped character, while the answer above
            // is registered by path alone. downloads() returns that path without the query.
            listed.push_back(analyticsSegment("seg-" + name,
                                              std::string("https://") + kAnalyticsSegmentHost +
                                                  path + "?sig=Qm9va3M%3D&exp=1710",
                                              checksum, bytes.size()));
        }
        console.on("GET", "/v1/analyticsReportInstances/" + instance + "/segments",
                   {FakeConsole::json(FakeConsole::page(listed))});
    }

    // Gives the paths in the order they were requested, and a file fetched twice appears twice,
    // which is how the tests notice a repeated download.
    std::vector<std::string> downloads() const
    {
        std::vector<std::string> paths;
        for (const auto& request : console.server.requests())
            if (request.host == kAnalyticsSegmentHost) paths.push_back(request.path);
        return paths;
    }
};

TEST_F(AnalyticsConsole, createsTheOngoingThenTheSnapshotRequestWhenTheConsoleHasNone)
{
    console.on("GET", kAnalyticsRequestsPath,
               {FakeConsole::json(FakeConsole::page(std::vector<std::string>{}))});
    // The two answers are used in turn: the first creation gets r-new-1 and the second r-new-2.
    // The ids match their access types only if the ongoing request is created first.
    console.on(
        "POST", "/v1/analyticsReportRequests",
        {FakeConsole::json(R"({"data":)" + analyticsRequest("r-new-1", "ONGOING") + "}", 201),
         FakeConsole::json(R"({"data":)" + analyticsRequest("r-new-2", "ONE_TIME_SNAPSHOT") + "}",
                           201)});
    for (const char* request : {"r-new-1", "r-new-2"})
        console.on("GET", std::string("/v1/analyticsReportRequests/") + request + "/reports",
                   {FakeConsole::json(FakeConsole::page(std::vector<std::string>{}))});

    // The new requests exist but list no reports yet, so the outcome is preparing and not an
    // import of zero instances.
    EXPECT_EQ(runImport(), AnalyticsImport::preparing());

    std::vector<std::string> posts;
    for (const auto& entry : console.log()) {
        const auto& request = entry.request;
        if (request.method == "POST") {
            posts.push_back(request.body);
            EXPECT_EQ(request.headers.at("content-type"), "application/json");
        } else {
            EXPECT_EQ(request.headers.count("content-type"), 0u) << request.target;
        }
        EXPECT_TRUE(entry.issued.has_value()) << request.target;
    }
    // The bodies are compared as text, so the alphabetical key order, with attributes before
    // relationships before type, is part of what is checked.
    const auto body = [](const char* access) {
        return std::string(R"({"data":{"attributes":{"accessType":")") + access +
               R"("},"relationships":{"app":{"data":{"id":"1234567890","type":"apps"}}},)"
               R"("type":"analyticsReportRequests"}})";
    };
    EXPECT_EQ(posts, (std::vector<std::string>{body("ONGOING"), body("ONE_TIME_SNAPSHOT")}));
    // The snapshot holds the past: its reports are read first.
    const auto log = console.log();
    // Counted from the end: the log closes with the two report listings, and the snapshot's must
    // be the earlier one.
    EXPECT_EQ(log[log.size() - 2].request.path, "/v1/analyticsReportRequests/r-new-2/reports");
}

TEST_F(AnalyticsConsole, readsCheckedSegmentsIntoSearchTrafficAndNeverReadsThemTwice)
{
    listInstances({analyticsInstance("inst-0306", "2024-03-06")});
    // One instance split into two files. Its traffic is complete only when both have been read.
    serveSegments("inst-0306", {{"part-1", testing::fixtureBytes("History/engagement.tsv")},
                                {"part-2", kMarchFifthEngagement}});

    // The 1 counts instances, not the two segments. The day is the latest one in the data, 5
    // March, and not the processing date of 6 March.
    EXPECT_EQ(runImport(), AnalyticsImport::imported(1, Day{2024, 3, 5}));
    const auto totals = db.searchTraffic(appID);
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0], (SearchTrafficTotal{Day{2024, 3, 4}, 190, 12, 0}));
    // The 80 comes from the Counts column of kMarchFifthEngagement; the 71 beside it is the unique
    // count.
    EXPECT_EQ(totals[1], (SearchTrafficTotal{Day{2024, 3, 5}, 80, 0, 0}));
    EXPECT_TRUE(db.wasRead("apple-analytics", "inst-0306"));
    EXPECT_EQ(downloads().size(), 2u);
    // The query of the instance listing asks for daily instances.
    bool askedDaily = false;
    for (const auto& entry : console.log())
        if (entry.request.path == "/v1/analyticsReports/rep-1/instances")
            askedDaily = FakeConsole::queryOf(entry.request) ==
                         std::vector<std::pair<std::string, std::string>>{
                             {"filter[granularity]", "DAILY"}, {"limit", "200"}};
    EXPECT_TRUE(askedDaily);

    // Nothing new is read, yet 5 March is still reported because the stored traffic reaches that
    // far. The unchanged download count shows that no segment was fetched again.
    EXPECT_EQ(runImport(), AnalyticsImport::imported(0, Day{2024, 3, 5}));
    EXPECT_EQ(downloads().size(), 2u);
}

TEST_F(AnalyticsConsole, aWrongChecksumFailsOnlyItsInstanceWhichAloneIsFetchedAgain)
{
    listInstances({analyticsInstance("inst-0305", "2024-03-05"),
                   analyticsInstance("inst-0306", "2024-03-06")});
    // The checksum is well formed with its 32 hex digits but belongs to other bytes, so only
    // comparing it with the download can reveal the damage.
    serveSegments("inst-0305", {{"part-1", testing::fixtureBytes("History/engagement.tsv")}},
                  "0123456789abcdef0123456789abcdef");
    serveSegments("inst-0306", {{"part-1", kMarchFifthEngagement}});

    // One bad instance makes the whole result a failure, although the good one is stored and
    // marked as read.
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::damagedFile()));
    EXPECT_FALSE(db.wasRead("apple-analytics", "inst-0305"));
    EXPECT_TRUE(db.wasRead("apple-analytics", "inst-0306"));

    const auto before = downloads().size();
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::damagedFile()));
    const auto after = downloads();
    // The second import adds exactly one download, the file of the instance that failed. If a
    // failed instance were marked as read, its days would stay missing.
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_EQ(after.back(), "/inst-0305/part-1.gz");
}

TEST_F(AnalyticsConsole, anInstanceListedBeforeItsSegmentsIsLeftForALaterImport)
{
    listInstances({analyticsInstance("inst-0306", "2024-03-06")});
    // An empty segment list stands for an instance whose files are not ready yet.
    serveSegments("inst-0306", {});

    // No traffic is stored, so there is no latest day to give. The instance must stay unread, or
    // the import below would pass over its data.
    EXPECT_EQ(runImport(), AnalyticsImport::imported(0, std::nullopt));
    EXPECT_FALSE(db.wasRead("apple-analytics", "inst-0306"));

    // Registering the same path again replaces the empty listing with one that has a file.
    serveSegments("inst-0306", {{"part-1", kMarchFifthEngagement}});
    EXPECT_EQ(runImport(), AnalyticsImport::imported(1, Day{2024, 3, 5}));
}

TEST_F(AnalyticsConsole, aSegmentOutsideHttpsOrTooDamagedToInflateIsNeverRead)
{
    listInstances({analyticsInstance("inst-0306", "2024-03-06")});
    const std::string notGzip = "Date\tCounts\n2024-03-05\t4\n";
    console.server.on("GET", kAnalyticsSegmentHost, "/plain.gz", Answer::text(notGzip));
    // Two answers for two imports: the first lists the segment under http, the second lists the
    // same file under https.
    console.on("GET", "/v1/analyticsReportInstances/inst-0306/segments",
               {FakeConsole::json(FakeConsole::page({analyticsSegment(
                    "seg-1", std::string("http://") + kAnalyticsSegmentHost + "/plain.gz",
                    AnalyticsReportsClient::md5(notGzip), notGzip.size())})),
                FakeConsole::json(FakeConsole::page({analyticsSegment(
                    "seg-1", std::string("https://") + kAnalyticsSegmentHost + "/plain.gz",
                    AnalyticsReportsClient::md5(notGzip), notGzip.size())}))});

    // The http address is turned down before any download, which the empty list below confirms.
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::unreadable()));
    EXPECT_TRUE(downloads().empty());
    // This time the file is fetched, and its checksum and size are right for the plain text
    // served. It fails because those bytes are not gzip.
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::damagedFile()));
    EXPECT_EQ(downloads().size(), 1u);
}

// The name becomes the suffix of the generated test, so it must be unique within its suite and
// hold only characters GoogleTest accepts there. The same goes for the other case tables.
struct AnalyticsRoleCase {
    const char* name;
    int creationStatus;
    AnalyticsImport expected;
};

class AnalyticsRole : public AnalyticsConsole,
                      public ::testing::WithParamInterface<AnalyticsRoleCase> {};

TEST_P(AnalyticsRole, aKeyThatMayNotCreateTheOngoingRequestHasNoRole)
{
    // The only request listed was stopped for inactivity. It counts as none, so the import has to
    // create a new one and runs into the refusal below.
    console.on(
        "GET", kAnalyticsRequestsPath,
        {FakeConsole::json(FakeConsole::page({analyticsRequest("r-old", "ONGOING", "true")}))});
    console.on("POST", "/v1/analyticsReportRequests",
               {FakeConsole::json(FakeConsole::errors(GetParam().creationStatus, "ERROR",
                                                      "The request cannot be made.", std::nullopt),
                                  GetParam().creationStatus)});
    EXPECT_EQ(runImport(), GetParam().expected);
    // Nothing of the stopped request is read.
    for (const auto& entry : console.log())
        EXPECT_EQ(entry.request.path.find("r-old"), std::string::npos);
}

// A 403, 409 or 422 on creation is taken to mean that the key lacks the role. A 500 says nothing
// about the key and stays a server failure.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsRole,
    ::testing::Values(AnalyticsRoleCase{"refused", 403, AnalyticsImport::roleMissing()},
                      AnalyticsRoleCase{"conflict", 409, AnalyticsImport::roleMissing()},
                      AnalyticsRoleCase{"unprocessable", 422, AnalyticsImport::roleMissing()},
                      AnalyticsRoleCase{"serverError", 500,
                                        AnalyticsImport::failed(AnalyticsFailure::server(500))}),
    [](const auto& info) { return std::string(info.param.name); });

struct AnalyticsAnswerCase {
    const char* name;
    int status;
    AnalyticsFailure expected;
};

class AnalyticsAnswers : public AnalyticsConsole,
                         public ::testing::WithParamInterface<AnalyticsAnswerCase> {};

// The listing is the first call of an import, so an error there must end it with a single entry in
// the log: no retry, not even after a 429, and no creation.
TEST_P(AnalyticsAnswers, anErrorListingTheRequestsEndsTheImportBeforeAnythingIsCreated)
{
    console.on(
        "GET", kAnalyticsRequestsPath,
        {FakeConsole::json(FakeConsole::errors(GetParam().status, "ERROR", "Error.", std::nullopt),
                           GetParam().status)});
    EXPECT_EQ(runImport(), AnalyticsImport::failed(GetParam().expected));
    EXPECT_EQ(console.log().size(), 1u);
}

// A 403 here is notAllowed, whereas the same status on creation means roleMissing: the step
// decides the meaning as much as the status does.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsAnswers,
    ::testing::Values(AnalyticsAnswerCase{"unauthorized", 401, AnalyticsFailure::badCredentials()},
                      AnalyticsAnswerCase{"forbidden", 403, AnalyticsFailure::notAllowed()},
                      AnalyticsAnswerCase{"notFound", 404, AnalyticsFailure::server(404)},
                      AnalyticsAnswerCase{"tooMany", 429, AnalyticsFailure::server(429)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsConsole, aRevokedKeyIsBadCredentials)
{
    // The second argument makes this a revoked key, which the console itself turns down.
    key = console.newKey("REVOKED001", true);
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::badCredentials()));
    // Text that is no PEM key cannot sign a token, so this import fails before sending anything
    // and the log does not grow.
    key.privateKeyPEM = "not a key";
    const auto sent = console.log().size();
    EXPECT_EQ(runImport(), AnalyticsImport::failed(AnalyticsFailure::badCredentials()));
    EXPECT_EQ(console.log().size(), sent);
}

// The next field is the link under test, placed in the first page as the address of the page to
// follow.
struct AnalyticsNextCase {
    const char* name;
    std::string next;
};

class AnalyticsNextLink : public AnalyticsConsole,
                          public ::testing::WithParamInterface<AnalyticsNextCase> {};

TEST_P(AnalyticsNextLink, followsNextLinksOnlyOnTheConsolesOwnSecureOrigin)
{
    console.on("GET", kAnalyticsRequestsPath,
               {FakeConsole::json(FakeConsole::page({analyticsRequest("r-1", "ONGOING")},
                                                    kAnalyticsRequestsPath, GetParam().next))});
    // Calls requests() directly because it throws the failure, where an import returns it as a
    // result.
    EXPECT_THROW(client().requests(kAnalyticsAppleID), AnalyticsFailure);
    // Only the first page was asked for.
    EXPECT_EQ(console.server.requests().size(), 1u);
}

// The links leave the origin by host, scheme or port, climb out of the listing with "..", or lack
// an origin altogether. The last one is the page just read, which would otherwise be fetched again
// and again.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsNextLink,
    ::testing::Values(
        AnalyticsNextCase{"anotherHost",
                          "https://api.example.net/v1/apps/1234567890/analyticsReportRequests"},
        AnalyticsNextCase{"plainHTTP", "http://api.appstoreconnect.apple.com/v1/apps/1234567890/"
                                       "analyticsReportRequests?cursor=Mg"},
        AnalyticsNextCase{"anotherPort",
                          "https://api.appstoreconnect.apple.com:8443/v1/apps/1234567890/"
                          "analyticsReportRequests?cursor=Mg"},
        AnalyticsNextCase{"climbingOutOfTheListing",
                          "https://api.appstoreconnect.apple.com/v1/apps/1234567890/"
                          "analyticsReportRequests/../../../apps?cursor=Mg"},
        AnalyticsNextCase{"relative", "/v1/apps/1234567890/analyticsReportRequests?cursor=Mg"},
        AnalyticsNextCase{"samePageAgain", "https://api.appstoreconnect.apple.com/v1/apps/"
                                           "1234567890/analyticsReportRequests?limit=200"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AnalyticsConsole, followsNextLinksAndSameOriginRedirects)
{
    const std::string second =
        "https://api.appstoreconnect.apple.com" + kAnalyticsRequestsPath + "?cursor=Mg&limit=200";
    // The first page is registered with its limit of 200, so the first and second page have
    // different addresses and cannot be mixed up.
    console.on("GET", kAnalyticsRequestsPath + "?limit=200",
               {FakeConsole::json(FakeConsole::page({analyticsRequest("r-1", "ONGOING")},
                                                    kAnalyticsRequestsPath, second))});
    Answer moved = Answer::withStatus(307);
    // This Location has no scheme or host, so it resolves to the console's own origin and may be
    // followed.
    moved.headers = {{"Location", kAnalyticsRequestsPath + "?cursor=Mg&limit=200&moved=1"}};
    console.on("GET", kAnalyticsRequestsPath + "?cursor=Mg&limit=200", {moved});
    console.on("GET", kAnalyticsRequestsPath + "?cursor=Mg&limit=200&moved=1",
               {FakeConsole::json(
                   FakeConsole::page({analyticsRequest("r-2", "ONE_TIME_SNAPSHOT", "null")}))});

    // The requests of both pages come back in page order. The "null" stopped flag of r-2 reads as
    // false.
    EXPECT_EQ(client().requests(kAnalyticsAppleID),
              (std::vector<AnalyticsReportsClient::Request>{{"r-1", "ONGOING", false},
                                                            {"r-2", "ONE_TIME_SNAPSHOT", false}}));

    // A redirect elsewhere comes back as the answer.
    moved.headers = {{"Location", "https://api.example.net" + kAnalyticsRequestsPath}};
    // Replaces the earlier redirect for the second page; the first page still links to it.
    console.on("GET", kAnalyticsRequestsPath + "?cursor=Mg&limit=200", {moved});
    // EXPECT_THROW checks only the type, so the inner try compares the value and then throws it on
    // for the outer check. The 307 itself becomes the failure because the redirect is not
    // followed.
    EXPECT_THROW(
        {
            try {
                client().requests(kAnalyticsAppleID);
            } catch (const AnalyticsFailure& failure) {
                EXPECT_EQ(failure, AnalyticsFailure::server(307));
                throw;
            }
        },
        AnalyticsFailure);
}

struct AnalyticsAllowCase {
    const char* name;
    const char* method;
    const char* path;
    bool allowed;
};

// The allow list is a static function of method and path, so this suite needs neither the console
// nor the database.
class AnalyticsAllowList : public ::testing::TestWithParam<AnalyticsAllowCase> {};

TEST_P(AnalyticsAllowList, letsOnlyTheReportListingsAndTheRequestCreationThrough)
{
    EXPECT_EQ(AnalyticsReportsClient::allowed(GetParam().method, GetParam().path),
              GetParam().allowed);
}

// Method and path must match exactly: "post" in lower case and a trailing slash are both refused.
// An id such as a-1 passes, while a_1 and ".." do not, so an id cannot lead to another path.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnalyticsAllowList,
    ::testing::Values(
        AnalyticsAllowCase{"requests", "GET", "/v1/apps/123/analyticsReportRequests", true},
        AnalyticsAllowCase{"segments", "GET", "/v1/analyticsReportInstances/a-1/segments", true},
        AnalyticsAllowCase{"underscore", "GET", "/v1/analyticsReports/a_1/instances", false},
        AnalyticsAllowCase{"climbing", "GET", "/v1/analyticsReports/../apps/instances", false},
        AnalyticsAllowCase{"apps", "GET", "/v1/apps", false},
        AnalyticsAllowCase{"create", "POST", "/v1/analyticsReportRequests", true},
        AnalyticsAllowCase{"createSlash", "POST", "/v1/analyticsReportRequests/", false},
        AnalyticsAllowCase{"lowerPost", "post", "/v1/analyticsReportRequests", false},
        AnalyticsAllowCase{"delete", "DELETE", "/v1/analyticsReportRequests/r-1", false},
        AnalyticsAllowCase{"patch", "PATCH", "/v1/analyticsReportRequests", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
