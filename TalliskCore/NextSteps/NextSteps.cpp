#include "NextSteps/NextSteps.h"

#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "Records/DataMark.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <future>

namespace tallisk::NextSteps {

namespace {

constexpr std::int64_t kMeasuredSpan = 13;
// More rows than this added since the last computation are not sorted by app: every app is
// computed again, as it likely would be anyway.
constexpr std::int64_t kMostAdded = 10000;

using Rule = std::vector<NextStep> (*)(const NextStepsContext&);
constexpr Rule kRules[] = {nearTop10,        competitorsAhead, lostGround,
                           wastedCharacters, storeCorrects,    competitorWords};

void appendSteps(std::vector<NextStep>& into, std::vector<NextStep> steps)
{
    std::move(steps.begin(), steps.end(), std::back_inserter(into));
}

std::vector<TrackingRow> withoutLocalWordPhrases(std::vector<TrackingRow> trackings,
                                                 const std::set<std::int64_t>& waiting)
{
    std::erase_if(trackings, [&](const TrackingRow& row) {
        return row.phrase.id && waiting.contains(*row.phrase.id);
    });
    return trackings;
}

// What the computation reads once for all the apps.
struct Inputs {
    std::vector<TrackedApp> apps;
    std::vector<TrackingRow> trackings;
    std::set<std::int64_t> waiting;
    std::vector<TrackingRow> ruled; // the trackings the rules see
    std::set<std::int64_t> unreleased;
    std::vector<TrackedApp> own; // the user's apps with an id, in the database's order
    AppCompetitors relations;

