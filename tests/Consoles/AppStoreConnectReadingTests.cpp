#include "Support/FakeConsole.h"

#include "Consoles/AppStoreConnectClient.h"
#include "Support/JSONText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::FakeConsole;
using testing::jsonString;
using Resource = AppStoreConnectClient::Resource;
using ReadingQueryPairs = std::vector<std::pair<std::string, std::string>>;

std::string readingVersion(const std::string& id, const std::string& state,
                           const std::string& number, const std::string& created)
{
    return FakeConsole::resource("appStoreVersions", id,
                                 {{"platform", "\"IOS\""},
                                  {"appVersionState", jsonString(state)},
                                  {"versionString", jsonString(number)},
                                  {"createdDate", jsonString(created)}});
}

std::string readingLocalization(const std::string& type, const std::string& id,
                                const std::string& locale, std::optional<std::string> keywords)
{
    if (!keywords) return FakeConsole::resource(type, id, {{"locale", jsonString(locale)}});
    return FakeConsole::resource(type, id,
                                 {{"locale", jsonString(locale)},
                                  {"keywords", jsonString(*keywords)},
                                  {"promotionalText", "null"}});
}

class ReadingConsole : public ::testing::Test {
protected:
    void SetUp() override
    {
        console.on("GET", "/v1/apps/42/appCustomProductPages",
                   {FakeConsole::json(
                       FakeConsole::page({FakeConsole::resource("appCustomProductPages", "cp-1",
                                                                {{"name", "\"Photographers\""}}),
                                          FakeConsole::resource("appCustomProductPages", "cp-2",
                                                                {{"name", "\"Travel\""}})}))});
        // Page 1 uses its third version; page 2's versions give no number, so its last one.
        console.on("GET", "/v1/appCustomProductPages/cp-1/appCustomProductPageVersions",
                   {FakeConsole::json(FakeConsole::page(
                       {FakeConsole::resource("appCustomProductPageVersions", "cpv-1",
                                              {{"version", "\"1\""}}),
                        FakeConsole::resource("appCustomProductPageVersions", "cpv-3",
                                              {{"version", "\"3\""}}),
                        FakeConsole::resource("appCustomProductPageVersions", "cpv-2",
                                              {{"version", "\"2\""}})}))});
        console.on("GET", "/v1/appCustomProductPages/cp-2/appCustomProductPageVersions",
                   {FakeConsole::json(FakeConsole::page(
                       {FakeConsole::resource("appCustomProductPageVersions", "cpv-9",
                                              {{"version", "\"1\""}}),
                        FakeConsole::resource("appCustomProductPageVersions", "cpv-10",
                                              {{"version", "\"draft\""}})}))});
        const auto pageLocales = [](const std::string& prefix) {
            return FakeConsole::json(
                FakeConsole::page({readingLocalization("appCustomProductPageLocalizations",
                                                       prefix + "-en", "en-US", std::nullopt),
                                   readingLocalization("appCustomProductPageLocalizations",
                                                       prefix + "-fr", "fr-FR", std::nullopt)}));
        };
        console.on("GET",
                   "/v1/appCustomProductPageVersions/cpv-3/appCustomProductPageLocalizations",
                   {pageLocales("cpl3")});
        console.on("GET",
                   "/v1/appCustomProductPageVersions/cpv-10/appCustomProductPageLocalizations",
                   {pageLocales("cpl10")});
        const auto words = [](std::initializer_list<std::string> ids) {
            std::vector<std::string> items;
            for (const auto& id : ids)
                items.push_back(FakeConsole::resource("appKeywords", id, {}));
            return FakeConsole::json(FakeConsole::page(items));
        };
        console.on("GET", "/v1/appCustomProductPageLocalizations/cpl3-en/searchKeywords",
                   {words({"photo editor", "filters"})});
        console.on("GET", "/v1/appCustomProductPageLocalizations/cpl10-en/searchKeywords",
                   {words({"travel"})});
        console.on("GET", "/v1/appCustomProductPageLocalizations/cpl3-fr/searchKeywords",
                   {words({})});
        console.on("GET", "/v1/appCustomProductPageLocalizations/cpl10-fr/searchKeywords",
                   {words({})});
    }

