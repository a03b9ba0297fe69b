/*
 * Suggests a step for a tracked phrase when the app's latest final reading is "not ranked" while
 * enough close competitors hold a top-ten place. competitorsAhead() walks the rows in context
 * order, drops a row at the first check it fails, then works out where the words go and hands the
 * finding to a StepBuilder. The keyword-field words already proposed are shared between rows by
 * locale, so an earlier row claims a word and a later one gets what is left. Changing the row
 * order therefore changes the steps.
 */
#include "NextSteps/ForeignLetters.h"
#include "NextSteps/LiveListing.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/StepMakers.h"
#include "Storage/TalliskDatabase.h"
#include "Text/UnicodeText.h"

#include <algorithm>

namespace tallisk::NextSteps {

namespace {

// The app's latest final reading of the phrase: today's, else yesterday's.
const RankObservation* latestFinal(const NextStepsContext& context, std::int64_t phraseID)
{
    const auto phrase = context.history.finals.find(phraseID);
    if (phrase == context.history.finals.end()) return nullptr;
    for (const auto& day : {context.today, context.today.adding(-1)}) {
        // Points into the context's history, so the result must not outlive it.
        if (const auto found = phrase->second.find(day); found != phrase->second.end())
            return &found->second;
    }
    return nullptr;
}

// Best rank first, which the caller relies on when it reads rivals.front(). The row's phrase id is
// dereferenced unchecked, so the caller must have tested it.
std::vector<SerpPlace> rivalsOf(const NextStepsContext& context,
                                const std::vector<TrackedApp>& close, const TrackingRow& row)
{
    std::vector<SerpPlace> rivals;
    for (const auto& competitor : close) {
        if (const auto place = context.topTenPlace(competitor, *row.phrase.id)) {
            rivals.push_back({NextStepsContext::rivalName(competitor, row.phrase.text),
                              place->first, false, place->second});
        }
    }
    // Equal ranks by name, scalar by scalar in composed form: 'B' before 'a'.
    std::stable_sort(rivals.begin(), rivals.end(), [](const SerpPlace& a, const SerpPlace& b) {
        return a.rank != b.rank ? a.rank < b.rank : composed(a.name) < composed(b.name);
    });
    return rivals;
}

// Words of the keyword field proposed once per store localization: a later keyword proposes only
// the words not proposed yet.
std::optional<NextStep::Placement>
unproposed(NextStep::Placement placement, const std::string& locale,
           std::map<std::string, std::set<std::string>>& proposed)
{
    // Placements on a visible line, and moves, pass through unchanged and claim no words.
    if (placement.placementCase != NextStep::Placement::Case::put ||
        placement.slot != ListingSlot::keywords)
        return placement;
    // After "photo" and "editor" were proposed for a locale, a later "photo", "collage" keeps just
    // "collage"; when nothing is left the row gets no step.
    auto& words = proposed[locale];
    std::vector<std::string> kept;
    for (const auto& word : placement.words)
        if (!words.contains(word)) kept.push_back(word);
    if (kept.empty()) return std::nullopt;
    words.insert(kept.begin(), kept.end());
    return NextStep::Placement::put(std::move(kept), ListingSlot::keywords);
}

} // namespace

std::vector<NextStep> competitorsAhead(const NextStepsContext& context)
{
    // Without this return, needed would be 0, an empty list of rivals would pass the size check
    // and rivals.front() would read from nothing.
    if (context.competitors.empty()) return {};
    // With fewer competitors than competitorsNeeded, every one of them has to be ahead.
    const auto needed = std::min(competitorsNeeded, context.competitors.size());
    const auto close = context.closeCompetitors();
    StepBuilder builder;
    std::map<std::string, std::set<std::string>> proposed;
    for (const auto& row : context.rows) {
        if (!row.phrase.id) continue;
        const auto phraseID = *row.phrase.id;
        const auto* latest = latestFinal(context, phraseID);
        // A missing reading is not the same as "not ranked": without a final reading from today or
        // yesterday the row is skipped.
        if (!latest || latest->status.statusCase() != ObservationStatus::Case::notRanked) continue;
        auto rivals = rivalsOf(context, close, row);
        if (rivals.size() < needed) continue;
        const auto& market = row.phrase.market;
        if (isForeign(row.phrase.text, market)) continue;
        const auto listing = context.listings.find(market.country);
        if (listing == context.listings.end()) continue;
        ListingSlot slot = ListingSlot::keywords;
        if (context.app.store == Store::googlePlay) {
            slot = listing->second.store == Store::googlePlay ? ListingSlot::shortDescription
                                                              : ListingSlot::subtitle;
        }
        auto placement =
            NextSteps::placement(row.phrase.text, listing->second, slot, context.brands(phraseID));
        if (!placement) continue;
        // Runs after the other checks because it claims words: a row rejected later would use them
        // up for the rows that follow.
        placement = unproposed(std::move(*placement), listing->second.language.locale, proposed);
        if (!placement) continue;

        StepFinding finding;
        finding.row = row;
        finding.market = market;
        finding.reading = MarketReading(market.country, phraseID);
        finding.reading.status = latest->status;
        finding.reading.day = latest->day;
        // Read before rivals is moved away below. Four rivals, the best at rank 2, give {-4, 2},
        // so more rivals means a smaller first value.
        finding.order = {-static_cast<double>(rivals.size()),
                         static_cast<double>(rivals.front().rank)};
        finding.reading.rivals = std::move(rivals);
        finding.draft = draft(*placement, row.phrase.text, listing->second, context.appID);
        finding.popularity = context.db->popularity(row.phrase.text, market.country);
        finding.placement = std::move(placement);
        addCompetitorsAhead(builder, context, finding);
    }
    return builder.all();
}

} // namespace tallisk::NextSteps