    static Inputs read(const TalliskDatabase& db, Day today, const Hooks& hooks)
    {
        Inputs inputs;
        // The phrases waiting for a local word are read beside the rest: they need nothing of it.
        auto waiting = std::async(std::launch::async, [&] {
            return hooks.localWordPhrases ? hooks.localWordPhrases(db) : std::set<std::int64_t>{};
        });
        inputs.apps = db.apps();
        inputs.trackings = db.trackings();
        inputs.unreleased = db.unreleasedApps();
        std::ranges::copy_if(inputs.apps, std::back_inserter(inputs.own),
                             [](const TrackedApp& app) { return app.isMine && app.id; });
        inputs.relations = AppCompetitors::read(db, inputs.apps, inputs.own, today);
        inputs.waiting = waiting.get();
        inputs.ruled = withoutLocalWordPhrases(inputs.trackings, inputs.waiting);
        return inputs;
    }
};

AppPart computePart(const TalliskDatabase& db, const TrackedApp& app, const Inputs& inputs,
                    Day today, const Hooks& hooks)
{
    AppPart part;
    const auto context =
        NextStepsContext::read(db, app, inputs.apps, inputs.ruled, today, inputs.relations);
    // The rules, the better keywords with the week's record, and the verdicts only read the
    // context and the database, whose readers serve several threads at once: each goes on a
    // thread of its own, joined before the part is put together in the one order.
    auto ruled = std::async(std::launch::async, [&] {
        std::vector<NextStep> steps;
        for (const auto rule : kRules)
            appendSteps(steps, rule(context));
        return steps;
    });
    auto bettered = std::async(std::launch::async, [&] {
        auto better = hooks.betterKeywords ? hooks.betterKeywords(context)
                                           : NextSteps::betterKeywords(context);
        auto scan = BetterKeywords::week(db, app, today, inputs.unreleased, inputs.trackings,
                                         better.empty());
        return std::make_pair(std::move(better), std::move(scan));
    });
    auto judged = verdicts(context);
    part.steps = ruled.get();
    auto [better, scan] = bettered.get();
    appendSteps(part.steps, std::move(better));
    part.scan = std::move(scan);
    appendSteps(part.steps, std::move(judged));

    for (const auto& [phrase, days] : context.history.finals)
        for (const auto& [day, observation] : days)
            part.measured.insert(day);
    part.olderMeasurements = db.hasFinal(*app.id, today.adding(-kMeasuredSpan));
    return part;
}

// The report from each own app's part, in the apps' order: the same steps in the same order as
// one pass over the apps gives before sorting, so the stable sort ends alike.
NextStepsReport assembled(const TalliskDatabase& db, Day today, const Inputs& inputs,
                          const Hooks& hooks, const std::vector<const AppPart*>& parts)
{
    NextStepsReport report;
    report.day = today;
    std::set<Day> measured;
    for (std::size_t index = 0; index < inputs.own.size(); ++index) {
        const auto& app = inputs.own[index];
        const auto& part = *parts[index];
        if (hooks.localWords)
            if (auto step = hooks.localWords(db, app)) report.steps.push_back(std::move(*step));
        report.steps.insert(report.steps.end(), part.steps.begin(), part.steps.end());
        if (part.scan) report.scans[*app.id] = *part.scan;
        measured.insert(part.measured.begin(), part.measured.end());
        report.olderMeasurements = report.olderMeasurements || part.olderMeasurements;
    }
    report.steps = sorted(std::move(report.steps));
    if (!measured.empty()) report.firstMeasured = *measured.begin();
    report.measuredDays = static_cast<std::int64_t>(measured.size());
    return report;
}

// The apps whose readings moved from `before` to `now`: none when the tally stands, the apps of
// the rows added when those rows alone explain the new tally, and none known (any app may have
// moved) when rows were removed or changed in place.
std::optional<std::set<std::int64_t>> movedReadings(Connection& c, const ObservationTally& before,
                                                    const ObservationTally& now)
{
    if (now == before) return std::set<std::int64_t>{};
    const auto count = now.count - before.count;
    if (count <= 0 || count > kMostAdded || now.lastRowID <= before.lastRowID) return std::nullopt;
    const auto added = TalliskDatabase::observationsAfter(c, before.lastRowID, count + 1);
    if (static_cast<std::int64_t>(added.size()) != count || added.back().rowID != now.lastRowID)
        return std::nullopt;
    std::set<std::int64_t> apps;
    double total = before.rankTotal;
    auto latest = before.latest;
    for (const auto& row : added) {
        apps.insert(row.appID);
        total += static_cast<double>(row.rank.value_or(0));
        if (!latest || *latest < row.measuredAt) latest = row.measuredAt;
    }
    if (total != now.rankTotal || latest != now.latest) return std::nullopt;
    return apps;
}

// Whether two bases agree on everything but the observations.
bool sameBeside(const ReportCache::Basis& a, const ReportCache::Basis& b)
{
    return a.db == b.db && a.today == b.today && a.mark.others == b.mark.others &&
           a.apps == b.apps && a.trackings == b.trackings && a.waiting == b.waiting &&
           a.unreleased == b.unreleased;
}

} // namespace

NextStepsReport compute(const TalliskDatabase& db, Day today, const Hooks& hooks)
{
    const auto inputs = Inputs::read(db, today, hooks);
    std::vector<AppPart> parts;
    parts.reserve(inputs.own.size());
    for (const auto& app : inputs.own)
        parts.push_back(computePart(db, app, inputs, today, hooks));
    std::vector<const AppPart*> pointers;
    for (const auto& part : parts)
        pointers.push_back(&part);
    return assembled(db, today, inputs, hooks, pointers);
}

NextStepsReport compute(const TalliskDatabase& db, Day today, const Hooks& hooks,
                        ReportCache& cache)
{
    // The mark comes first: whatever is written while the parts are read shows in the next one.
    ReportCache::Basis basis;
    basis.db = &db;
    basis.today = today;
    std::optional<std::set<std::int64_t>> moved;
    db.read([&](Connection& c) {
        basis.mark = TalliskDatabase::splitDataMark(c);
        if (cache.basis)
            moved = movedReadings(c, cache.basis->mark.observations, basis.mark.observations);
    });
    const auto inputs = Inputs::read(db, today, hooks);
    basis.apps = inputs.apps;
    basis.trackings = inputs.trackings;
    basis.waiting = inputs.waiting;
    basis.unreleased = inputs.unreleased;
    if (!cache.basis || !sameBeside(*cache.basis, basis)) moved.reset();

    std::map<std::int64_t, ReportCache::Kept> kept;
    std::set<std::int64_t> computed;
    for (const auto& app : inputs.own) {
        const auto appID = *app.id;
        auto readings = inputs.relations.competitors(app);
        readings.insert(appID);
        const auto before = cache.apps.find(appID);
        const bool stands =
            moved && before != cache.apps.end() && before->second.readings == readings &&
            std::ranges::none_of(readings, [&](std::int64_t id) { return moved->contains(id); });
        if (stands) {
            kept.emplace(appID, before->second);
        } else {
            kept.emplace(appID,
                         ReportCache::Kept{readings, computePart(db, app, inputs, today, hooks)});
            computed.insert(appID);
        }
    }
    std::vector<const AppPart*> parts;
    for (const auto& app : inputs.own)
        parts.push_back(&kept.at(*app.id).part);
    auto report = assembled(db, today, inputs, hooks, parts);

    cache.basis = std::move(basis);
    cache.apps = std::move(kept);
    cache.computed = std::move(computed);
    return report;
}

bool precedes(const NextStep& a, const NextStep& b)
{
    if (a.kind != b.kind) return rawValue(a.kind) < rawValue(b.kind);
    if (a.order != b.order)
        return std::lexicographical_compare(a.order.begin(), a.order.end(), b.order.begin(),
                                            b.order.end());
    if (a.countries.size() != b.countries.size()) return a.countries.size() > b.countries.size();
    if (a.popularity != b.popularity) {
        if (!a.popularity || !b.popularity) return a.popularity.has_value();
        return *a.popularity > *b.popularity;
    }
    const auto aID = a.app.id.value_or(0);
    const auto bID = b.app.id.value_or(0);
    if (aID != bID) return aID < bID;
    if (a.app.store != b.app.store) return rawValue(a.app.store) < rawValue(b.app.store);
    const auto aWord = a.word.value_or(std::string());
    const auto bWord = b.word.value_or(std::string());
    if (aWord != bWord) return aWord < bWord;
    return a.id < b.id;
}

std::vector<NextStep> sorted(std::vector<NextStep> steps)
{
    std::stable_sort(steps.begin(), steps.end(), precedes);
    return steps;
}

std::vector<NextStepGroup> groups(const std::vector<NextStep>& steps)
{
    std::vector<NextStepGroup> found;
    for (const auto& step : steps) {
        const auto group = std::ranges::find_if(found, [&](const NextStepGroup& candidate) {
            return candidate.app.id == step.app.id && candidate.app.store == step.app.store;
        });
        if (group != found.end())
            group->steps.push_back(step);
        else
            found.push_back({step.app, {step}});
    }
    return found;
}

} // namespace tallisk::NextSteps
