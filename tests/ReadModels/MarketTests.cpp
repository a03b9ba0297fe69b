/*
 * Checks what the market page reads back for one app, one country and one day, along with the
 * competition figures shown on it. The fixture seeds a database with tracked phrases, final
 * readings, listing snapshots and result pages, then market() turns them into one model that the
 * tests compare. Days are offsets from a single fixed day, so expected values can be worked out by
 * hand. Seeding has to come before the call to market(), which returns a finished model by value.
 */
#include "ReadModels/Market.h"

#include "ReadModelSeeds.h"
#include "Records/ListingSnapshot.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

const Day kMarketToday{2026, 3, 10};
// 9 January 2026, earlier than the oldest reading, page or listing stored here (seven days back),
// so tracking has begun before any of them.
const Day kMarketSince = kMarketToday.adding(-60);

// Keeps the order of the rows, so comparing the result checks the sorting as well as the content.
std::vector<std::string> marketPhrases(const MarketModel& model)
{
    std::vector<std::string> phrases;
    for (const auto& row : model.rows)
        phrases.push_back(row.phrase);
    return phrases;
}

class MarketPage : public ::testing::Test {
protected:
    // Members are built in declaration order: the language is in place before the seeds and the
    // app are made, and is released after them.
    const Strings::ScopedLanguage english{UILanguage::en};
    testing::ReadModelSeeds seeds;
    // Needs seeds to be built already, so it must stay declared below it.
    TrackedApp app = seeds.addApp("100");

    MarketModel market(const std::string& country = "us")
    {
        return ReadModels::market(seeds.database, app, country, kMarketToday);
    }
    // Counts days backwards: 0 is today and 7 is 3 March. The reading is stored under the final
    // marker instead of a numbered sample.
    void finalOn(const Phrase& phrase, std::int64_t daysAgo, ObservationStatus status)
    {
        seeds.observe(app, phrase, kMarketToday.adding(-daysAgo), RankObservation::final,
                      std::move(status));
    }
    // Stores a listing for the United States only, so it serves tests that read the default
    // country. The app must be saved, because its id is dereferenced.
    void listing(Day day, std::string name, std::string subtitle)
    {
        ListingSnapshot snapshot;
        snapshot.fields[ListingField::name] = std::move(name);
        snapshot.fields[ListingField::subtitle] = std::move(subtitle);
        seeds.database.saveSnapshot(day, *app.id, "us", snapshot, day.startDate(Calendar::utc()));
    }
    // The order of ids is the order of the results: the first id is the top result. Names are made
    // from the ids, so "3" becomes "App 3", which lets a test predict the row's top apps.
    void page(const Phrase& phrase, Day day, const std::vector<std::string>& ids)
    {
        std::vector<SearchEntry> entries;
        for (const auto& id : ids)
            entries.push_back(SearchEntry{id, "App " + id, std::nullopt});
        seeds.database.saveSerp(day, *phrase.id, entries);
    }
};

TEST_F(MarketPage, anUnsavedAppGivesAnEmptyPageOfThatDay)
{
    // Works on a copy, so the fixture's app keeps its id.
    TrackedApp unsaved = app;
    unsaved.id.reset();
    // The whole model is compared: the app, country and day come back as given, while the rows,
    // the bands and the last field stay empty.
    EXPECT_EQ(ReadModels::market(seeds.database, unsaved, "us", kMarketToday),
              (MarketModel{unsaved, "us", kMarketToday, {}, Bands{}, std::nullopt}));
}

TEST_F(MarketPage, aListingReadDaysAgoGivesTheFicheOfItsDayEvenWithoutKeywords)
{
    // The listing dates from 7 March. The fiche must carry that day and not the day asked for,
    // which shows that an older listing is still used when today has none.
    listing(kMarketToday.adding(-3), "Notes", "Journal and ideas");
    seeds.track(app, "notes", "fr", kMarketSince); // another country's keyword
    const auto model = market();
    EXPECT_TRUE(model.rows.empty());
    EXPECT_EQ(model.bands, Bands{});
    ASSERT_TRUE(model.fiche);
    EXPECT_EQ(model.fiche->day, kMarketToday.adding(-3));
    // The snapshot holds two fields, the name and the subtitle. No keyword is tracked in the
    // United States, so none can be absent from them.
    EXPECT_EQ(model.fiche->lines.size(), 2U);
    EXPECT_TRUE(model.fiche->absent.empty());
}

