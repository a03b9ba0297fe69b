/*
 * Checks the value types of the backup service without a network: which searches may be shared,
 * which results are well formed, how a plan is built and fingerprinted, how the user's switch is
 * read and how source labels are told apart. Most checks are tables of small cases, each changing
 * one thing in an input that would otherwise pass, so a failure points at one rule. Small builders
 * supply those inputs. The tests share no changing state; the one that needs a file makes its own
 * temporary folder.
 */
#include "BackupService/BackupImport.h"
#include "BackupService/BackupPlan.h"
#include "BackupService/BackupResult.h"
#include "BackupService/BackupSearch.h"
#include "BackupService/BackupSetting.h"
#include "Platform/FilePreferences.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// One row of the table below. The name becomes part of the test's name, so it has to be unique
// within the table and made of letters, digits or underscores, which googletest requires.
struct BackupShareableCase {
    const char* name;
    BackupSearch search;
    bool shareable;
};

class BackupSearchShareable : public ::testing::TestWithParam<BackupShareableCase> {};

TEST_P(BackupSearchShareable, takesOnlyPlainSearchesOfKnownMarkets)
{
    EXPECT_EQ(GetParam().search.isShareable(), GetParam().shareable);
}

// The limit on a term counts Unicode scalars, not bytes. The two last characters take 2 and 3
// bytes, so a check on bytes would see 103 and wrongly refuse this term; one more "a" makes 101
// scalars and is refused.
const std::string kHundredScalars = std::string(98, 'a') + "é€"; // 100 scalars, 103 bytes

