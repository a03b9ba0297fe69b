#include "NextSteps/NextSteps.h"

#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "Records/Calendar.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>

namespace tallisk::NextSteps {

namespace {

constexpr std::int64_t kMeasuredSpan = 13;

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

} // namespace

NextStepsReport compute(const TalliskDatabase& db, Day today, const Hooks& hooks)
{
    const auto apps = db.apps();
    const auto trackings = db.trackings();
    const auto waiting =
        hooks.localWordPhrases ? hooks.localWordPhrases(db) : std::set<std::int64_t>{};
    const auto ruled = withoutLocalWordPhrases(trackings, waiting);
    const auto& calendar = Calendar::current();
    const auto unreleased = db.unreleasedApps();

    std::vector<TrackedApp> own;
    std::ranges::copy_if(apps, std::back_inserter(own),
                         [](const TrackedApp& app) { return app.isMine && app.id; });
    const auto relations = AppCompetitors::read(db, apps, own, today);

    NextStepsReport report;
    report.day = today;
    std::set<Day> measured;
    for (const auto& app : own) {
        if (hooks.localWords)
            if (auto step = hooks.localWords(db, app)) report.steps.push_back(std::move(*step));
        const auto context = NextStepsContext::read(db, app, apps, ruled, today, relations);
        for (const auto rule : kRules)
            appendSteps(report.steps, rule(context));
        auto better = hooks.betterKeywords ? hooks.betterKeywords(context)
                                           : NextSteps::betterKeywords(context);
        const bool noBetter = better.empty();
        appendSteps(report.steps, std::move(better));
        if (auto week = BetterKeywords::week(db, app, today, unreleased, trackings, noBetter))
            report.scans[*app.id] = std::move(*week);
        appendSteps(report.steps, verdicts(context));

        for (const auto& [phrase, days] : context.history.finals)
            for (const auto& [day, observation] : days)
                measured.insert(day);
        if (!report.olderMeasurements)
            report.olderMeasurements = db.hasFinal(*app.id, today.adding(-kMeasuredSpan, calendar));
    }
    report.steps = sorted(std::move(report.steps));
    if (!measured.empty()) report.firstMeasured = *measured.begin();
    report.measuredDays = static_cast<std::int64_t>(measured.size());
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