TEST_F(MarketPage, keywordsAreSortedByReadingThenRankThenText)
{
    // The texts run against the expected order: "aaa" has no reading and must come last although
    // it sorts first as text. Likewise "b" is tracked before "a", so their tie at rank 5 can't be
    // settled by insertion order.
    const Phrase none = seeds.track(app, "aaa", "us", kMarketSince);
    const Phrase notRanked = seeds.track(app, "bbb", "us", kMarketSince);
    const Phrase corrected = seeds.track(app, "ccc", "us", kMarketSince);
    const Phrase b = seeds.track(app, "b", "us", kMarketSince);
    const Phrase a = seeds.track(app, "a", "us", kMarketSince);
    const Phrase suspect = seeds.track(app, "ddd", "us", kMarketSince);
    const Phrase correctedRanked = seeds.track(app, "eee", "us", kMarketSince);
    finalOn(notRanked, 0, ObservationStatus::notRanked(250));
    finalOn(corrected, 0, ObservationStatus::corrected("cc", std::nullopt));
    finalOn(correctedRanked, 0, ObservationStatus::corrected("ee", 40));
    finalOn(b, 0, ObservationStatus::measured(5));
    finalOn(a, 0, ObservationStatus::measured(5));
    finalOn(suspect, 0, ObservationStatus::suspect("crosscheck", 1));

    const auto model = market();
    // Measured ranks come first (a and b at 5, then by text), then corrected ones with a rank
    // before those without (eee at 40, ccc), then not ranked (bbb), then suspect (ddd), then no
    // reading (aaa).
    EXPECT_EQ(marketPhrases(model),
              (std::vector<std::string>{"a", "b", "eee", "ccc", "bbb", "ddd", "aaa"}));
    EXPECT_EQ(model.bands.top10, 2);
    EXPECT_EQ(model.bands.corrected, 2);
    EXPECT_EQ(model.bands.absent, 1);
    // A suspect reading counts as no measure, so ddd joins aaa here. With two in the top ten, two
    // corrected and one absent, that accounts for the seven rows.
    EXPECT_EQ(model.bands.noMeasure, 2);
    EXPECT_EQ(model.rows.front().concept_, "a");
    EXPECT_EQ(model.rows.front().cell.status, ObservationStatus::measured(5));
}

TEST_F(MarketPage, theWeeklyChangeIsNoneWhenTheReadingsSpreadsMeet)
{
    const Phrase moved = seeds.track(app, "moved", "us", kMarketSince);
    const Phrase within = seeds.track(app, "within", "us", kMarketSince);
    const Phrase fresh = seeds.track(app, "fresh", "us", kMarketSince);
    // The three numbers are the rank and the two ends of its spread; here the spread is the single
    // rank 12.
    finalOn(moved, 0, ObservationStatus::measured(12, 12, 12));
    finalOn(moved, 7, ObservationStatus::measured(20));
    finalOn(within, 0, ObservationStatus::measured(12, 12, 12));
    // The spread of a week ago runs from 11 to 20 and contains today's 12, so the change is 0
    // although the ranks differ by 8.
    finalOn(within, 7, ObservationStatus::measured(20, 11, 20));
    finalOn(fresh, 0, ObservationStatus::measured(3));

    std::map<std::string, std::optional<std::int64_t>> deltas;
    // The temporary model lives for the whole loop because the range binds to its data member
    // rows. Going through a function that returns a reference would not keep it alive in the same
    // way before C++23.
    for (const auto& row : market().rows)
        deltas[row.phrase] = row.delta7;
    // Rank 20 to 12 gives +8: a positive change is a rise. A phrase with no reading a week ago has
    // no change at all, which is distinct from 0.
    EXPECT_EQ(deltas["moved"], 8);
    EXPECT_EQ(deltas["within"], 0);
    EXPECT_EQ(deltas["fresh"], std::nullopt);
}