    void TearDown() override
    {
        for (const auto& entry : console.log()) {
            EXPECT_TRUE(AppStoreConnectClient::allowed(entry.request.method, entry.request.path))
                << entry.request.path;
            EXPECT_TRUE(entry.issued.has_value()) << entry.request.path;
        }
    }

    AppStoreConnectClient client() { return {key, console.transport, console.sleeper}; }

    std::vector<ReadingQueryPairs> versionQueries() const
    {
        std::vector<ReadingQueryPairs> queries;
        for (const auto& entry : console.log()) {
            if (entry.request.path == "/v1/apps/42/appStoreVersions")
                queries.push_back(FakeConsole::queryOf(entry.request));
        }
        return queries;
    }

    FakeConsole console;
    ASCCredentials key = console.newKey("READKEY1");
};

TEST_F(ReadingConsole, readsTheVersionOnSaleTheVersionBeingPreparedAndTheCustomPageWords)
{
    console.on("GET", "/v1/apps/42/appStoreVersions",
               {FakeConsole::json(FakeConsole::page({readingVersion(
                    "v-1", "READY_FOR_DISTRIBUTION", "2.0", "2026-01-10T09:00:00-08:00")})),
                FakeConsole::json(FakeConsole::page({readingVersion(
                    "v-2", "PREPARE_FOR_SUBMISSION", "2.1", "2026-03-01T09:00:00-08:00")}))});
    console.on("GET", "/v1/appStoreVersions/v-1/appStoreVersionLocalizations",
               {FakeConsole::json(FakeConsole::page(
                   {readingLocalization("appStoreVersionLocalizations", "l-1", "en-us", "wrong"),
                    readingLocalization("appStoreVersionLocalizations", "l-2", "en-US",
                                        "photo editor,filters")}))});
    console.on("GET", "/v1/appStoreVersions/v-2/appStoreVersionLocalizations",
               {FakeConsole::json(FakeConsole::page({readingLocalization(
                   "appStoreVersionLocalizations", "l-3", "en-US", std::nullopt)}))});

    const ConnectReading reading = client().reading("42", "en-US", Store::appStore);

    EXPECT_EQ(reading, (ConnectReading{{"filters", "photo editor", "travel"},
                                       "photo editor,filters",
                                       "2.0",
                                       std::nullopt,
                                       "2.1"}));
    EXPECT_EQ(versionQueries(),
              (std::vector<ReadingQueryPairs>{
                  {{"limit", "200"},
                   {"filter[platform]", "IOS"},
                   {"filter[appVersionState]", "READY_FOR_DISTRIBUTION"}},
                  {{"limit", "200"},
                   {"filter[platform]", "IOS"},
                   {"filter[appVersionState]", "PREPARE_FOR_SUBMISSION,DEVELOPER_REJECTED"}}}));
}

TEST_F(ReadingConsole, withoutAVersionOnSaleTheNewestApprovedOneIsLive)
{
    console.on("GET", "/v1/apps/42/appStoreVersions",
               {FakeConsole::json(FakeConsole::page({})),
                FakeConsole::json(FakeConsole::page(
                    {readingVersion("v-old", "ACCEPTED", "1.9", "2026-02-01T10:00:00Z"),
                     readingVersion("v-new", "PENDING_DEVELOPER_RELEASE", "2.0",
                                    "2026-02-01T03:00:00-08:00")})),
                FakeConsole::json(FakeConsole::page({}))});
    console.on("GET", "/v1/appStoreVersions/v-new/appStoreVersionLocalizations",
               {FakeConsole::json(FakeConsole::page({readingLocalization(
                   "appStoreVersionLocalizations", "l-9", "fr-FR", "retouche")}))});

    const ConnectReading reading = client().reading("42", "fr-FR", Store::mac);

    EXPECT_EQ(reading.live, "retouche");
    EXPECT_EQ(reading.liveVersion, "2.0");
    EXPECT_EQ(reading.draft, std::nullopt);
    EXPECT_TRUE(reading.keep.empty());
    const auto queries = versionQueries();
    ASSERT_EQ(queries.size(), 3u);
    EXPECT_EQ(queries[1][1], (std::pair<std::string, std::string>{"filter[platform]", "MAC_OS"}));
    EXPECT_EQ(queries[1][2].second, "ACCEPTED,PENDING_DEVELOPER_RELEASE,PENDING_APPLE_RELEASE,"
                                    "PROCESSING_FOR_DISTRIBUTION");
}

