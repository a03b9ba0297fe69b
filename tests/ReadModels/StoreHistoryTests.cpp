/*
 * Checks how StoreHistory gathers an app's stored search traffic and archived listings into one
 * model, and how DataTables turns that model into an export table. The model tests write through
 * the database's own operations under an app's id, read the model back and compare totals, states
 * and archive counts. Traffic is a variant of App Store and Google Play figures inside an
 * optional: empty figures mean an own app with nothing stored, while no value at all is what a
 * competitor gets. The last two tests need no database and pass days or a ready-made model
 * directly.
 */
#include "ReadModels/StoreHistory.h"

#include "Records/ListingSnapshot.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>

namespace tallisk {
namespace {

// The id stays unset here; the database tests take the record that upsert returns, whose id they
// dereference.
TrackedApp historyTestApp(Store store, std::string storeID, std::string name, bool isMine,
                          std::optional<std::string> label = std::nullopt)
{
    TrackedApp app;
    app.store = store;
    app.storeID = std::move(storeID);
    app.name = std::move(name);
    app.isMine = isMine;
    app.label = std::move(label);
    return app;
}

using Metric = SearchTrafficCount::Metric;

// The text must be a valid day such as 2024-01-30, since the parsed optional is dereferenced
// without a test.
Day trafficDay(std::string_view text)
{
    return *Day::parse(text);
}

class StoreHistoryModels : public ::testing::Test {
protected:
    // Must stay above the apps, whose initialisers write to it.
    TalliskDatabase db = TalliskDatabase::inMemory();
    std::chrono::system_clock::time_point checkedAt =
        std::chrono::system_clock::time_point(std::chrono::seconds(1772445600));
    TrackedApp focus =
        db.upsert(historyTestApp(Store::appStore, "555", "Focus: Study Timer", true));
    // Shares the store ID 555 with focus but is a record of its own, with another id. This is the
    // pair behind the iPad test.
    TrackedApp focusPad = db.upsert(historyTestApp(Store::iPad, "555", "Focus: Study Timer", true));
    TrackedApp tally =
        db.upsert(historyTestApp(Store::googlePlay, "com.tally.counter", "Tally Counter", true));
    TrackedApp rival =
        db.upsert(historyTestApp(Store::appStore, "777", "Rival – Timer", false, "The rival"));

    // Writes one US day as two reports, as impressions and downloads come from different ones.
    // Page views are never written, which is why they are 0 in the expected months.
    void storeImpressions(std::int64_t appID, std::string_view day, std::int64_t impressions,
                          std::int64_t downloads)
    {
        const Day when = trafficDay(day);
        db.saveSearchTraffic(appID, AppleReport::engagement,
                             {{when, "US", Metric::impressions, impressions}}, std::set<Day>{when},
                             when);
        db.saveSearchTraffic(appID, AppleReport::downloads,
                             {{when, "US", Metric::firstDownloads, downloads}}, std::set<Day>{when},
                             when);
    }

