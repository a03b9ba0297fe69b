/*
 * Builds the databases the benchmarks read and fills them with invented but repeatable history.
 * benchDatabase returns the file of a shape and generates it when absent: writeBenchDatabase
 * clears old files, writeWorld creates the apps and phrases through buildWorld, then runs writeDay
 * from the oldest day to benchToday. The World does not change once built and is shared by the
 * day's writers. One generator, seeded per day, passes through them in turn, so the order of the
 * draws is part of the data. Observations come first because the search pages place apps by the
 * ranks they return.
 */
#include "BenchWorld.h"

#include "Records/Alert.h"
#include "Records/BetterKeywords.h"
#include "Records/Calendar.h"
#include "Records/CanaryRecord.h"
#include "Records/ChangeEvent.h"
#include "Records/ChartKind.h"
#include "Records/ChartRank.h"
#include "Records/Experiment.h"
#include "Records/ListingSnapshot.h"
#include "Records/Market.h"
#include "Records/NameResult.h"
#include "Records/PopularityRow.h"
#include "Records/RankObservation.h"
#include "Records/RatingReading.h"
#include "Records/RunReport.h"
#include "Records/SearchPage.h"
#include "Records/SearchTrafficCount.h"
#include "Records/StoreApp.h"
#include "Records/StoreReview.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <random>
#include <string_view>

