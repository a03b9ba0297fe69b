/*
 * Reports phrases whose median rank fell between two successive weeks, together with the apps that
 * moved ahead meanwhile. lostGround() compares the weekly medians per row and, for a large enough
 * fall, calls movers(), which lists tracked competitors that overtook the app and then newcomers
 * in the search results. Higher numbers are worse ranks throughout. A set of store ids passes from
 * one search to the other so that no app is listed by both.
 */
#include "NextSteps/ForeignLetters.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/StepMakers.h"
#include "Storage/TalliskDatabase.h"

#include <cmath>
#include <set>

namespace tallisk::NextSteps {

namespace {

// Applies to both lists compared in entrants(), today's and the one a week older.
constexpr std::size_t kEntrantsRead = 10;
constexpr std::size_t kMoversShown = 3;

// Halves away from zero: a median of 20.5 reads as 21.
std::int64_t roundedMedian(double value)
{
    return std::llround(value);
}

std::vector<Mover> overtaking(const NextStepsContext& context, std::int64_t phraseID,
                              const std::string& keyword, const WeekRanks& now,
                              const WeekRanks& before, std::set<std::string>& known)
{
    std::vector<Mover> movers;
    // A median above the cap means no rank in the results: such a competitor cannot have overtaken
    // now, and if it was there before, its earlier rank is shown as none.
    const auto cap = static_cast<double>(now.cap);
    for (const auto& competitor : context.competitors) {
        if (!competitor.id) continue;
        const auto history = context.competitorHistories.find(*competitor.id);
        if (history == context.competitorHistories.end()) continue;
        // Read with the app's own cap and over the same two weeks, so that the medians can be
        // compared.
        const auto theirNow = WeekRanks::read(history->second, phraseID, context.today, now.cap);
        const auto theirBefore =
            WeekRanks::read(history->second, phraseID, before.days.back(), now.cap);
        if (theirNow.counted < daysNeeded || theirBefore.counted < daysNeeded) continue;
        // Behind before and ahead now, strictly in both weeks. If the app went from 8 to 20 and a
        // competitor from 12 to 15, it overtook; an equal median in either week does not count.
        if (!(theirBefore.median > before.median && theirNow.median < now.median &&
              theirNow.median <= cap))
            continue;
        known.insert(competitor.storeID);
        movers.push_back({NextStepsContext::rivalName(competitor, keyword),
                          theirBefore.median <= cap
                              ? std::optional(roundedMedian(theirBefore.median))
                              : std::nullopt,
                          roundedMedian(theirNow.median), false});
    }
    return movers;
}

std::vector<Mover> entrants(const NextStepsContext& context, std::int64_t phraseID,
                            const std::string& country, const WeekRanks& now,
                            const std::set<std::string>& known)
{
    const auto top = context.top(phraseID);
    const auto weekOld = context.db->serp(top.day.adding(-week), phraseID);
    std::set<std::string> olderIDs;
    for (std::size_t index = 0; index < weekOld.size() && index < kEntrantsRead; ++index)
        olderIDs.insert(weekOld[index].id);
    // Without an older list every app would look new, so none is reported.
    if (olderIDs.empty()) return {};
    std::vector<Mover> movers;
    for (std::size_t index = 0; index < top.entries.size() && index < kEntrantsRead; ++index) {
        const auto& entry = top.entries[index];
        if (olderIDs.contains(entry.id) || known.contains(entry.id)) continue;
        const auto position = static_cast<std::int64_t>(index + 1);
        // Only newcomers above the app's present median count: with a median of 6, positions 1 to
        // 5 qualify.
        if (static_cast<double>(position) < now.median)
            movers.push_back({context.name(entry, country), std::nullopt, position, true});
    }
    return movers;
}

} // namespace

std::vector<Mover> movers(const NextStepsContext& context, std::int64_t phraseID,
                          const std::string& keyword, const std::string& country,
                          const WeekRanks& now, const WeekRanks& before)
{
    // Starts with the context's own ids, then overtaking() adds those it lists. It must run before
    // entrants(), which skips everything in the set.
    std::set<std::string> known = context.mine;
    auto found = overtaking(context, phraseID, keyword, now, before, known);
    for (auto& mover : entrants(context, phraseID, country, now, known))
        found.push_back(std::move(mover));
    // Overtakers stand first, so newcomers are cut first: two overtakers and four newcomers leave
    // two and one.
    if (found.size() > kMoversShown) found.resize(kMoversShown);
    return found;
}

std::vector<NextStep> lostGround(const NextStepsContext& context)
{
    // The first day of the earlier week, counting today as the last day of the later one. A row
    // tracked since a later day lacks two full weeks and is skipped.
    const Day cutOff = context.today.adding(1 - 2 * week);
    const Day weekBeforeEnds = context.today.adding(-week);
    StepBuilder builder;
    for (const auto& row : context.rows) {
        if (cutOff < row.since || !row.phrase.id) continue;
        const auto phraseID = *row.phrase.id;
        const auto& market = row.phrase.market;
        const auto cap = searchCap(market.store);
        auto now = WeekRanks::read(context.history, phraseID, context.today, cap);
        auto before = WeekRanks::read(context.history, phraseID, weekBeforeEnds, cap);
        // Too few counted days in either week make its median too weak to compare.
        if (now.counted < daysNeeded || before.counted < daysNeeded) continue;
        // Going from a median of 8 to 20 is a loss of 12, which has to reach placesLost; a phrase
        // that already stood below lostFrom is ignored.
        if (before.median > lostFrom || now.median - before.median < placesLost) continue;

        StepFinding finding;
        finding.row = row;
        finding.market = market;
        finding.reading = MarketReading(market.country, phraseID);
        finding.reading.movers =
            movers(context, phraseID, row.phrase.text, market.country, now, before);
        const auto listing = context.listings.find(market.country);
        // A foreign phrase or a missing listing costs the step just its placement and draft. The
        // loss is still reported, whereas competitorsAhead() skips such a row.
        if (!isForeign(row.phrase.text, market) && listing != context.listings.end()) {
            const auto slot = listing->second.store == Store::googlePlay
                                  ? ListingSlot::shortDescription
                                  : ListingSlot::subtitle;
            finding.placement = NextSteps::placement(row.phrase.text, listing->second, slot,
                                                     context.brands(phraseID));
            if (finding.placement)
                finding.draft =
                    draft(*finding.placement, row.phrase.text, listing->second, context.appID);
        }
        finding.popularity = context.db->popularity(row.phrase.text, market.country);
        // Medians of 8 and then 20 give {8, -12}, so a bigger loss means a smaller second value.
        // Computed before both weeks are moved into the reading below.
        finding.order = {before.median, before.median - now.median};
        finding.reading.week = std::move(now);
        finding.reading.weekBefore = std::move(before);
        addLostGround(builder, context, finding);
    }
    return builder.all();
}

} // namespace tallisk::NextSteps