    // The time is a run of digits, year first. Captures that differ in name are what produces a
    // listing change.
    void keepCapture(std::int64_t appID, std::string_view at, std::string name)
    {
        db.saveArchivedListing(appID, at, "https://apps.apple.com/us/app/id555",
                               ListingSnapshot{{{ListingField::name, std::move(name)}}});
    }
};

TEST_F(StoreHistoryModels, readsAnIPadAppUnderItsIPhoneTwin)
{
    // Everything is stored under the id of focus, while the model is asked for focusPad.
    storeImpressions(*focus.id, "2024-01-30", 100, 3);
    storeImpressions(*focus.id, "2024-01-31", 50, 2);
    storeImpressions(*focus.id, "2024-02-01", 7, 1);
    db.setHistoryStatus(*focus.id, HistorySource::appStoreSearch,
                        HistoryStatus::ready("2024-02-01"), checkedAt);
    db.setHistoryStatus(*focus.id, HistorySource::archive, HistoryStatus::reading(), checkedAt);
    keepCapture(*focus.id, "20230105101010", "Focus");
    keepCapture(*focus.id, "20240220101010", "Focus: Study Timer");
    // The total of captures to read is a setting, and the marks below record those already read,
    // keyed by app id and capture time.
    db.setSetting(archiveTotalSetting(*focus.id), "5");
    for (const auto* capture : {"20230105101010", "20240220101010"})
        db.markRead(kArchiveMarkSource, std::to_string(*focus.id) + ":" + capture, *focus.id,
                    checkedAt);

    const auto model = StoreHistory::model(db, focusPad);
    // The model keeps the app that was asked for, not the twin whose rows were read.
    EXPECT_EQ(model.app, focusPad);
    ASSERT_TRUE(model.traffic);
    const auto& traffic = std::get<AppStoreTraffic>(*model.traffic);
    EXPECT_EQ(traffic.state, HistoryStatus::ready("2024-02-01"));
    // Oldest first, as the days come.
    EXPECT_EQ(traffic.months,
              (std::vector<SearchTrafficMonth>{{"2024-01", 150, 0, 5}, {"2024-02", 7, 0, 1}}));
    EXPECT_EQ(traffic.days.size(), 3u);

    EXPECT_EQ(model.archive.state, HistoryStatus::reading());
    EXPECT_EQ(model.archive.captures, 2);
    EXPECT_EQ(model.archive.first, trafficDay("2023-01-05"));
    EXPECT_EQ(model.archive.last, trafficDay("2024-02-20"));
    // Two captures with different names make one change; the first has nothing before it to differ
    // from.
    ASSERT_EQ(model.archive.changes.size(), 1u);
    EXPECT_EQ(model.archive.examined, 2);
    EXPECT_EQ(model.archive.total, 5);
    // Total less examined: 5 - 2 = 3.
    EXPECT_EQ(model.archive.left(), 3);
}

TEST_F(StoreHistoryModels, givesAPlayAppItsListingTrafficAndSearchTerms)
{
    db.savePlayListing(*tally.id, "2024-03",
                       {{trafficDay("2024-03-01"), "Google Play search", "tally", 40, 4},
                        {trafficDay("2024-03-02"), "Google Play explore", std::nullopt, 10, 1}});
    const auto model = StoreHistory::model(db, tally);
    ASSERT_TRUE(model.traffic);
    const auto& traffic = std::get<GooglePlayTraffic>(*model.traffic);
    // No history status was saved for this app, so the state is unset rather than some default
    // status.
    EXPECT_EQ(traffic.state, std::nullopt);
    // Both rows count for the month, 40 + 10 = 50 and 4 + 1 = 5, but the row without a search term
    // stays out of the terms.
    EXPECT_EQ(traffic.months, (std::vector<PlayListingMonth>{{"2024-03", 50, 5}}));
    EXPECT_EQ(traffic.terms, (std::vector<PlaySearchTerm>{{"tally", 40, 4}}));
}

TEST_F(StoreHistoryModels, anOwnAppWithNothingStoredHasEmptyTraffic)
{
    const auto model = StoreHistory::model(db, focus);
    // The traffic is present though empty, which sets an own app apart from a competitor.
    ASSERT_TRUE(model.traffic);
    EXPECT_EQ(std::get<AppStoreTraffic>(*model.traffic), AppStoreTraffic{});
    EXPECT_EQ(model.archive, ArchiveSummary{});
}

TEST_F(StoreHistoryModels, aCompetitorHasNoTrafficButItsArchive)
{
    keepCapture(*rival.id, "20220101000000", "Rival");
    const auto model = StoreHistory::model(db, rival);
    EXPECT_FALSE(model.traffic);
    EXPECT_EQ(model.archive.captures, 1);
    EXPECT_EQ(model.archive.total, std::nullopt);
    // With no total known, nothing is reported as left; one capture held must not turn into a
    // negative number.
    EXPECT_EQ(model.archive.left(), 0);
}

TEST_F(StoreHistoryModels, anAppWithoutIDReadsNothing)
{
    TrackedApp unsaved = focus;
    unsaved.id.reset();
    // The app is handed back as it came, with no traffic at all although it is an own app.
    EXPECT_EQ(StoreHistory::model(db, unsaved),
              (StoreHistoryModel{.app = unsaved, .traffic = std::nullopt, .archive = {}}));
}

TEST(StoreHistoryMonths, addUpEachRunOfDaysOfOneMonth)
{
    // The vector type is spelled out because an empty brace list could not tell which kind of
    // total is meant.
    EXPECT_EQ(StoreHistory::months(std::vector<SearchTrafficTotal>{}),
              std::vector<SearchTrafficMonth>{});
    // The days come oldest first, so those of one month stand together. The year is part of the
    // key: 31 December closes 2023-12, and the two January days give 2 + 3 = 5 and 0 + 1 = 1.
    EXPECT_EQ(StoreHistory::months(std::vector<PlayListingTotal>{{trafficDay("2023-12-31"), 1, 1},
                                                                 {trafficDay("2024-01-01"), 2, 0},
                                                                 {trafficDay("2024-01-15"), 3, 1}}),
              (std::vector<PlayListingMonth>{{"2023-12", 1, 1}, {"2024-01", 5, 1}}));
}

TEST(StoreHistoryTable, holdsTheMonthsOfTheTrafficOrElseTheListingChanges)
{
    Strings::ScopedLanguage english(UILanguage::en);
    TrackedApp focus = historyTestApp(Store::appStore, "555", "Focus: Study Timer", true);
    focus.id = 1;
    StoreHistoryModel model{
        .app = focus,
        .traffic =
            AppStoreTraffic{.state = std::nullopt, .months = {{"2024-01", 150, 12, 5}}, .days = {}},
        .archive = {}};
    // One change lacks an earlier value and one has just a year as its time, for the table of
    // changes further down.
    model.archive.changes = {
        ArchivedChange{"20230105101010", ListingField::subtitle, std::nullopt, "Stay on task"},
        ArchivedChange{"2023", ListingField::name, "Focus", "Focus: Study Timer"}};

    auto table = DataTables::storeHistory(model);
    // Without a label the table name uses Focus, the part of the app name before the colon.
    EXPECT_EQ(table.name, "Focus · App Store · Traffic");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Month", "Search Impressions", "Page Views",
                                                       "First Downloads"}));
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"2024-01", "150", "12", "5"}}));

    // Traffic without months counts as none, so the table falls back to the listing changes.
    model.traffic = AppStoreTraffic{};
    // A label is used whole, colon included.
    model.app.label = "Focus Pro: the timer";
    table = DataTables::storeHistory(model);
    EXPECT_EQ(table.name, "Focus Pro: the timer · App Store · Traffic");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Day", "Field", "Before", "After"}));
    // A full capture time is cut to its day, a bare year stays as it is, and a missing earlier
    // value becomes an empty cell.
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{
                              {"2023-01-05", "Subtitle", "", "Stay on task"},
                              {"2023", "Name", "Focus", "Focus: Study Timer"}}));

    model.traffic = GooglePlayTraffic{
        .state = std::nullopt, .months = {{"2024-03", 1234567, 89}}, .days = {}, .terms = {}};
    model.app.store = Store::googlePlay;
    model.archive.changes.clear();
    table = DataTables::storeHistory(model);
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Month", "Visitors", "Installs"}));
    // Numbers are written without grouping, unlike in the sentences of the interface.
    EXPECT_EQ(table.rows, (std::vector<std::vector<std::string>>{{"2024-03", "1234567", "89"}}));

    // Takes over from the English scope, which is still alive, until the test ends. The label and
    // the store set above stay in place.
    Strings::ScopedLanguage french(UILanguage::fr);
    model.traffic.reset();
    table = DataTables::storeHistory(model);
    EXPECT_EQ(table.name, "Focus Pro: the timer · Google Play · Trafic");
    EXPECT_EQ(table.columns, (std::vector<std::string>{"Jour", "Champ", "Avant", "Après"}));
    // With neither traffic nor changes the table still has its name and columns, just no rows.
    EXPECT_TRUE(table.rows.empty());
}

} // namespace
} // namespace tallisk
