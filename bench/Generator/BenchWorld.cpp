#include "BenchWorld.h"

#include "Records/Alert.h"
#include "Records/Calendar.h"
#include "Records/CanaryRecord.h"
#include "Records/ChangeEvent.h"
#include "Records/ChartKind.h"
#include "Records/ChartRank.h"
#include "Records/Experiment.h"
#include "Records/ListingSnapshot.h"
#include "Records/Market.h"
#include "Records/PopularityRow.h"
#include "Records/RankObservation.h"
#include "Records/RatingReading.h"
#include "Records/RunReport.h"
#include "Records/SearchPage.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <random>
#include <string_view>

namespace tallisk::bench {

namespace {

using namespace std::chrono_literals;

constexpr std::array<std::string_view, 25> kAppStoreCountries{
    "us", "fr", "de", "gb", "it", "es", "br", "jp", "kr", "ru", "tr", "ca", "au",
    "mx", "nl", "pt", "be", "ch", "at", "se", "dk", "no", "fi", "pl", "ie"};
constexpr std::array<std::string_view, 5> kPlayCountries{"us", "fr", "de", "gb", "es"};
constexpr std::array<std::string_view, 8> kFirstWords{"budget", "habit",   "meal",  "sleep",
                                                      "photo",  "expense", "water", "step"};
constexpr std::array<std::string_view, 5> kSecondWords{"tracker", "planner", "diary", "coach",
                                                       "counter"};
constexpr int kAppStorePhrases = 170;
constexpr int kPlayPhrases = 30;
constexpr int kConcepts = 40;
constexpr int kPoolApps = 300;           // other apps that fill the result pages
constexpr std::int64_t kGapFromEnd = 60; // the ten days without any run start this far back
constexpr std::int64_t kGapDays = 10;

struct World {
    std::vector<TrackedApp> apps; // own App Store ×2, own Google Play, competitors ×2
    std::vector<std::pair<std::int64_t, Market>> appStorePhrases; // phrase id, market
    std::vector<std::pair<std::int64_t, Market>> playPhrases;
    std::vector<std::pair<std::int64_t, std::string>> phraseTexts; // every phrase
};

// A generator seeded by the shape's seed and the day's distance from the end, so the last 90
// days of both histories are the same.
std::mt19937_64 dayGenerator(const BenchShape& shape, std::int64_t daysBeforeEnd)
{
    return std::mt19937_64(shape.seed * 1'000'003ULL + static_cast<std::uint64_t>(daysBeforeEnd));
}

std::uint64_t mix(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    return x ^ (x >> 29);
}

Instant at(Day day, std::chrono::minutes time)
{
    static const Calendar utc = Calendar::utc();
    return day.startDate(utc) + time;
}

std::string poolID(Store store, int index)
{
    return store == Store::googlePlay ? "com.pool.app" + std::to_string(index)
                                      : std::to_string(2'000'000'000 + index);
}

World buildWorld(TalliskDatabase& database, Day first)
{
    World world;
    const auto app = [&](Store store, std::string storeID, std::string name, bool mine) {
        return database.upsert(
            TrackedApp{std::nullopt, store, std::move(storeID), std::move(name), mine, {}});
    };
    world.apps = {app(Store::appStore, "1000000001", "Pocket Budget: Money Planner", true),
                  app(Store::appStore, "1000000002", "Meal Diary - Food Log", true),
                  app(Store::googlePlay, "com.example.budget", "Pocket Budget", true),
                  app(Store::appStore, "1000000004", "Rival Budget", false),
                  app(Store::appStore, "1000000005", "Other Planner", false)};
    std::vector<std::int64_t> concepts;
    for (int i = 0; i < kConcepts; ++i) {
        const std::string label = std::string(kFirstWords[i % kFirstWords.size()]) + " " +
                                  std::string(kSecondWords[i / kFirstWords.size()]);
        concepts.push_back(*database.addConcept(label).id);
    }
    const auto conceptLabel = [&](int i) {
        return std::string(kFirstWords[i % kFirstWords.size()]) + " " +
               std::string(kSecondWords[i / kFirstWords.size()]);
    };
    // Phrase p goes to market p mod (countries) and concept p mod 40: no pair repeats.
    for (int p = 0; p < kAppStorePhrases; ++p) {
        const auto market =
            Market::appStore(kAppStoreCountries[p % kAppStoreCountries.size()], "en");
        const auto phrase =
            database.addPhrase(concepts[p % kConcepts], market, conceptLabel(p % kConcepts));
        world.appStorePhrases.emplace_back(*phrase.id, market);
        world.phraseTexts.emplace_back(*phrase.id, phrase.text);
    }
    for (int p = 0; p < kPlayPhrases; ++p) {
        const auto market = Market::googlePlay(kPlayCountries[p % kPlayCountries.size()], "en");
        const auto phrase =
            database.addPhrase(concepts[p % kConcepts], market, conceptLabel(p % kConcepts));
        world.playPhrases.emplace_back(*phrase.id, market);
        world.phraseTexts.emplace_back(*phrase.id, phrase.text);
    }
    std::vector<std::int64_t> appStoreIDs;
    for (const auto& [id, market] : world.appStorePhrases)
        appStoreIDs.push_back(id);
    std::vector<std::int64_t> playIDs;
    for (const auto& [id, market] : world.playPhrases)
        playIDs.push_back(id);
    for (const std::size_t index : {0u, 1u, 3u, 4u})
        database.track(*world.apps[index].id, appStoreIDs, first);
    database.track(*world.apps[2].id, playIDs, first);
    database.recordCompetitor(*world.apps[3].id, *world.apps[0].id, first);
    database.recordCompetitor(*world.apps[4].id, *world.apps[0].id, first);

    // The faces of every app that shows on the result pages, in every country.
    std::vector<StoreApp> faces;
    std::mt19937_64 random(7);
    for (const Store store : {Store::appStore, Store::googlePlay}) {
        for (int i = 0; i < kPoolApps; ++i) {
            const std::int64_t reviews =
                static_cast<std::int64_t>(std::pow(10.0, (random() % 500) / 100.0));
            for (const auto country :
                 store == Store::googlePlay
                     ? std::vector<std::string_view>(kPlayCountries.begin(), kPlayCountries.end())
                     : std::vector<std::string_view>(kAppStoreCountries.begin(),
                                                     kAppStoreCountries.end()))
                faces.push_back(StoreApp{store, poolID(store, i), std::string(country),
                                         "Pool app " + std::to_string(i),
                                         AppFace{std::nullopt, 4.2, reviews}, at(first, 0min)});
        }
    }
    database.saveStoreApps(faces);
    return world;
}

// The day's final of one tracking: 60 % measured, 25 % not ranked, then corrected, suspect,
// failed and skipped.
ObservationStatus finalStatus(std::uint64_t roll, std::int64_t rank, Store store)
{
    const auto slot = roll % 100;
    if (slot < 60)
        return ObservationStatus::measured(rank, std::max<std::int64_t>(1, rank - 2), rank + 2);
    if (slot < 85) return ObservationStatus::notRanked(searchCap(store));
    if (slot < 90) return ObservationStatus::corrected("budgets", rank);
    if (slot < 94) return ObservationStatus::suspect("crosscheck", rank);
    if (slot < 97) return ObservationStatus::failed(FailureReason::transient);
    return ObservationStatus::skipped(SkipReason::noRunThatDay);
}

void writeDay(TalliskDatabase& database, const World& world, const BenchShape& shape, Day day,
              std::int64_t daysBeforeEnd)
{
    auto random = dayGenerator(shape, daysBeforeEnd);
    std::array<std::int64_t, 3> runs{};
    for (std::size_t r = 0; r < runs.size(); ++r)
        runs[r] = database.beginRun(day, "schedule", at(day, std::chrono::hours(7 + 6 * r)));

    RunReport report(day);
    database.write([&](Connection& c) {
        for (std::size_t a = 0; a < world.apps.size(); ++a) {
            const auto& app = world.apps[a];
            const auto& phrases =
                app.store == Store::googlePlay ? world.playPhrases : world.appStorePhrases;
            for (const auto& [phraseID, market] : phrases) {
                const std::uint64_t key = mix(*app.id, static_cast<std::uint64_t>(phraseID));
                const std::int64_t base = 1 + static_cast<std::int64_t>(key % 120);
                const std::int64_t rank =
                    1 + (base + static_cast<std::int64_t>(random() % 9)) % 200;
                for (std::int64_t sample = 0; sample < 3; ++sample) {
                    const std::int64_t seen = std::max<std::int64_t>(
                        1, rank + static_cast<std::int64_t>(random() % 5) - 2);
                    const auto status = random() % 100 < 75
                                            ? ObservationStatus::measured(seen)
                                            : ObservationStatus::notRanked(searchCap(app.store));
                    TalliskDatabase::insert(
                        c, RankObservation{
                               day, *app.id, phraseID, sample, status, std::nullopt, 250,
                               at(day, std::chrono::hours(7 + 6 * sample) +
                                           std::chrono::minutes(phraseID % 50)),
                               "native", std::nullopt, runs[static_cast<std::size_t>(sample)]});
                }
                const auto status = finalStatus(random(), rank, app.store);
                ++report.searches;
                ++(status.statusCase() == ObservationStatus::Case::measured ? report.measured
                                                                            : report.notRanked);
                TalliskDatabase::insert(
                    c, RankObservation{day, *app.id, phraseID, RankObservation::final, status, 3,
                                       250, at(day, 23h), "native", std::nullopt, runs[2]});
            }
        }
        // The first ten results of every phrase.
        for (const auto* phrases : {&world.appStorePhrases, &world.playPhrases}) {
            for (const auto& [phraseID, market] : *phrases) {
                std::vector<SearchEntry> top;
                for (int r = 0; r < 10; ++r) {
                    const int index = static_cast<int>(
                        (mix(static_cast<std::uint64_t>(phraseID), r) + random() % 3) % kPoolApps);
                    top.push_back({poolID(market.store, index), "Pool app " + std::to_string(index),
                                   std::nullopt});
                }
                TalliskDatabase::insertSerp(c, day, phraseID, top);
            }
        }
        // Listings, ratings and chart places of every app in every country it is tracked in.
        std::vector<ChartRank> charts;
        for (const auto& app : world.apps) {
            const auto countries =
                app.store == Store::googlePlay
                    ? std::vector<std::string_view>(kPlayCountries.begin(), kPlayCountries.end())
                    : std::vector<std::string_view>(kAppStoreCountries.begin(),
                                                    kAppStoreCountries.end());
            for (const auto country : countries) {
                const double rating = 3.5 + static_cast<double>(random() % 15) / 10.0;
                const std::int64_t count = 1000 + static_cast<std::int64_t>(daysBeforeEnd % 500);
                ListingSnapshot snapshot;
                snapshot.fields[ListingField::name] = app.name;
                snapshot.fields[app.store == Store::googlePlay ? ListingField::shortDescription
                                                               : ListingField::subtitle] =
                    daysBeforeEnd / 14 % 2 == 0 ? "Plan every expense"
                                                : "Budget tracker and planner";
                snapshot.fields[ListingField::rating] = std::to_string(rating).substr(0, 3);
                snapshot.fields[ListingField::ratingCount] = std::to_string(count);
                TalliskDatabase::saveSnapshot(c, day, *app.id, country, snapshot, at(day, 8h));
                TalliskDatabase::keepRating(c, *app.id, country,
                                            RatingReading{day, rating, count, true});
                if (app.isMine)
                    charts.push_back(ChartRank{
                        day, *app.id, std::string(country), ChartKind::topFree, 6015, "Finance",
                        1 + static_cast<std::int64_t>(random() % 200), 200, at(day, 9h)});
            }
            // A listing change every two weeks, an experiment for the user's own apps.
            if (daysBeforeEnd % 14 == 0) {
                const auto change = TalliskDatabase::save(
                    c, ChangeEvent{std::nullopt, *app.id, std::string(countries.front()),
                                   ListingField::subtitle, "Plan every expense",
                                   "Budget tracker and planner", day});
                if (app.isMine)
                    TalliskDatabase::save(c, Experiment{std::nullopt, *change.id, *app.id,
                                                        change.country, day, day.adding(28)});
            }
        }
        TalliskDatabase::saveChartRanks(c, charts);
        for (const auto country : kAppStoreCountries)
            TalliskDatabase::recordCanary(c, CanaryRecord{day, "ios:" + std::string(country),
                                                          "crosscheck", random() % 10 != 0,
                                                          "12 of 12", at(day, 10h)});
        for (int i = 0; i < 5; ++i)
            TalliskDatabase::raise(
                c, Alert{std::nullopt, day,
                         i % 2 == 0 ? AlertKind::bigMove : AlertKind::competitorChanged,
                         "subject " + std::to_string(i), "Something moved.", at(day, 23h), true});
        // Store-ads popularity, once a week.
        if (daysBeforeEnd % 7 == 0) {
            std::vector<PopularityRow> rows;
            for (const auto& [phraseID, market] : world.appStorePhrases) {
                const auto text = std::find_if(world.phraseTexts.begin(), world.phraseTexts.end(),
                                               [&](const auto& p) { return p.first == phraseID; });
                rows.push_back(PopularityRow{text->second, market.country, day.string(),
                                             5 + static_cast<std::int64_t>(random() % 90),
                                             std::nullopt, std::nullopt, std::nullopt});
            }
            TalliskDatabase::savePopularity(c, rows, at(day, 6h));
        }
    });
    for (std::size_t r = 0; r < runs.size(); ++r)
        database.finishRun(runs[r], at(day, std::chrono::hours(8 + 6 * r)), report);
}

void writeWorld(const std::filesystem::path& file, const BenchShape& shape);

} // namespace

BenchShape twoYears()
{
    return {"two-years", 730, 2026};
}

BenchShape ninetyDays()
{
    return {"ninety-days", 90, 2026};
}

Day benchToday()
{
    return Day{2026, 12, 15};
}

void writeBenchDatabase(const std::filesystem::path& file, const BenchShape& shape)
{
    // Written under another name and renamed when complete, so an interrupted run never leaves
    // a file that looks finished.
    const std::filesystem::path partial = file.string() + ".partial";
    for (const auto& path : {file, partial})
        for (const char* suffix : {"", "-wal", "-shm"})
            std::filesystem::remove(path.string() + suffix);
    writeWorld(partial, shape);
    std::filesystem::rename(partial, file);
}

namespace {

void writeWorld(const std::filesystem::path& file, const BenchShape& shape)
{
    TalliskDatabase database(file, 60s);
    const Day today = benchToday();
    const Day first = today.adding(-(shape.days - 1));
    const World world = buildWorld(database, first);
    for (std::int64_t back = shape.days - 1; back >= 0; --back) {
        // Ten days without any run: the computer was away.
        if (back >= kGapFromEnd - kGapDays && back < kGapFromEnd) continue;
        writeDay(database, world, shape, today.adding(-back), back);
    }
    database.write([&](Connection& c) {
        for (std::int64_t conceptID = 1; conceptID <= 10; ++conceptID) {
            TalliskDatabase::setNote(c, "Watch this one before the spring release.", conceptID,
                                     at(today, 9h));
            TalliskDatabase::addTag(c, conceptID % 2 == 0 ? "Core" : "Later", conceptID);
        }
    });
    // Closing the database checkpoints the log into the file before it is renamed.
}

} // namespace

std::filesystem::path benchDatabase(const std::filesystem::path& folder, const BenchShape& shape)
{
    const auto file = folder / (shape.name + ".sqlite");
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(folder);
        writeBenchDatabase(file, shape);
    }
    return file;
}

std::filesystem::path benchDataFolder()
{
    if (const char* folder = std::getenv("TALLISK_BENCH_DATA"); folder && *folder) return folder;
    return TALLISK_BENCH_DATA_DIR;
}

} // namespace tallisk::bench