TEST_F(ReadingConsole, statusGathersEveryLocaleAndTheFirstAppInfoWhenNoneIsEditable)
{
    console.on("GET", "/v1/apps/42/appStoreVersions",
               {FakeConsole::json(FakeConsole::page(
                   {readingVersion("v-2", "DEVELOPER_REJECTED", "2.1", "2026-03-01T09:00:00Z")}))});
    console.on(
        "GET", "/v1/appStoreVersions/v-2/appStoreVersionLocalizations",
        {FakeConsole::json(FakeConsole::page(
            {readingLocalization("appStoreVersionLocalizations", "l-1", "en-US", "a,b"),
             readingLocalization("appStoreVersionLocalizations", "l-2", "en-GB", std::nullopt)}))});
    console.on(
        "GET", "/v1/apps/42/appInfos",
        {FakeConsole::json(FakeConsole::page(
            {FakeConsole::resource("appInfos", "i-1", {{"state", "\"READY_FOR_DISTRIBUTION\""}}),
             FakeConsole::resource("appInfos", "i-2", {{"state", "\"REPLACED\""}})}))});

    const auto status = client().status("42", Store::iPad);

    EXPECT_EQ(status,
              (AppStoreConnectClient::Status{"2.1",
                                             "DEVELOPER_REJECTED",
                                             {{"en-GB", ""}, {"en-US", "a,b"}},
                                             "READY_FOR_DISTRIBUTION",
                                             {{"en-US", {"filters", "photo editor", "travel"}}}}));
    EXPECT_FALSE(AppStoreConnectClient::infoIsEditable(status.infoState));
    EXPECT_EQ(versionQueries().at(0).at(1).second, "IOS");
}

struct ReadingNewestCase {
    const char* name;
    std::vector<std::string> dates; // "" for none
    std::string expected;           // the id, "v<index>"
};

class ReadingNewest : public ::testing::TestWithParam<ReadingNewestCase> {};

TEST_P(ReadingNewest, takesTheLatestCreatedAndTheFirstAmongEquals)
{
    std::vector<Resource> versions;
    for (std::size_t i = 0; i < GetParam().dates.size(); ++i) {
        Resource version{"v" + std::to_string(i), {}};
        if (!GetParam().dates[i].empty()) version.attributes["createdDate"] = GetParam().dates[i];
        versions.push_back(version);
    }
    EXPECT_EQ(AppStoreConnectClient::newest(versions)->id, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadingNewest,
    ::testing::Values(
        ReadingNewestCase{"laterWins", {"2026-01-01T00:00:00Z", "2026-01-02T00:00:00Z"}, "v1"},
        ReadingNewestCase{
            "offsetsCount", {"2026-01-01T10:00:00Z", "2026-01-01T05:00:00-08:00"}, "v1"},
        ReadingNewestCase{
            "equalKeepsTheFirst", {"2026-01-01T00:00:00Z", "2026-01-01T00:00:00Z"}, "v0"},
        ReadingNewestCase{"aDateBeatsNone", {"", "2025-01-01T00:00:00Z"}, "v1"},
        ReadingNewestCase{"noneReadableTakesTheFirst", {"yesterday", "", "2026-01-01"}, "v0"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReadingLatest, takesTheGreatestNumberElseTheLastListed)
{
    const auto pick = [](std::vector<std::string> numbers) {
        std::vector<Resource> versions;
        for (std::size_t i = 0; i < numbers.size(); ++i)
            versions.push_back({"p" + std::to_string(i), {{"version", numbers[i]}}});
        return AppStoreConnectClient::latest(versions)->id;
    };
    EXPECT_EQ(pick({"1", "3", "2"}), "p1");
    EXPECT_EQ(pick({"+4", "-7", "4"}), "p0");
    EXPECT_EQ(pick({"1", "draft", "0"}), "p2");
    EXPECT_EQ(pick({"5", "99999999999999999999"}), "p1");
    EXPECT_EQ(AppStoreConnectClient::latest({}), std::nullopt);
}

} // namespace
} // namespace tallisk
