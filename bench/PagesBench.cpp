// Every page timed as the window loads it: the reads AppModel::load runs for the page, in its
// order, with the competitor relations built once per load and passed along; the reads the pages
// that load their own models run (the to-do report, the reviews, the proposer's facts, the niche
// page's saved runs); and the reads of the window's refresh, with the switcher's figures and the
// keyword notes. Each on the two-year database and on the 90-day one, warm and as the first
// read after opening the file. On the two-year database every page stays under 100 ms median and
// its first read under 250 ms, the data mark under 5 ms, each within 1.3 times its 90-day time.
#include "BenchWorld.h"

#include "AI/AIQuotaMemory.h"
#include "Competitors/AppCompetitors.h"
#include "Competitors/NameWatchDetail.h"
#include "FirstRun/LaunchPlan.h"
#include "FirstRun/SwitcherFigures.h"
#include "LocalWords/LocalWordsStep.h"
#include "LocalWords/Vocabulary.h"
#include "NextSteps/NextSteps.h"
#include "Niches/NicheFinder.h"
#include "Proposals/FactsBuilder.h"
#include "Proposals/ProposalLanguage.h"
#include "Measurement/RivalChanges.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/DayReads.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/RatingHistory.h"
#include "ReadModels/ShownDay.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "ReadModels/Watchlist.h"
#include "Records/Calendar.h"
#include "Records/KeywordNotes.h"
#include "Records/NameResult.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>

namespace tallisk::bench {
namespace {

using namespace std::chrono_literals;

// What a page needs to be named: the user's first App Store app and its largest country, one of
// its keywords, an app showing on its name, a competitor it follows.
struct Subject {
    TrackedApp app;
    TrackedApp rival;
    std::vector<std::int64_t> phrases;
    std::string largestCountry;
    std::string nameWatchStoreID;
};

Subject subjectOf(const TalliskDatabase& database)
{
    Subject subject;
    subject.app = database.apps().front();
    for (const auto& app : database.apps()) {
        if (!app.isMine && app.store == subject.app.store) {
            subject.rival = app;
            break;
        }
    }
    std::map<std::string, std::int64_t> perCountry;
    for (const auto& row : database.trackings()) {
        if (row.app.id != subject.app.id) continue;
        subject.phrases.push_back(*row.phrase.id);
        ++perCountry[row.phrase.market.country];
    }
    std::int64_t most = 0;
    for (const auto& [country, count] : perCountry) {
        if (count > most) {
            subject.largestCountry = country;
            most = count;
        }
    }
    for (const auto& result : database.nameResults(*subject.app.id, benchToday(), benchToday()))
        if (!result.isSelf) subject.nameWatchStoreID = result.storeID;
    return subject;
}

std::unique_ptr<TalliskDatabase> open(std::int64_t shapeIndex)
{
    const auto shape = shapeIndex == 0 ? ninetyDays() : twoYears();
    return std::make_unique<TalliskDatabase>(benchDatabase(benchDataFolder(), shape),
                                             TalliskDatabase::windowBusyTimeout);
}

// One database per shape, kept for the warm runs of every page.
TalliskDatabase& kept(std::int64_t shapeIndex)
{
    static std::array<std::unique_ptr<TalliskDatabase>, 2> all;
    auto& slot = all[static_cast<std::size_t>(shapeIndex)];
    if (!slot) slot = open(shapeIndex);
    return *slot;
}

const Subject& subject(std::int64_t shapeIndex)
{
    static std::array<std::unique_ptr<Subject>, 2> all;
    auto& slot = all[static_cast<std::size_t>(shapeIndex)];
    if (!slot) slot = std::make_unique<Subject>(subjectOf(kept(shapeIndex)));
    return *slot;
}

using PageLoad = std::function<void(const TalliskDatabase&, const Subject&, std::size_t)>;

std::set<std::int64_t> relations(const TalliskDatabase& db, const TrackedApp& app)
{
    return AppCompetitors::of(app, db, benchToday());
}

// The today page and the keywords page share their reads; the today page adds the charts card
// and the trends.
void dayPage(const TalliskDatabase& db, const TrackedApp& app, bool withTrends)
{
    const Day day = benchToday();
    const auto competitors = relations(db, app);
    const auto shared = DayReads::read(db, app, day);
    benchmark::DoNotOptimize(ReadModels::today(
        db, app, day, Calendar::utc(), day.startDate(Calendar::utc()) + 14h, competitors, shared));
    benchmark::DoNotOptimize(Overview::model(db, app, day, &shared));
    if (!withTrends) return;
    benchmark::DoNotOptimize(CategoryCharts::card(db, app, day));
    benchmark::DoNotOptimize(OverviewTrends::read(db, app, day, competitors, &shared.trackings));
}

const std::map<std::string, PageLoad>& pages()
{
    static const std::map<std::string, PageLoad> all{
        {"today", [](const auto& db, const auto& s, std::size_t) { dayPage(db, s.app, true); }},
        {"keywords", [](const auto& db, const auto& s, std::size_t) { dayPage(db, s.app, false); }},
        {"keyword",
         [](const auto& db, const auto& s, std::size_t n) {
             benchmark::DoNotOptimize(ReadModels::keyword(
                 db, s.app, s.phrases[n % s.phrases.size()], 30, benchToday(), Calendar::utc()));
         }},
        {"market",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(
                 ReadModels::market(db, s.app, s.largestCountry, benchToday()));
         }},
        {"competitors",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(
                 MeasuredCompetitors::measured(db, s.app, benchToday(), relations(db, s.app)));
         }},
        // The whole listing history of one competitor, read when its sheet opens.
        {"competitor history",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(RivalChanges::history(db, s.rival));
         }},
        {"store history",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(StoreHistory::model(db, s.app));
         }},
        {"name watch",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(
                 NameWatch::detail(db, s.app, s.nameWatchStoreID, benchToday()));
         }},
        {"launch plan",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(LaunchPlan::model(db, s.app, benchToday()));
         }},
        // The reviews model's reads: the app's reviews and check, and every app's rating trend.
        {"reviews",
         [](const auto& db, const auto& s, std::size_t) {
             benchmark::DoNotOptimize(db.reviews(*s.app.id));
             benchmark::DoNotOptimize(db.reviewsStatus(*s.app.id));
             benchmark::DoNotOptimize(RatingHistory::trends(db, benchToday()));
         }},
        // The to-do report computed whole, as on the first refresh of a session, with the word
        // lists already loaded (LocalWordsBench times their loading).
        {"to-do",
         [](const auto& db, const auto&, std::size_t) {
             benchmark::DoNotOptimize(NextSteps::compute(
                 db, benchToday(), LocalWords::advisorHooks(Vocabulary::system())));
         }},
        // The proposer's languages, then the facts of the first one with its saved quota.
        {"proposer",
         [](const auto& db, const auto& s, std::size_t) {
             const Day day = ShownDay::read(db, benchToday()).day;
             const auto languages = ProposalLanguage::choices(db, s.app, day);
             if (languages.empty()) return;
             benchmark::DoNotOptimize(FactsBuilder::pack(db, s.app, languages.front().countries,
                                                         languages.front().locale, day));
             benchmark::DoNotOptimize(
                 AIQuotaMemory::remembered(db, std::chrono::system_clock::now()));
         }},
        // The niche page's saved runs, the newest one's result and ideas.
        {"niche",
         [](const auto& db, const auto&, std::size_t) {
             const auto runs = db.nicheRuns(20);
             benchmark::DoNotOptimize(
                 AIQuotaMemory::remembered(db, std::chrono::system_clock::now()));
             if (runs.empty()) return;
             benchmark::DoNotOptimize(NicheFinder::result(db, runs.front().id));
             benchmark::DoNotOptimize(db.nicheIdeas(runs.front().id));
         }},
        // The window's refresh before it loads the page: apps, trackings, the day shown, the
        // switcher's top-ten figures with every app's relations, each own app's experiments and
        // the keyword notes.
        {"refresh",
         [](const auto& db, const auto&, std::size_t) {
             const Day day = benchToday();
             const auto apps = db.apps();
             benchmark::DoNotOptimize(db.unreleasedApps());
             const auto rows = db.trackings();
             const auto shown = ShownDay::read(db, day);
             benchmark::DoNotOptimize(SwitcherFigures::topTen(db, shown.day, rows));
             benchmark::DoNotOptimize(AppCompetitors::read(db, day));
             for (const auto& app : apps)
                 if (app.isMine) benchmark::DoNotOptimize(Watchlist::experiments(db, app, day));
             benchmark::DoNotOptimize(db.keywordNotes());
         }},
        {"data mark",
         [](const auto& db, const auto&, std::size_t) { benchmark::DoNotOptimize(db.dataMark()); }},
    };
    return all;
}

