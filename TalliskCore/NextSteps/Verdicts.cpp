/*
 * Turns experiments whose verdict day has come into next steps. verdicts picks the due
 * experiments, reads one history wide enough for their windows together with the app's changes,
 * and hands each experiment with its change to judged, which compares keyword ranks before and
 * after the change. A reading with a hurt keyword becomes an undo step, for which undoDraft tries
 * to prepare the old text; other readings that judged at least one keyword become plain verdict
 * steps. slot and days are helpers visible outside this unit.
 */
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "ReadModels/History.h"
#include "Records/ChangeEvent.h"
#include "Records/Experiment.h"
#include "Records/ExperimentWindow.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <numeric>

namespace tallisk::NextSteps {

namespace {

// Places the mean rank must move, with exactly one place counting. Whole-number ranks in two
// ranges that do not overlap already have means at least one place apart, so only a higher value
// would be stricter than the range test in judged.
constexpr double kClearDifference = 1.0;

// Ranks come in the order of the days. A day without an entry, or with a status other than
// Measured, adds nothing, so the result can be shorter than the window or empty.
std::vector<std::int64_t> verdictRanks(const History& history, std::int64_t phraseID,
                                       const std::vector<Day>& days)
{
    std::vector<std::int64_t> ranks;
    const auto phrase = history.finals.find(phraseID);
    if (phrase == history.finals.end()) return ranks;
    for (const auto& day : days) {
        const auto found = phrase->second.find(day);
        if (found == phrase->second.end()) continue;
        if (const auto* measured = found->second.status.as<ObservationStatus::Measured>())
            ranks.push_back(measured->rank);
    }
    return ranks;
}

// Needs at least one rank, since an empty list would divide zero by zero; judged skips such
// keywords first.
double meanRank(const std::vector<std::int64_t>& ranks)
{
    return static_cast<double>(std::accumulate(ranks.begin(), ranks.end(), std::int64_t{0})) /
           static_cast<double>(ranks.size());
}

// The keywords of the experiment's country judged over its two windows.
VerdictReading judged(const NextStepsContext& context, const History& history,
                      const Experiment& experiment, const ChangeEvent& change)
{
    VerdictReading reading;
    // The id is dereferenced unchecked: verdicts must have skipped experiments without one.
    reading.experimentID = *experiment.id;
    reading.field = change.field;
    reading.country = experiment.country;
    reading.before = change.before;
    reading.after = change.after;
    reading.changedOn = experiment.openedOn;
    reading.verdictOn = experiment.verdictOn;
    // Too early to judge: every keyword is pending.
    if (experiment.verdictOn < experiment.openedOn.adding(ExperimentWindow::verdictDay))
        return reading;
    // The before window stops short of the opening day, so ranks of the day of the change never
    // count as before.
    const auto beforeDays = experiment.openedOn.adding(-ExperimentWindow::beforeDays)
                                .through(experiment.openedOn.adding(-1));
    // Ranks from the opening day until settleDays later belong to neither window.
    const auto afterDays =
        experiment.openedOn.adding(ExperimentWindow::settleDays).through(experiment.verdictOn);
    for (const auto& row : context.rows) {
        if (!row.phrase.id || row.phrase.market.country != experiment.country) continue;
        const auto before = verdictRanks(history, *row.phrase.id, beforeDays);
        const auto after = verdictRanks(history, *row.phrase.id, afterDays);
        // A keyword unmeasured on one side is left out rather than counted as same. The test also
        // protects minmax and meanRank, which need non-empty lists.
        if (before.empty() || after.empty()) continue;
        const auto [beforeBest, beforeWorst] = std::ranges::minmax(before);
        const auto [afterBest, afterWorst] = std::ranges::minmax(after);
        // A smaller rank is better, so the minimum is the best. Before {8, 9} and after {5, 7} are
        // apart because 7 < 8, and the means 8.5 and 6 put the keyword in helped. After {5, 8}
        // touches 8, so it counts as same.
        const bool apart = afterWorst < beforeBest || beforeWorst < afterBest;
        const VerdictReading::Keyword keyword{*row.phrase.id, row.phrase.text, meanRank(before),
                                              meanRank(after)};
        if (apart && keyword.before - keyword.after >= kClearDifference)
            reading.helped.push_back(keyword);
        else if (apart && keyword.after - keyword.before >= kClearDifference)
            reading.hurt.push_back(keyword);
        else
            ++reading.same;
    }
    return reading;
}

std::optional<ListingDraft> undoDraft(const NextStepsContext& context, const ChangeEvent& change,
                                      const std::string& country)
{
    const auto target = slot(change.field, context.app.store);
    // Both texts are needed: the new one to recognise the live listing, the old one to put back.
    if (!target || !change.before || !change.after) return std::nullopt;
    const auto listing = context.listings.find(country);
    if (listing == context.listings.end()) return std::nullopt;
    // If the live text is no longer what the change wrote, an undo would overwrite a later edit,
    // so no draft is made.
    if (listing->second.text(*target) != change.after) return std::nullopt;
    ListingDraft draft;
    draft.appID = context.appID;
    draft.store = context.app.store;
    draft.language = listing->second.language;
    // The change is reversed here: its after is the current text and its before the proposed one.
    draft.fields.push_back({*target, change.after, change.before, {}, {}});
    // Keywords carry their own read day, apart from the day of the rest of the listing.
    draft.readOn = *target == ListingSlot::keywords ? listing->second.keywordsReadOn
                                                    : std::optional(listing->second.day);
    return draft;
}

} // namespace

// Gives nullopt when the store has no slot for the field, which in turn leaves an undo step
// without a draft.
std::optional<ListingSlot> slot(ListingField field, Store store)
{
    switch (field) {
    case ListingField::name:
        if (store == Store::appStore) return ListingSlot::name;
        if (store == Store::googlePlay) return ListingSlot::title;
        return std::nullopt;
    case ListingField::subtitle:
        return store == Store::appStore ? std::optional(ListingSlot::subtitle) : std::nullopt;
    case ListingField::keywords:
        return store == Store::appStore ? std::optional(ListingSlot::keywords) : std::nullopt;
    case ListingField::shortDescription:
        return store == Store::googlePlay ? std::optional(ListingSlot::shortDescription)
                                          : std::nullopt;
    default:
        return std::nullopt;
    }
}

// Signed count of calendar days: 28 February to 1 March is 2 in a leap year and 1 otherwise, and
// the result is negative when `to` comes first.
std::int64_t days(Day from, Day to)
{
    using namespace std::chrono;
    const auto start =
        sys_days{year{static_cast<int>(from.year)} / month{static_cast<unsigned>(from.month)} /
                 day{static_cast<unsigned>(from.day)}};
    const auto end =
        sys_days{year{static_cast<int>(to.year)} / month{static_cast<unsigned>(to.month)} /
                 day{static_cast<unsigned>(to.day)}};
    return (end - start).count();
}

std::vector<NextStep> verdicts(const NextStepsContext& context)
{
    std::vector<Experiment> due;
    for (auto& experiment : context.db->experiments(context.appID)) {
        // A verdict shows from its day for verdictDays days, the end excluded: with 3, a verdict
        // of the 10th shows on the 10th, 11th and 12th.
        if (experiment.verdictOn <= context.today &&
            context.today < experiment.verdictOn.adding(verdictDays))
            due.push_back(std::move(experiment));
    }
    // Besides saving the reads, this keeps the dereferences of min_element and max_element below
    // valid.
    if (due.empty()) return {};

    // No window reaches past the latest due verdict day, which is today at the latest.
    const auto earliest = std::ranges::min_element(due, {}, &Experiment::openedOn)->openedOn;
    const auto latest = std::ranges::max_element(due, {}, &Experiment::verdictOn)->verdictOn;
    // Optional because History is built from the connection, which exists only inside the
    // callback.
    std::optional<History> read;
    std::map<std::int64_t, ChangeEvent> changes;
    context.db->read([&](Connection& c) {
        read.emplace(c, context.appID, earliest.adding(-ExperimentWindow::beforeDays), latest);
        for (auto& change : TalliskDatabase::changes(c, context.appID, std::nullopt))
            if (change.id) changes.emplace(*change.id, std::move(change));
    });
    const auto& history = *read;

    std::vector<NextStep> steps;
    for (const auto& experiment : due) {
        if (!experiment.id) continue;
        const auto change = changes.find(experiment.changeID);
        if (change == changes.end()) continue;
        auto reading = judged(context, history, experiment, change->second);
        // Nothing could be judged, either because it was too early or because no keyword had ranks
        // in both windows.
        if (reading.helped.empty() && reading.hurt.empty() && reading.same == 0) continue;
        // One hurt keyword is enough to propose an undo, even when others were helped.
        const bool hurt = !reading.hurt.empty();
        NextStep step("verdict|" + std::to_string(*experiment.id),
                      hurt ? NextStep::Kind::undoChange : NextStep::Kind::verdict, context.app,
                      std::nullopt, {experiment.country});
        if (hurt) {
            double lost = 0;
            for (const auto& keyword : reading.hurt)
                lost += keyword.after - keyword.before;
            // Negated so that a larger loss gives a smaller order: losses of 4 and 2.5 places give
            // -6.5.
            step.order = {-lost};
            // Without a draft the step still stands, but undoable is not set. This has to happen
            // before the reading is moved into the step.
            if (auto draft = undoDraft(context, change->second, experiment.country)) {
                step.drafts.push_back(std::move(*draft));
                reading.undoable = true;
            }
        } else {
            // 0 on the verdict day, then one more each day.
            step.order = {static_cast<double>(days(experiment.verdictOn, context.today))};
        }
        step.verdict = std::move(reading);
        steps.push_back(std::move(step));
    }
    return steps;
}

} // namespace tallisk::NextSteps
