/*
 * Turns the findings of the collecting rules into steps, merging those that share an id. An add
 * function builds the id from the kind, the app, the folded phrase and the placement or
 * correction, then hands the builder one lambda that makes the step and one that folds a finding
 * into it. Countries, readings and drafts come from the second lambda, so a newly made step has
 * none until it runs. Competitor words skip the builder: their usage is already gathered, and
 * competitorWordStep converts it in one go.
 */
#include "NextSteps/StepMakers.h"

#include "NextSteps/NextStepsContext.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <limits>

namespace tallisk::NextSteps {

namespace {

// The id decides which findings merge: keyed("near", 42, "yoga|x") gives "near|42|yoga|x".
// Changing its shape changes which findings become one step.
std::string keyed(std::string_view prefix, std::int64_t appID, std::string_view tail)
{
    return std::string(prefix) + "|" + std::to_string(appID) + "|" + std::string(tail);
}

// The step takes the phrase as the finding spells it, while the id holds it folded. The countries
// start empty because joinMarket adds them.
NextStep made(std::string id, NextStep::Kind kind, const NextStepsContext& context,
              const StepFinding& finding)
{
    NextStep step(std::move(id), kind, context.app, finding.row.phrase.text, {});
    step.placement = finding.placement;
    return step;
}

// The country, its reading and its draft: one draft per store language, the first finding's.
void joinMarket(NextStep& step, const StepFinding& finding)
{
    step.countries.push_back(finding.market.country);
    step.markets.push_back(finding.reading);
}

void joinDraft(NextStep& step, const StepFinding& finding)
{
    if (!finding.draft) return;
    const bool known = std::any_of(step.drafts.begin(), step.drafts.end(), [&](const auto& draft) {
        return draft.language == finding.draft->language;
    });
    if (!known) step.drafts.push_back(*finding.draft);
}

// Compares the orders element by element, so {2, 3} replaces {2, 1}, and an empty order never
// replaces a filled one.
void keepGreatestOrder(NextStep& step, const std::vector<double>& order)
{
    if (step.order.empty() || std::lexicographical_compare(step.order.begin(), step.order.end(),
                                                           order.begin(), order.end()))
        step.order = order;
}

// An absent popularity leaves the step's value alone, and a present one, even 0, fills an empty
// step.
void keepGreatestPopularity(NextStep& step, const std::optional<std::int64_t>& popularity)
{
    if (popularity && (!step.popularity || *popularity > *step.popularity))
        step.popularity = popularity;
}

void collect(StepBuilder& builder, std::string id, NextStep::Kind kind,
             const NextStepsContext& context, const StepFinding& finding)
{
    builder.add(
        id, [&] { return made(id, kind, context, finding); },
        [&](NextStep& step) {
            joinMarket(step, finding);
            joinDraft(step, finding);
            keepGreatestOrder(step, finding.order);
            keepGreatestPopularity(step, finding.popularity);
        });
}

} // namespace

std::string nearID(std::int64_t appID, std::string_view phrase,
                   const NextStep::Placement& placement)
{
    return keyed("near", appID, composedLowercase(phrase) + "|" + placement.key());
}

void addNearTop10(StepBuilder& builder, const NextStepsContext& context, const StepFinding& finding)
{
    // The placement is dereferenced without a test, so the caller must have set it;
    // addCompetitorsAhead has the same precondition.
    const auto id = nearID(context.appID, finding.row.phrase.text, *finding.placement);
    builder.add(
        id, [&] { return made(id, NextStep::Kind::nearTop10, context, finding); },
        [&](NextStep& step) {
            joinMarket(step, finding);
            joinDraft(step, finding);
            // Infinity stands for no median yet, so the first real one wins: medians 12 and then
            // 8.5 leave {8.5}. A finding without a week keeps the value reached so far.
            const double best =
                step.order.empty() ? std::numeric_limits<double>::infinity() : step.order.front();
            step.order = {std::min(best, finding.week ? finding.week->median : best)};
            keepGreatestPopularity(step, finding.popularity);
        });
}

void addCompetitorsAhead(StepBuilder& builder, const NextStepsContext& context,
                         const StepFinding& finding)
{
    collect(builder,
            keyed("ahead", context.appID,
                  composedLowercase(finding.row.phrase.text) + "|" + finding.placement->key()),
            NextStep::Kind::competitorsAhead, context, finding);
}

void addLostGround(StepBuilder& builder, const NextStepsContext& context,
                   const StepFinding& finding)
{
    // Findings without a placement share this tail, so for one phrase they merge across countries
    // and stay apart from the placed ones.
    const auto tail = finding.placement ? finding.placement->key() : std::string("carried");
    collect(builder,
            keyed("lost", context.appID, composedLowercase(finding.row.phrase.text) + "|" + tail),
            NextStep::Kind::lostGround, context, finding);
}

void addStoreCorrection(StepBuilder& builder, const NextStepsContext& context,
                        const StepFinding& finding)
{
    const auto& typed = finding.row.phrase.text;
    // Both texts are folded, so spellings that differ in case merge:
    // "corrected|42|recipies>recipes". A different correction of the same typed text makes another
    // step.
    const auto id = keyed("corrected", context.appID,
                          composedLowercase(typed) + ">" + composedLowercase(finding.corrected));
    builder.add(
        id,
        [&] {
            NextStep step(id, NextStep::Kind::storeCorrects, context.app, typed, {});
            step.correction =
                CorrectionReading{typed, finding.corrected, finding.since, finding.slot};
            return step;
        },
        [&](NextStep& step) {
            joinMarket(step, finding);
            if (finding.track)
                step.track.push_back({finding.corrected, finding.corrected, finding.market});
            joinDraft(step, finding);
            auto& correction = *step.correction;
            correction.since = std::min(correction.since, finding.since);
            // The first slot found stays. The order is recomputed after it, so a step that began
            // at 1 drops to 0 once a later country's listing holds the typed text.
            if (!correction.inListing) correction.inListing = finding.slot;
            step.order = {correction.inListing ? 0.0 : 1.0};
        });
}

NextStep competitorWordStep(const std::string& word, const CompetitorWordUsage& usage,
                            const NextStepsContext& context)
{
    NextStep step(keyed("word", context.appID, word), NextStep::Kind::competitorWord, context.app,
                  word, usage.countries);
    step.popularity = usage.popularity;
    step.track = usage.track;
    // The counts are negated so that more apps give a smaller order: 4 apps and 7 keywords make
    // {-4, -7}, which sorts before {-3, -9}. This agrees with the first two tests of usageBefore.
    step.order = {-static_cast<double>(usage.apps.size()),
                  -static_cast<double>(usage.keywords.size())};
    std::vector<CompetitorWordUsage::App> apps;
    for (const auto& [id, app] : usage.apps)
        apps.push_back(app);
    // Best rank first, then name. Apps equal in both keep the store id order of the map.
    std::stable_sort(apps.begin(), apps.end(), [](const auto& a, const auto& b) {
        return a.rank != b.rank ? a.rank < b.rank : a.name < b.name;
    });
    WordUsage reading;
    for (auto& app : apps)
        reading.apps.push_back(std::move(app.name));
    reading.keywords.assign(usage.keywords.begin(), usage.keywords.end());
    // Google Play shows no subtitle: its apps can only carry the word in their names.
    reading.namesOnly = context.app.store == Store::googlePlay;
    step.usage = std::move(reading);
    return step;
}

// The word itself settles the last tie, so pairs with different words never compare as equal and
// the sorted result does not depend on the input order.
bool usageBefore(const std::pair<std::string, CompetitorWordUsage>& a,
                 const std::pair<std::string, CompetitorWordUsage>& b)
{
    if (a.second.apps.size() != b.second.apps.size())
        return a.second.apps.size() > b.second.apps.size();
    if (a.second.keywords.size() != b.second.keywords.size())
        return a.second.keywords.size() > b.second.keywords.size();
    if (a.second.countries.size() != b.second.countries.size())
        return a.second.countries.size() > b.second.countries.size();
    return a.first < b.first;
}

} // namespace tallisk::NextSteps
