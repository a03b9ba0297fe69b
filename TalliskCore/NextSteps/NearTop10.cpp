/*
 * Finds tracked keywords whose weekly median rank lies just outside the first ten and turns them
 * into steps. Rows pass a chain of filters on tracking age, measured days, median, language and
 * listing, and a row that fails one is skipped. A survivor's readings, listing draft and
 * popularity are gathered into one finding for a builder shared by the whole run, which hands over
 * the steps at the end.
 */
#include "NextSteps/ForeignLetters.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/StepMakers.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk::NextSteps {

namespace {

constexpr double kNearFrom = 11.0;
constexpr double kNearTo = 20.0;
constexpr std::size_t kTenth = 10;

std::optional<SerpPlace> tenthPlace(const NextStepsContext& context, std::int64_t phraseID,
                                    const std::string& country)
{
    const auto top = context.top(phraseID);
    if (top.entries.size() < kTenth) return std::nullopt;
    // Index 9 is reported as rank 10, which relies on the entries standing in rank order without
    // gaps.
    const auto& entry = top.entries[kTenth - 1];
    return SerpPlace{context.name(entry, country), static_cast<std::int64_t>(kTenth),
                     entry.id == context.app.storeID, top.day};
}

} // namespace

std::vector<NextStep> nearTop10(const NextStepsContext& context)
{
    const Day cutOff = context.today.adding(1 - week);
    StepBuilder builder;
    for (const auto& row : context.rows) {
        // A row tracked since the cut-off day itself still passes; a later start is skipped.
        if (cutOff < row.since || !row.phrase.id) continue;
        const auto phraseID = *row.phrase.id;
        const auto& market = row.phrase.market;
        auto ranks =
            WeekRanks::read(context.history, phraseID, context.today, searchCap(market.store));
        // Both bounds are inclusive: a median of 11 or 20 stays, while 10.5 or 20.5 is dropped.
        if (ranks.counted < daysNeeded || ranks.median < kNearFrom || ranks.median > kNearTo)
            continue;
        if (isForeign(row.phrase.text, market)) continue;
        const auto listing = context.listings.find(market.country);
        if (listing == context.listings.end()) continue;
        const auto slot = listing->second.store == Store::googlePlay ? ListingSlot::shortDescription
                                                                     : ListingSlot::subtitle;
        auto placement =
            NextSteps::placement(row.phrase.text, listing->second, slot, context.brands(phraseID));
        if (!placement) continue;

        StepFinding finding;
        finding.row = row;
        finding.market = market;
        finding.reading = MarketReading(market.country, phraseID);
        finding.reading.week = ranks;
        finding.reading.tenth = tenthPlace(context, phraseID, market.country);
        finding.draft = draft(*placement, row.phrase.text, listing->second, context.appID);
        finding.popularity = context.db->popularity(row.phrase.text, market.country);
        // The moves come last because the reading copies the ranks and the draft reads the
        // placement first.
        finding.week = std::move(ranks);
        finding.placement = std::move(placement);
        addNearTop10(builder, context, finding);
    }
    return builder.all();
}

} // namespace tallisk::NextSteps