// Each refused row breaks one rule and keeps the others. "en-abcdefgh-abcdefgh" has just two
// subtags of 8 letters but is 20 characters long, over the 16 allowed, while "en-a-b-c" is only 8
// long and fails for its third subtag. U+0085 is a control character above the ASCII range, so a
// check for characters below the space alone would let it through.
INSTANTIATE_TEST_SUITE_P(
    Cases, BackupSearchShareable,
    ::testing::Values(
        BackupShareableCase{"appStore", {"appStore", "notes", "us", "en"}, true},
        BackupShareableCase{"googlePlay", {"googlePlay", "notes", "br", "pt-BR"}, true},
        BackupShareableCase{"twoSubtags", {"appStore", "notes", "cn", "zh-Hans-CN"}, true},
        BackupShareableCase{"iPad", {"ipad", "notes", "us", "en"}, false},
        BackupShareableCase{"mac", {"mac", "notes", "us", "en"}, false},
        BackupShareableCase{"upperCaseCountry", {"appStore", "notes", "US", "en"}, false},
        BackupShareableCase{"unknownCountry", {"appStore", "notes", "zz", "en"}, false},
        BackupShareableCase{"longLanguage", {"appStore", "notes", "us", "english"}, false},
        BackupShareableCase{
            "languageOverSixteen", {"appStore", "notes", "us", "en-abcdefgh-abcdefgh"}, false},
        BackupShareableCase{"threeSubtags", {"appStore", "notes", "us", "en-a-b-c"}, false},
        BackupShareableCase{"spacesOnly", {"appStore", "   ", "us", "en"}, false},
        BackupShareableCase{"tab", {"appStore", "no\ttes", "us", "en"}, false},
        BackupShareableCase{"nextLine", {"appStore", "no\u0085tes", "us", "en"}, false},
        BackupShareableCase{"hundredScalars", {"appStore", kHundredScalars, "us", "en"}, true},
        BackupShareableCase{
            "hundredAndOne", {"appStore", kHundredScalars + "a", "us", "en"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Fills the fields that name the search and leaves the rest at their defaults, so a test sets the
// ids and whatever else it is about.
BackupResult backupWellFormedBase(std::string store)
{
    BackupResult result;
    result.store = std::move(store);
    result.term = "t";
    result.country = "us";
    result.language = "en";
    return result;
}

// Counts from 1, so the ids are all different and a list of them can't be refused for a repeat
// when its length is what is being tested.
std::vector<std::string> backupNumberedIDs(int count, std::string_view prefix = "")
{
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i)
        ids.push_back(std::string(prefix) + std::to_string(i));
    return ids;
}

TEST(BackupResult, wellFormedBoundsEveryField)
{
    struct Case {
        const char* name;
        std::function<void(BackupResult&)> change;
        bool expected;
    };
    // The bounds are tested from both sides where the edge matters: 250 ids pass and 251 don't, a
    // total of 100000 passes and 100001 doesn't. An empty id list is well formed, since a search
    // may find nothing. "ipad" is refused as a store, as it is for searches.
    const std::vector<Case> appStoreCases{
        {"plain", [](BackupResult&) {}, true},
        {"emptyIDs", [](BackupResult& r) { r.ids.clear(); }, true},
        {"sampleThree", [](BackupResult& r) { r.sample = 3; }, false},
        {"sampleMinusOne", [](BackupResult& r) { r.sample = -1; }, false},
        {"cap", [](BackupResult& r) { r.ids = backupNumberedIDs(250); }, true},
        {"overCap", [](BackupResult& r) { r.ids = backupNumberedIDs(251); }, false},
        {"repeatedID",
         [](BackupResult& r) {
             r.ids = {"1", "2", "1"};
         },
         false},
        {"totalTop", [](BackupResult& r) { r.total = 100000; }, true},
        {"totalOver", [](BackupResult& r) { r.total = 100001; }, false},
        {"totalNegative", [](BackupResult& r) { r.total = -1; }, false},
        {"longCorrection", [](BackupResult& r) { r.corrected = std::string(201, 'c'); }, false},
        {"thirteenDigits", [](BackupResult& r) { r.ids = {"1234567890123"}; }, false},
        {"letterInID", [](BackupResult& r) { r.ids = {"12a"}; }, false},
        {"unknownStore", [](BackupResult& r) { r.store = "ipad"; }, false},
    };
    for (const auto& c : appStoreCases) {
        // Each case starts from a fresh result with two valid ids, so one change can't leak into
        // the next case.
        auto result = backupWellFormedBase("appStore");
        result.ids = {"1", "2"};
        c.change(result);
        EXPECT_EQ(result.isWellFormed(), c.expected) << c.name;
    }
    auto play = backupWellFormedBase("googlePlay");
    // Google Play ids are package names: letters, digits, dots and underscores pass, a hyphen
    // doesn't. Its lists are also shorter, so 31 ids are too many here although the App Store
    // takes 250.
    play.ids = {"com.maker_1.App2"};
    EXPECT_TRUE(play.isWellFormed());
    play.ids = {"com.maker-app"};
    EXPECT_FALSE(play.isWellFormed());
    play.ids = backupNumberedIDs(31, "a");
    EXPECT_FALSE(play.isWellFormed());
}

TEST(BackupSearch, ordersByStoreThenTermThenCountryThenLanguage)
{
    std::vector<BackupSearch> searches{{"googlePlay", "a", "us", "en"},
                                       {"appStore", "zebra", "us", "en"},
                                       {"appStore", "apple", "us", "en"},
                                       {"appStore", "apple", "fr", "fr"}};
    // Sorting uses the type's own comparison. The store decides first, so "zebra" on the App Store
    // comes before "a" on Google Play; for the two "apple" rows the country decides, "fr" before
    // "us".
    std::ranges::sort(searches);
    EXPECT_EQ(searches, (std::vector<BackupSearch>{{"appStore", "apple", "fr", "fr"},
                                                   {"appStore", "apple", "us", "en"},
                                                   {"appStore", "zebra", "us", "en"},
                                                   {"googlePlay", "a", "us", "en"}}));
}

TEST(BackupPlan, fingerprintOfTheExampleIsOrderFree)
{
    const BackupSearch play{"googlePlay", "photo editor", "fr", "fr"};
    const BackupSearch apple{"appStore", "photo editor", "fr", "fr"};
    const std::string expected = "appStore|fr|fr|photo editor\ngooglePlay|fr|fr|photo editor";
    // A fingerprint is one line per search, written as store, country, language and term, sorted
    // and joined by newlines without one at the end. The order of the input therefore doesn't
    // matter, but repeats are kept: removing them is the work of searches(), not of the
    // fingerprint.
    EXPECT_EQ(BackupPlan::fingerprint({play, apple}), expected);
    EXPECT_EQ(BackupPlan::fingerprint({apple, play}), expected);
    EXPECT_EQ(BackupPlan::fingerprint({apple, apple}),
              "appStore|fr|fr|photo editor\nappStore|fr|fr|photo editor");
    EXPECT_EQ(BackupPlan::fingerprint({}), "");
}

// Every row carries the same phrase id, 10, so searches can be told apart only by market and text
// and not by that id.
TrackingRow backupPlanRow(std::int64_t app, Store store, std::string text,
                          std::string country = "us")
{
    TrackedApp tracked;
    tracked.id = app;
    tracked.store = store;
    return TrackingRow{tracked, Phrase{10, 1, Market::on(store, country, "en"), std::move(text)},
                       Concept{1, "c"}, Day{2026, 1, 1}};
}

TEST(BackupPlan, searchesAreTheSortedDistinctShareableOnesOfTheSharedStores)
{
    // Six rows leave two searches. "zebra" is tracked by two apps but is one search, iPad and Mac
    // aren't shared stores, and "zz" isn't a known country.
    const auto searches = BackupPlan::searches(
        {backupPlanRow(1, Store::googlePlay, "notes"), backupPlanRow(1, Store::appStore, "zebra"),
         backupPlanRow(2, Store::appStore, "zebra"), backupPlanRow(1, Store::iPad, "notes"),
         backupPlanRow(1, Store::mac, "notes"), backupPlanRow(1, Store::appStore, "notes", "zz")});
    EXPECT_EQ(searches, (std::vector<BackupSearch>{{"appStore", "zebra", "us", "en"},
                                                   {"googlePlay", "notes", "us", "en"}}));
}

TEST(BackupSetting, onUnlessABooleanSaysOff)
{
    testing::TemporaryFolder folder;
    FilePreferences preferences(folder / "preferences.json");
    EXPECT_TRUE(BackupSetting::enabled(preferences));
    // A missing value and one of the wrong type both count as on. Only a stored boolean false
    // switches the backup off, so a damaged setting doesn't do it.
    preferences.setString(BackupSetting::key, "no");
    EXPECT_TRUE(BackupSetting::enabled(preferences));
    BackupSetting::set(preferences, false);
    EXPECT_FALSE(BackupSetting::enabled(preferences));
    BackupSetting::set(preferences, true);
    EXPECT_TRUE(BackupSetting::enabled(preferences));
}

TEST(BackupImport, labelsTellBackupAndNetworkBeforeTheFirstAt)
{
    EXPECT_EQ(BackupImport::source(Store::appStore, std::nullopt), "appstore-native-backup");
    EXPECT_EQ(BackupImport::source(Store::appStore, "network"), "appstore-native-network");
    EXPECT_EQ(BackupImport::source(Store::googlePlay, "service"), "play-web-backup");
    EXPECT_EQ(BackupImport::source(Store::googlePlay, "network"), "play-web-network");

    // A network label is also a backup label, so isBackup holds for both endings and isNetwork for
    // one. Only the first non-empty part between "@" signs counts: "@play-web-backup" is a backup,
    // while "appstore-native@x-backup" isn't, because its ending stands after the "@".
    struct Case {
        std::string_view label;
        bool backup;
        bool network;
    };
    for (const auto& c :
         {Case{"appstore-native-backup", true, false}, Case{"appstore-native-network", true, true},
          Case{"play-web-network@site", true, true}, Case{"@play-web-backup", true, false},
          Case{"appstore-native", false, false}, Case{"appstore-native@x-backup", false, false},
          Case{"@@", false, false}, Case{"", false, false}}) {
        EXPECT_EQ(BackupImport::isBackup(c.label), c.backup) << c.label;
        EXPECT_EQ(BackupImport::isNetwork(c.label), c.network) << c.label;
    }
}

} // namespace
} // namespace tallisk