namespace tallisk::bench {

namespace {

using namespace std::chrono_literals;

// "us" must stay first: spread skips the first entry as the main country, and writeWatches
// searches names in the first three.
constexpr std::array<std::string_view, 25> kAppStoreCountries{
    "us", "fr", "de", "gb", "it", "es", "br", "jp", "kr", "ru", "tr", "ca", "au",
    "mx", "nl", "pt", "be", "ch", "at", "se", "dk", "no", "fi", "pl", "ie"};
constexpr std::array<std::string_view, 5> kPlayCountries{"us", "fr", "de", "gb", "es"};
constexpr std::array<std::string_view, 8> kFirstWords{"budget", "habit",   "meal",  "sleep",
                                                      "photo",  "expense", "water", "step"};
constexpr std::array<std::string_view, 5> kSecondWords{"tracker", "planner", "diary", "coach",
                                                       "counter"};
// Forty concepts with four variants allow 160 different texts in a market. The fullest one, the
// App Store in "us", needs 90 + 30 = 120; a market past 160 would index beyond this array.
constexpr std::array<std::string_view, 4> kVariants{"", " app", " free", " simple"};
// The user's first App Store app tracks 90 keywords in its main country and 80 across the others;
// the second 60, half of them there; the Google Play app 40. Each followed competitor is tracked on
// the keywords of the app it follows in the main country.
constexpr int kMainPhrases = 90;
constexpr int kSpreadPhrases = 80;
constexpr int kSecondPhrases = 60;
constexpr int kPlayPhrases = 40;
// Eight first words times five second words. A larger count would make conceptLabel read past
// kSecondWords.
constexpr int kConcepts = 40;
constexpr int kAppStoreRivals = 6;
constexpr int kPoolApps = 300;           // other apps that fill the result pages
constexpr std::int64_t kGapFromEnd = 60; // the ten days without any run start this far back
constexpr std::int64_t kGapDays = 10;

// A phrase with its market, kept together so the day writers can filter by country without reading
// the database.
struct Tracked {
    std::int64_t phraseID = 0;
    Market market;
};

// The cast of the history, addressed by position: entries 0 to 2 of `apps` are the user's own, 3
// to 8 the App Store competitors and 9 the Google Play one. Several writers loop over the first
// three as the own apps, so a new app belongs after them.
struct World {
    // Own App Store ×2, own Google Play, App Store competitors, one Google Play competitor.
    std::vector<TrackedApp> apps;
    std::vector<std::vector<Tracked>> trackedBy; // per app, in the order of `apps`
    std::vector<Tracked> appStorePhrases;        // every App Store phrase
    std::vector<Tracked> playPhrases;
    std::map<std::int64_t, std::string> phraseTexts;
};

// A generator seeded by the shape's seed and the day's distance from the end, so the last 90
// days of both histories are the same.
std::mt19937_64 dayGenerator(const BenchShape& shape, std::int64_t daysBeforeEnd)
{
    // With seed 2026 the last day gets 2,026,006,078 and the day before it one more. The large
    // factor keeps the days of two nearby seeds from sharing a generator.
    return std::mt19937_64(shape.seed * 1'000'003ULL + static_cast<std::uint64_t>(daysBeforeEnd));
}

// Hashes two numbers into one scattered value without any state. The same pair gives the same
// result on every day, which is what keeps an app near its usual place on a phrase while the day's
// generator adds the movement.
std::uint64_t mix(std::uint64_t a, std::uint64_t b)
{
    std::uint64_t x = a * 0x9E3779B97F4A7C15ULL ^ (b + 0x632BE59BD9B4E019ULL);
    x ^= x >> 31;
    x *= 0xBF58476D1CE4E5B9ULL;
    return x ^ (x >> 29);
}

// The instant `time` after the start of the day in UTC, so the stored times do not depend on the
// time zone of the machine that generates the file.
Instant at(Day day, std::chrono::minutes time)
{
    static const Calendar utc = Calendar::utc();
    return day.startDate(utc) + time;
}

std::string poolID(Store store, int index)
{
    // Numeric ids start at two billion, clear of the tracked apps' ids around one billion. The sum
    // is an int, which has room for the 300 pool apps where int has 32 bits.
    return store == Store::googlePlay ? "com.pool.app" + std::to_string(index)
                                      : std::to_string(2'000'000'000 + index);
}

std::vector<std::string_view> countriesOf(Store store)
{
    if (store == Store::googlePlay) return {kPlayCountries.begin(), kPlayCountries.end()};
    return {kAppStoreCountries.begin(), kAppStoreCountries.end()};
}

// The countries an app is tracked in, main country first.
std::vector<std::string> trackedCountries(const std::vector<Tracked>& tracked)
{
    // Keeps the order of first appearance. The main country comes out first because buildWorld
    // adds its phrases before the spread ones, and writeListings relies on that when it takes the
    // front.
    std::vector<std::string> countries;
    for (const auto& each : tracked)
        if (std::find(countries.begin(), countries.end(), each.market.country) == countries.end())
            countries.push_back(each.market.country);
    return countries;
}

// Creates what stays the same through the whole history: apps, concepts, phrases, trackings and
// the pool apps' faces. `first` is the day the trackings and the competitor links begin. Nothing
// here depends on the shape's length except that date, so both shapes get the same cast.
World buildWorld(TalliskDatabase& database, Day first)
{
    World world;
    const auto app = [&](Store store, std::string storeID, std::string name, bool mine) {
        // The row that upsert returns is kept, not the one passed in, because the later writers
        // need the id it carries.
        world.apps.push_back(database.upsert(
            TrackedApp{std::nullopt, store, std::move(storeID), std::move(name), mine, {}}));
    };
    // The order of these calls sets the positions that trackedBy and the loops over own apps use.
    app(Store::appStore, "1000000001", "Pocket Budget: Money Planner", true);
    app(Store::appStore, "1000000002", "Meal Diary - Food Log", true);
    app(Store::googlePlay, "com.example.budget", "Pocket Budget", true);
    for (int i = 0; i < kAppStoreRivals; ++i)
        app(Store::appStore, std::to_string(1000000100 + i), "Rival Planner " + std::to_string(i),
            false);
    app(Store::googlePlay, "com.rival.budget", "Rival Budget", false);

    std::vector<std::int64_t> concepts;
    const auto conceptLabel = [&](int i) {
        // The remainder picks the first word and the quotient the second: 13 gives 13 % 8 = 5 and
        // 13 / 8 = 1, "expense planner". All 40 labels differ.
        return std::string(kFirstWords[i % kFirstWords.size()]) + " " +
               std::string(kSecondWords[i / kFirstWords.size()]);
    };
    for (int i = 0; i < kConcepts; ++i)
        concepts.push_back(*database.addConcept(conceptLabel(i)).id);
    // Phrase n of a market is concept n mod 40 with the variant n / 40: no text repeats there.
    std::map<std::string, int> perMarket;
    // Adds the next unused phrase of a market and files it under its store. In one market, phrase
    // 85 is concept 5 with variant 2, "expense tracker free".
    const auto phrase = [&](const Market& market) {
        const int n = perMarket[std::string(rawValue(market.store)) + market.country]++;
        const auto added =
            database.addPhrase(concepts[static_cast<std::size_t>(n % kConcepts)], market,
                               conceptLabel(n % kConcepts) +
                                   std::string(kVariants[static_cast<std::size_t>(n / kConcepts)]));
        // The text is kept by id because popularity rows and Google Play search terms are stored
        // by text, while trackings carry just the id.
        world.phraseTexts.emplace(*added.id, added.text);
        const Tracked tracked{*added.id, market};
        (market.store == Store::googlePlay ? world.playPhrases : world.appStorePhrases)
            .push_back(tracked);
        return tracked;
    };
    // Deals phrases round the countries after the main one. On the App Store 80 phrases over 24
    // countries give the first eight four each and the rest three; on Google Play 20 over four
    // give five each.
    const auto spread = [&](Store store, int count, std::vector<Tracked>& into) {
        const auto countries = countriesOf(store);
        for (int p = 0; p < count; ++p) {
            const auto country =
                countries[1 + static_cast<std::size_t>(p) % (countries.size() - 1)];
            into.push_back(phrase(store == Store::googlePlay ? Market::googlePlay(country, "en")
                                                             : Market::appStore(country, "en")));
        }
    };
    // Sized before the references below are taken: growing the outer vector later would leave
    // mainApp, second and play dangling.
    world.trackedBy.resize(world.apps.size());
    auto& mainApp = world.trackedBy[0];
    for (int p = 0; p < kMainPhrases; ++p)
        mainApp.push_back(phrase(Market::appStore("us", "en")));
    spread(Store::appStore, kSpreadPhrases, mainApp);
    auto& second = world.trackedBy[1];
    for (int p = 0; p < kSecondPhrases / 2; ++p)
        second.push_back(phrase(Market::appStore("us", "en")));
    spread(Store::appStore, kSecondPhrases / 2, second);
    auto& play = world.trackedBy[2];
    for (int p = 0; p < kPlayPhrases / 2; ++p)
        play.push_back(phrase(Market::googlePlay("us", "en")));
    spread(Store::googlePlay, kPlayPhrases / 2, play);
    for (std::size_t a = 3; a < world.apps.size(); ++a) {
        const bool onPlay = world.apps[a].store == Store::googlePlay;
        // A competitor shares the phrases of the app it follows instead of adding its own, so
        // several apps can meet on one result page. App Store competitors take the 90 phrases in
        // "us", the Google Play one all 40.
        const auto& followed = onPlay ? play : mainApp;
        for (const auto& tracked : followed)
            if (onPlay || tracked.market.country == "us") world.trackedBy[a].push_back(tracked);
        database.recordCompetitor(*world.apps[a].id, *world.apps[onPlay ? 2 : 0].id, first);
    }
    for (std::size_t a = 0; a < world.apps.size(); ++a) {
        std::vector<std::int64_t> ids;
        for (const auto& tracked : world.trackedBy[a])
            ids.push_back(tracked.phraseID);
        // Tracking covers 170 + 60 + 40 phrases for the own apps and 6 × 90 + 40 for the
        // competitors, 850 in all.
        database.track(*world.apps[a].id, ids, first);
    }

    // The faces of every app that shows on the result pages, in every country.
    std::vector<StoreApp> faces;
    // A fixed seed, apart from the shape's, gives both shapes the same pool.
    std::mt19937_64 random(7);
    for (const Store store : {Store::appStore, Store::googlePlay}) {
        for (int i = 0; i < kPoolApps; ++i) {
            // The exponent runs from 0 to 4.99, so counts spread evenly by order of magnitude from
            // 1 to about 97,700: a draw of 250 gives 10^2.5, or 316. It is drawn once per app,
            // outside the country loop, so all its countries show the same count.
            const std::int64_t reviews =
                static_cast<std::int64_t>(std::pow(10.0, (random() % 500) / 100.0));
            for (const auto country : countriesOf(store))
                faces.push_back(StoreApp{store, poolID(store, i), std::string(country),
                                         "Pool app " + std::to_string(i),
                                         AppFace{std::nullopt, 4.2, reviews}, at(first, 0min)});
        }
    }
    // Saved in one call: 300 apps in 25 countries and 300 in 5 make 9,000 faces.
    database.saveStoreApps(faces);
    return world;
}

// The day's final of one tracking: 60 % measured, 25 % not ranked, then corrected, suspect,
// failed and skipped.
ObservationStatus finalStatus(std::uint64_t roll, std::int64_t rank, Store store)
{
    // The bounds below are cumulative, so each share is the gap to the previous bound: 85 to 90 is
    // 5 % corrected, 90 to 94 is 4 % suspect, then 3 % failed and 3 % skipped. A new case has to
    // take its share from a neighbour.
    const auto slot = roll % 100;
    if (slot < 60)
        return ObservationStatus::measured(rank, std::max<std::int64_t>(1, rank - 2), rank + 2);
    if (slot < 85) return ObservationStatus::notRanked(searchCap(store));
    if (slot < 90) return ObservationStatus::corrected("budgets", rank);
    if (slot < 94) return ObservationStatus::suspect("crosscheck", rank);
    if (slot < 97) return ObservationStatus::failed(FailureReason::transient);
    return ObservationStatus::skipped(SkipReason::noRunThatDay);
}

// The three samples and the final of every tracking of the day. Returns, by phrase, the tracked
// apps whose final was measured in the top ten, by rank.
std::map<std::int64_t, std::map<std::int64_t, std::size_t>>
writeObservations(Connection& c, const World& world, Day day, std::mt19937_64& random,
                  const std::array<std::int64_t, 3>& runs, RunReport& report)
{
    std::map<std::int64_t, std::map<std::int64_t, std::size_t>> topTen;
    for (std::size_t a = 0; a < world.apps.size(); ++a) {
        const auto& app = world.apps[a];
        for (const auto& [phraseID, market] : world.trackedBy[a]) {
            // The key depends on the app and phrase alone, which fixes the usual place for the
            // whole history.
            const std::uint64_t key = mix(*app.id, static_cast<std::uint64_t>(phraseID));
            // Own apps sit higher than the competitors on most of their keywords.
            const std::int64_t spreadOf = app.isMine ? 40 : 80;
            const std::int64_t base = 1 + static_cast<std::int64_t>(key % spreadOf);
            // The day adds 0 to 8 to the usual place: base 12 and a draw of 4 give rank 17. Own
            // apps thus move between 2 and 49 and competitors between 2 and 89, well below the 200
            // where the remainder would wrap.
            const std::int64_t rank = 1 + (base + static_cast<std::int64_t>(random() % 9)) % 200;
            for (std::int64_t sample = 0; sample < 3; ++sample) {
                // A sample strays up to two places from the day's rank. The floor of 1 matters at
                // rank 2, where a stray of -2 would give 0.
                const std::int64_t seen =
                    std::max<std::int64_t>(1, rank + static_cast<std::int64_t>(random() % 5) - 2);
                const auto status = random() % 100 < 75
                                        ? ObservationStatus::measured(seen)
                                        : ObservationStatus::notRanked(searchCap(app.store));
                // Samples fall at 7, 13 and 19 hours, the hours writeDay starts the matching runs,
                // plus up to 49 minutes taken from the phrase id.
                TalliskDatabase::insert(
                    c, RankObservation{day, *app.id, phraseID, sample, status, std::nullopt, 250,
                                       at(day, std::chrono::hours(7 + 6 * sample) +
                                                   std::chrono::minutes(phraseID % 50)),
                                       "native", std::nullopt,
                                       runs[static_cast<std::size_t>(sample)]});
            }
            // The final rolls its own status from the day's rank, independent of the three
            // samples, so it can be not ranked on a day when all of them measured a place.
            const auto status = finalStatus(random(), rank, app.store);
            ++report.searches;
            const bool measured = status.statusCase() == ObservationStatus::Case::measured;
            ++(measured ? report.measured : report.notRanked);
            // When two apps land on the same rank of a phrase, the first keeps it and the other is
            // left off the page. Own apps are visited first, so they win over competitors.
            if (measured && rank <= 10) topTen[phraseID].try_emplace(rank, a);
            TalliskDatabase::insert(
                c, RankObservation{day, *app.id, phraseID, RankObservation::final, status, 3, 250,
                                   at(day, 23h), "native", std::nullopt, runs[2]});
        }
    }
    return topTen;
}

// The first ten results of every phrase: the tracked apps at their measured places, pool apps
// around them.
void writeSearchPages(Connection& c, const World& world, Day day, std::mt19937_64& random,
                      const std::map<std::int64_t, std::map<std::int64_t, std::size_t>>& topTen)
{
    for (const auto* phrases : {&world.appStorePhrases, &world.playPhrases}) {
        for (const auto& [phraseID, market] : *phrases) {
            const auto placed = topTen.find(phraseID);
            std::vector<SearchEntry> top;
            for (int r = 0; r < 10; ++r) {
                if (placed != topTen.end()) {
                    // Places count from 1 and the loop from 0, hence r + 1.
                    if (const auto found = placed->second.find(r + 1);
                        found != placed->second.end()) {
                        const auto& app = world.apps[found->second];
                        top.push_back({app.storeID, app.name, std::nullopt});
                        continue;
                    }
                }
                // The hash fixes a home pool app for each place of each phrase, and the draw moves
                // it by 0 to 2, so pages change a little from day to day instead of being
                // reshuffled. The draw is skipped where a tracked app holds the place.
                const int index = static_cast<int>(
                    (mix(static_cast<std::uint64_t>(phraseID), r) + random() % 3) % kPoolApps);
                top.push_back({poolID(market.store, index), "Pool app " + std::to_string(index),
                               std::nullopt});
            }
            TalliskDatabase::insertSerp(c, day, phraseID, top);
        }
    }
}

// Listings, ratings, chart places and listing changes of every app in every country it is
// tracked in.
void writeListings(Connection& c, const World& world, Day day, std::int64_t daysBeforeEnd,
                   std::mt19937_64& random)
{
    std::vector<ChartRank> charts;
    for (std::size_t a = 0; a < world.apps.size(); ++a) {
        const auto& app = world.apps[a];
        const auto countries = trackedCountries(world.trackedBy[a]);
        for (const auto& country : countries) {
            const double rating = 3.5 + static_cast<double>(random() % 15) / 10.0;
            // Grows by one a day towards the end: for app 2, ten days before the end, 1000 + 300 +
            // 490 = 1790. The day part starts over every 500 days, so the two-year history drops
            // back once.
            const std::int64_t count = 1000 + static_cast<std::int64_t>(a) * 150 +
                                       static_cast<std::int64_t>(500 - daysBeforeEnd % 500);
            ListingSnapshot snapshot;
            // The text switches every 14 days: 20 days before the end, 20 / 14 = 1 is odd and
            // gives the second one.
            snapshot.fields[ListingField::name] = app.name;
            snapshot.fields[app.store == Store::googlePlay ? ListingField::shortDescription
                                                           : ListingField::subtitle] =
                daysBeforeEnd / 14 % 2 == 0 ? "Plan every expense" : "Budget tracker and planner";
            // to_string writes six decimals, so "4.200000" is cut to "4.2". This holds while
            // ratings have one digit before the point; here they run from 3.5 to 4.9.
            snapshot.fields[ListingField::rating] = std::to_string(rating).substr(0, 3);
            snapshot.fields[ListingField::ratingCount] = std::to_string(count);
            TalliskDatabase::saveSnapshot(c, day, *app.id, country, snapshot, at(day, 8h));
            TalliskDatabase::keepRating(c, *app.id, country,
                                        RatingReading{day, rating, count, true});
            if (app.isMine)
                charts.push_back(ChartRank{day, *app.id, country, ChartKind::topFree, 6015,
                                           "Finance", 1 + static_cast<std::int64_t>(random() % 200),
                                           200, at(day, 9h)});
            // A listing change every two weeks in each country, an experiment for the user's own
            // apps in their main country.
            if ((daysBeforeEnd + static_cast<std::int64_t>(a)) % 14 == 0) {
                // Adding the app's position staggers the changes: app 0 changes 14 and 28 days
                // before the end, app 3 at 11 and 25. The change is saved first because the
                // experiment refers to the id it receives.
                const auto change = TalliskDatabase::save(
                    c, ChangeEvent{std::nullopt, *app.id, country, ListingField::subtitle,
                                   "Plan every expense", "Budget tracker and planner", day});
                if (app.isMine && country == countries.front())
                    TalliskDatabase::save(c, Experiment{std::nullopt, *change.id, *app.id,
                                                        change.country, day, day.adding(28)});
            }
        }
    }
    TalliskDatabase::saveChartRanks(c, charts);
}

// What the stores' consoles report for the user's apps: App Store search figures by territory,
// Google Play acquisitions by search term, and the reviews of the day.
void writeConsoleData(Connection& c, const World& world, Day day, std::mt19937_64& random)
{
    for (std::size_t a = 0; a < 3; ++a) {
        const auto& app = world.apps[a];
        if (app.store == Store::appStore) {
            std::vector<SearchTrafficCount> counts;
            for (const auto country : kAppStoreCountries) {
                // Page views and downloads are fractions of the same draw, so the funnel always
                // narrows: 600 impressions give 150 views and 50 first downloads.
                const auto impressions = 200 + static_cast<std::int64_t>(random() % 800);
                counts.push_back({day, std::string(country),
                                  SearchTrafficCount::Metric::impressions, impressions});
                counts.push_back({day, std::string(country), SearchTrafficCount::Metric::pageViews,
                                  impressions / 4});
                counts.push_back({day, std::string(country),
                                  SearchTrafficCount::Metric::firstDownloads, impressions / 12});
            }
            TalliskDatabase::saveSearchTraffic(c, *app.id, AppleReport::engagement, counts,
                                               std::nullopt, day.adding(2));
            TalliskDatabase::saveSearchTraffic(c, *app.id, AppleReport::downloads, counts,
                                               std::nullopt, day.adding(2));
        } else {
            // Prepared once and reused for the app's rows, which is why each pass resets it before
            // binding new values.
            Statement insert(c, "INSERT INTO play_listing_traffic (app_id, day, traffic_source, "
                                "search_term, visitors, acquisitions) VALUES (?, ?, ?, ?, ?, ?)");
            for (const auto& [phraseID, market] : world.trackedBy[a]) {
                if (market.country != "us") continue;
                const auto visitors = 10 + static_cast<std::int64_t>(random() % 200);
                insert.reset();
                insert.bindAll(*app.id, day.string(), "Google Play search",
                               world.phraseTexts.at(phraseID), visitors, visitors / 5);
                insert.run();
            }
        }
        std::vector<StoreReview> reviews;
        for (int r = 0; r < 3; ++r)
            reviews.push_back(StoreReview{
                "r" + std::to_string(*app.id) + "-" + day.string() + "-" + std::to_string(r),
                1 + static_cast<int>(random() % 5), "Useful", "Does what it says, mostly.",
                "reader" + std::to_string(random() % 1000), at(day, std::chrono::hours(10 + r)),
                app.store == Store::appStore
                    ? std::optional<std::string>(kAppStoreCountries[random() % 25])
                    : std::nullopt,
                app.store == Store::googlePlay ? std::optional<std::string>("en_US") : std::nullopt,
                std::nullopt});
        TalliskDatabase::saveReviews(c, reviews, *app.id, at(day, 20h));
    }
}

// The search of each own app's name in three countries, and a week's keyword opportunities.
void writeWatches(Connection& c, const World& world, Day day, std::int64_t daysBeforeEnd,
                  std::mt19937_64& random)
{
    // Covers the own apps, which hold the first three positions.
    for (std::size_t a = 0; a < 3; ++a) {
        const auto& app = world.apps[a];
        const auto countries = countriesOf(app.store);
        for (std::size_t n = 0; n < 3; ++n) {
            const std::string market =
                std::string(rawValue(app.store)) + ":" + std::string(countries[n]);
            std::vector<NameResult> results;
            for (int r = 1; r <= 10; ++r) {
                const bool self = r == 1;
                // Drawn even for place 1, where the app itself stands and the index goes unused.
                // Skipping that draw would shift all the later ones of the day.
                const int index = static_cast<int>(random() % kPoolApps);
                results.push_back(NameResult{day, market, *app.id, app.name, 1, r,
                                             self ? app.storeID : poolID(app.store, index),
                                             self ? app.name : "Pool app " + std::to_string(index),
                                             self});
            }
            TalliskDatabase::keepNameSearch(c, results, day, market, *app.id, app.name);
        }
        // The name searches above are daily; the 30 ideas below are written on days a multiple of
        // seven before the end, the last day included. The idea texts repeat from week to week
        // with new figures.
        if (daysBeforeEnd % 7 != 0) continue;
        const auto& main = world.trackedBy[a].front().market;
        for (int t = 0; t < 30; ++t) {
            BetterKeywords::Found found{"idea " + std::to_string(t) + " " + std::to_string(a),
                                        BetterKeywords::Source::suggested,
                                        true,
                                        1 + static_cast<std::int64_t>(random() % 50),
                                        searchCap(app.store),
                                        std::nullopt,
                                        static_cast<std::int64_t>(random() % 100),
                                        static_cast<std::int64_t>(5 + random() % 90),
                                        false,
                                        day};
            TalliskDatabase::saveOpportunity(c, found, *app.id, main, day, at(day, 5h));
        }
    }
}

// Writes one day in a fixed order. Adding, removing or moving a draw in any of the writers changes
// what the later ones produce that day, but not other days, which have generators of their own.
void writeDay(TalliskDatabase& database, const World& world, const BenchShape& shape, Day day,
              std::int64_t daysBeforeEnd)
{
    auto random = dayGenerator(shape, daysBeforeEnd);
    std::array<std::int64_t, 3> runs{};
    // The runs are opened first because the observations store their ids.
    for (std::size_t r = 0; r < runs.size(); ++r)
        runs[r] = database.beginRun(day, "schedule", at(day, std::chrono::hours(7 + 6 * r)));

    RunReport report(day);
    // `report` is filled in by writeObservations inside this call, so the runs can be finished
    // only after it.
    database.write([&](Connection& c) {
        const auto topTen = writeObservations(c, world, day, random, runs, report);
        writeSearchPages(c, world, day, random, topTen);
        writeListings(c, world, day, daysBeforeEnd, random);
        writeConsoleData(c, world, day, random);
        writeWatches(c, world, day, daysBeforeEnd, random);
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
            // Covers the 230 App Store phrases, with values from 5 to 94; Google Play phrases get
            // no row.
            std::vector<PopularityRow> rows;
            for (const auto& [phraseID, market] : world.appStorePhrases)
                rows.push_back(PopularityRow{world.phraseTexts.at(phraseID), market.country,
                                             day.string(),
                                             5 + static_cast<std::int64_t>(random() % 90),
                                             std::nullopt, std::nullopt, std::nullopt});
            TalliskDatabase::savePopularity(c, rows, at(day, 6h));
        }
    });
    // Each run closes an hour after it started, and all three receive the same report of the whole
    // day.
    for (std::size_t r = 0; r < runs.size(); ++r)
        database.finishRun(runs[r], at(day, std::chrono::hours(8 + 6 * r)), report);
}

// Declared here so writeBenchDatabase can call it. Unnamed namespaces of one source file are the
// same namespace, so the definition further down is this function.
void writeWorld(const std::filesystem::path& file, const BenchShape& shape);

} // namespace

BenchShape twoYears()
{
    // Name, number of days and seed. The seed matches ninetyDays, which is what makes their last
    // 90 days agree. The name alone tells the files apart, so a shape with other days or another
    // seed needs another name.
    return {"two-years", 730, 2026};
}

BenchShape ninetyDays()
{
    return {"ninety-days", 90, 2026};
}

Day benchToday()
{
    // A fixed date, not the clock's, so the generator and the benchmarks agree on where the
    // history ends. Files already generated keep the old end if it moves, unless the version in
    // their name changes too.
    return Day{2026, 12, 15};
}

void writeBenchDatabase(const std::filesystem::path& file, const BenchShape& shape)
{
    // Written under another name and renamed when complete, so an interrupted run never leaves
    // a file that looks finished.
    const std::filesystem::path partial = file.string() + ".partial";
    // The log and shared-memory files go as well: SQLite would otherwise find a stale log beside a
    // new database. Removing a file that isn't there is no error.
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
    // Both ends count, hence days - 1: 730 days ending 2026-12-15 begin on 2024-12-16.
    const Day first = today.adding(-(shape.days - 1));
    const World world = buildWorld(database, first);
    // Oldest day first, so rows are inserted in date order. The gap skips 59 to 50 days back,
    // 2026-10-17 to 2026-10-26, leaving 720 written days in the long history and 80 in the short
    // one.
    for (std::int64_t back = shape.days - 1; back >= 0; --back) {
        // Ten days without any run: the computer was away.
        if (back >= kGapFromEnd - kGapDays && back < kGapFromEnd) continue;
        writeDay(database, world, shape, today.adding(-back), back);
    }
    database.write([&](Connection& c) {
        // The ids are assumed, not looked up, which counts on a new database numbering its
        // concepts from 1. Five concepts get each tag.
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
    // The generator's version is in the name: a file an older generator wrote is not reused.
    const auto file = folder / (shape.name + ".v2.sqlite");
    // Existence is the whole test: the content is not compared with the shape, so a change to the
    // generated data needs a new version in the name above.
    if (!std::filesystem::exists(file)) {
        std::filesystem::create_directories(folder);
        writeBenchDatabase(file, shape);
    }
    return file;
}

std::filesystem::path benchDataFolder()
{
    // An empty variable counts as unset and falls back to the folder fixed at build time.
    if (const char* folder = std::getenv("TALLISK_BENCH_DATA"); folder && *folder) return folder;
    return TALLISK_BENCH_DATA_DIR;
}

} // namespace tallisk::bench