std::string labelOf(benchmark::State& state, const std::string& page)
{
    return page + (state.range(0) == 0 ? ", 90 days" : ", 2 years");
}

void warm(benchmark::State& state, const std::string& page)
{
    const auto& db = kept(state.range(0));
    const auto& s = subject(state.range(0));
    const auto& load = pages().at(page);
    std::size_t next = 0;
    for (auto _ : state)
        load(db, s, next++);
    state.SetLabel(labelOf(state, page));
}

// A database opened afresh before each timed read: no page of the file in SQLite's cache and no
// statement prepared yet, as when the window opens the file.
void firstRead(benchmark::State& state, const std::string& page)
{
    const auto& s = subject(state.range(0));
    const auto& load = pages().at(page);
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto db = open(state.range(0));
        state.ResumeTiming();
        load(*db, s, next++);
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
    state.SetLabel(labelOf(state, page) + ", first read");
}

const bool registered = [] {
    for (const auto& [page, load] : pages()) {
        for (const std::int64_t shape : {0, 1}) {
            benchmark::RegisterBenchmark(("page/" + page).c_str(),
                                         [page](benchmark::State& state) { warm(state, page); })
                ->Arg(shape)
                ->Unit(benchmark::kMillisecond)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
            benchmark::RegisterBenchmark(
                ("first/" + page).c_str(),
                [page](benchmark::State& state) { firstRead(state, page); })
                ->Arg(shape)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3)
                ->Repetitions(5)
                ->ReportAggregatesOnly(true);
        }
    }
    return true;
}();

} // namespace
} // namespace tallisk::bench