TEST_F(MarketPage, topAppsAndCompetitionComeFromYesterdaysPageUntilTodaysIsStored)
{
    const Phrase notes = seeds.track(app, "notes", "us", kMarketSince);
    const Phrase journal = seeds.track(app, "journal", "us", kMarketSince);
    // Notes has no page for today, so yesterday's is used, while journal has its own. The choice
    // is made phrase by phrase.
    page(notes, kMarketToday.adding(-1), {"1", "100", "3", "4", "5", "6"});
    page(journal, kMarketToday, {"7", "8", "9"});
    std::vector<StoreApp> apps;
    // The sixth app is beyond the five shown and still counts for the competition.
    for (const auto* id : {"1", "100", "3", "4", "6"})
        apps.push_back(StoreApp{Store::appStore, id, "us", "", AppFace{std::nullopt, 4.0, 2000},
                                kMarketToday.startDate(Calendar::utc())});
    seeds.database.saveStoreApps(apps);

    const auto model = market();
    // Stops the test here if a row is missing, because the next lines index both rows and take the
    // second whenever the first is not the wanted one.
    ASSERT_EQ(model.rows.size(), 2U);
    const auto& journalRow = model.rows[0].phrase == "journal" ? model.rows[0] : model.rows[1];
    const auto& notesRow = model.rows[0].phrase == "notes" ? model.rows[0] : model.rows[1];
    EXPECT_EQ(notesRow.top, (std::vector<TopApp>{{"1", "App 1", false},
                                                 {"100", "App 100", true},
                                                 {"3", "App 3", false},
                                                 {"4", "App 4", false},
                                                 {"5", "App 5", false}}));
    // Of the six results, five have a stored rating count (1, 100, 3, 4 and 6), each of 2000. The
    // user's own app 100 is needed to reach five; app 5 was never stored.
    EXPECT_EQ(notesRow.competition, (Competition{2000, 5, Competition::Level::high}));
    EXPECT_EQ(journalRow.top.size(), 3U);
    // None of 7, 8 and 9 has a stored app, so there is no competition figure, although the three
    // are still listed.
    EXPECT_EQ(journalRow.competition, std::nullopt);
}

TEST_F(MarketPage, competitionsOfManyPhrasesPreferTheFacesSeenInEachPhrasesCountry)
{
    // The same text in two countries gives two phrases with their own ids, and the results below
    // are keyed by those ids.
    const Phrase us = seeds.track(app, "notes", "us", kMarketSince);
    const Phrase fr = seeds.track(app, "notes", "fr", kMarketSince);
    const std::vector<std::string> ids{"1", "2", "3", "4", "5"};
    page(us, kMarketToday, ids);
    page(fr, kMarketToday.adding(-1), ids);
    const Instant seen = kMarketToday.startDate(Calendar::utc());
    std::vector<StoreApp> apps;
    for (const auto& id : ids) {
        // Seen in the United States first, in France an hour later.
        apps.push_back(
            StoreApp{Store::appStore, id, "us", "", AppFace{std::nullopt, 4.0, 50}, seen});
        // The later hour makes the French faces the latest anywhere, which is what the German
        // lookup falls back to.
        apps.push_back(StoreApp{Store::appStore, id, "fr", "", AppFace{std::nullopt, 4.0, 5000},
                                seen + std::chrono::hours(1)});
    }
    seeds.database.saveStoreApps(apps);
    const auto found = seeds.database.read([&](Connection& c) {
        return ReadModels::competitions(c, app, {{*us.id, "us"}, {*fr.id, "fr"}, {*fr.id, "de"}},
                                        kMarketToday);
    });
    // The country wins over recency: the French faces are newer and have 5000 ratings, yet the
    // American 50 is used for the American phrase.
    EXPECT_EQ(found.at(*us.id), (Competition{50, 5, Competition::Level::low}));
    // The last entry for a phrase wins: no face seen in Germany, so the latest anywhere.
    EXPECT_EQ(found.at(*fr.id), (Competition{5000, 5, Competition::Level::high}));
}

TEST_F(MarketPage, theFicheListsTheKeywordsWithNoWordInTheListing)
{
    listing(kMarketToday, "Notes", "Journal and ideas");
    // Both words are in the subtitle "Journal and ideas", though not side by side and with another
    // capital, so the phrase counts as found there.
    const Phrase inSubtitle = seeds.track(app, "journal ideas", "us", kMarketSince);
    const Phrase nowhere = seeds.track(app, "planner", "us", kMarketSince);
    seeds.track(app, "notes", "us", kMarketSince);
    const auto model = market();
    ASSERT_TRUE(model.fiche);
    EXPECT_EQ(model.fiche->day, kMarketToday);
    EXPECT_EQ(model.fiche->absent, std::vector<std::string>{"planner"});
    for (const auto& row : model.rows) {
        // Rows are matched by phrase id, since their order is not what this test is about.
        if (row.phraseID == *inSubtitle.id) {
            EXPECT_EQ(row.place->kind, FichePlace::Kind::second);
        }
        if (row.phraseID == *nowhere.id) {
            EXPECT_EQ(row.place->kind, FichePlace::Kind::absent);
        }
    }
}

TEST_F(MarketPage, withoutListingNoKeywordHasAPlace)
{
    seeds.track(app, "notes", "us", kMarketSince);
    const auto model = market();
    ASSERT_EQ(model.rows.size(), 1U);
    // Without a listing the place is empty, not of the absent kind, which means a listing was
    // looked at and lacks the words.
    EXPECT_EQ(model.rows.front().place, std::nullopt);
    EXPECT_EQ(model.fiche, std::nullopt);
}

} // namespace
} // namespace tallisk
