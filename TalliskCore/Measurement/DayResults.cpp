/*
 * Condenses a day's samples into finals and leaves recording them to the caller. Each row's
 * samples are split into taken and failed. Taken samples are combined into one status, which
 * becomes suspect if the market failed a check; a row with none takes its last failure or, failing
 * that, a cause read from the day's runs. Counts of failed rows travel beside the finals so that
 * the caller can word its alert.
 */
#include "Measurement/DayResults.h"

#include "Measurement/DailyPlan.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/CanaryRecord.h"
#include "Records/MarketKey.h"
#include "Records/RunRecord.h"
#include "Records/RunTrigger.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SampleAggregator.h"
#include "Strings/Health.h"

#include <algorithm>
#include <set>
#include <unordered_set>

namespace tallisk {

namespace {

// Empty pieces are dropped: "a@@b" gives "a" and "b". The pieces are views into `source` and must
// not outlive it.
std::vector<std::string_view> sourcePieces(std::string_view source)
{
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= source.size()) {
        // Without another separator the piece runs to the end, and the next start lies past the
        // size, which ends the loop.
        const auto end = std::min(source.find('@', start), source.size());
        if (end > start) pieces.push_back(source.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

// The sample measured last; of equal times the lower sample number.
const RankObservation* latest(const std::vector<const RankObservation*>& samples)
{
    // Stays null for an empty list; `results` relies on that to turn to the day's cause.
    const RankObservation* found = nullptr;
    for (const auto* sample : samples)
        if (!found || sample->measuredAt > found->measuredAt) found = sample;
    return found;
}

// A status with no reading, such as skipped, suspect or failed, gives none and so has no say in
// the combined result.
std::optional<SampleReading> readingOf(const ObservationStatus& status)
{
    if (const auto* measured = status.as<ObservationStatus::Measured>())
        return SampleReading{SampleReading::Ranked{measured->rank}};
    if (status.as<ObservationStatus::NotRanked>()) return SampleReading{SampleReading::Absent{}};
    if (const auto* corrected = status.as<ObservationStatus::Corrected>())
        return SampleReading{SampleReading::Corrected{corrected->to, corrected->rank}};
    return std::nullopt;
}

// Not ranked has no number, so a suspect final made from it carries no rank.
std::optional<std::int64_t> rankOf(const ObservationStatus& status)
{
    if (const auto* measured = status.as<ObservationStatus::Measured>()) return measured->rank;
    if (const auto* corrected = status.as<ObservationStatus::Corrected>()) return corrected->rank;
    return std::nullopt;
}

} // namespace

// The base comes from the first sample alone. Sources "x@b", "x@a" and "x@b" give "x@a,b"; pieces
// after the second are ignored.
std::string DayResults::mergedSource(const std::vector<RankObservation>& samples)
{
    if (samples.empty()) return {};
    const auto first = sourcePieces(samples.front().source);
    std::string base = first.empty() ? std::string() : std::string(first.front());
    // The set both sorts the details and removes repeats, so the text does not depend on the order
    // of the samples.
    std::set<std::string> details;
    for (const auto& sample : samples) {
        const auto pieces = sourcePieces(sample.source);
        if (pieces.size() >= 2) details.emplace(pieces[1]);
    }
    if (details.empty()) return base;
    base += "@";
    bool firstDetail = true;
    for (const auto& detail : details) {
        if (!firstDetail) base += ",";
        base += detail;
        firstDetail = false;
    }
    return base;
}

std::unordered_set<PairKey> DayResults::finished(const std::vector<RankObservation>& observations)
{
    std::unordered_set<PairKey> rows;
    for (const auto& observation : observations)
        if (observation.sample == RankObservation::final)
            rows.insert(PairKey{observation.appID, observation.phraseID});
    return rows;
}

RankObservation DayResults::untriedFinal(Day day, std::int64_t appID, std::int64_t phraseID,
                                         ObservationStatus status,
                                         std::chrono::system_clock::time_point now)
{
    RankObservation final;
    final.day = day;
    final.appID = appID;
    final.phraseID = phraseID;
    final.sample = RankObservation::final;
    final.status = std::move(status);
    final.samples = 0;
    final.measuredAt = now;
    final.source = std::string(kOwnSource);
    return final;
}

std::map<std::string, std::string> DayResults::suspectMarkets(Day day, const TalliskDatabase& db)
{
    std::map<std::string, std::string> markets;
    // If a market failed several checks, the last one read names the reason.
    for (const auto& canary : db.canaries(day))
        if (canary.passed == false)
            markets[canary.market] = canary.kind == "crosscheck" ? "cross-check" : "canary";
    return markets;
}

// Judges by the last run not started by the server, in the order the database returns them. The
// checks run from most to least specific, and a day that matches none of them simply ended too
// early.
DayResults::Cause DayResults::untriedCause(Day day, const TalliskDatabase& db,
                                           std::chrono::system_clock::time_point now)
{
    const auto runs = db.runs(day);
    if (runs.empty()) return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
    const auto own = std::find_if(runs.rbegin(), runs.rend(), [](const RunRecord& run) {
        return run.trigger != kServerTrigger;
    });
    // Runs exist, but all came from the server, so the day counts as skipped, not failed.
    if (own == runs.rend())
        return {std::nullopt, ObservationStatus::skipped(SkipReason::noRunThatDay)};
    // Without a report the run has not finished. Past the stale limit it is taken to have stopped
    // and gets an explanation; before that it may still be going.
    if (!own->report) {
        if (now - own->startedAt > kRunStaleAfter)
            return {std::string(Strings::Health::stoppedBeforeTheEnd()),
                    ObservationStatus::failed(FailureReason::runFailed)};
        return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
    }
    // Tested before the offline flag, so a run with both is reported by its error.
    if (own->report->error)
        return {own->report->error, ObservationStatus::failed(FailureReason::runFailed)};
    if (own->report->stoppedOffline)
        return {std::nullopt, ObservationStatus::failed(FailureReason::offline)};
    return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
}

DayResults::Results DayResults::results(Day day, const std::vector<TrackingRow>& rows, bool closing,
                                        const std::vector<RankObservation>& observations,
                                        const TalliskDatabase& db,
                                        std::chrono::system_clock::time_point now)
{
    // The book leaves out finals and `done` holds only finals, so the two split the day's
    // observations between them.
    const SampleBook book(observations);
    const auto done = finished(observations);
    const auto suspect = suspectMarkets(day, db);

    Results results;
    std::optional<Cause> cause; // read once, when a row first needs it
    for (const auto& row : rows) {
        if (row.since > day || !row.app.id || !row.phrase.id) continue;
        const auto appID = *row.app.id;
        const auto phraseID = *row.phrase.id;

        std::vector<const RankObservation*> taken;
        std::vector<const RankObservation*> failed;
        for (std::int64_t sample = 0; sample < DailyPlan::samplesPerDay; ++sample) {
            const auto* observation = book.find(appID, phraseID, sample);
            if (!observation) continue;
            (observation->status.statusCase() == ObservationStatus::Case::failed ? failed : taken)
                .push_back(observation);
        }
        // Failed samples do not count: two taken and one failed keep an open day waiting for the
        // retry.
        if (!closing && taken.size() < static_cast<std::size_t>(DailyPlan::samplesPerDay)) continue;

        // Reached only when closing, since an open day needs three taken samples to get this far.
        if (taken.empty()) {
            // Keeps an existing final from being replaced by an untried one. Rows with taken
            // samples skip this check and are combined anew on every call.
            if (done.contains(PairKey{appID, phraseID})) continue;
            ObservationStatus status;
            if (const auto* last = latest(failed)) {
                status = last->status;
            } else {
                if (!cause) cause = untriedCause(day, db, now);
                status = cause->status;
            }
            auto final = untriedFinal(day, appID, phraseID, std::move(status), now);
            // Skipped finals are not counted. A run failure counts whether it came from a failed
            // sample or from the day's cause.
            if (const auto* reason = final.status.as<ObservationStatus::Failed>()) {
                ++results.closing.failed;
                if (reason->reason == FailureReason::runFailed) ++results.closing.runFailed;
            }
            results.finals.push_back(std::move(final));
            continue;
        }

        std::vector<SampleReading> readings;
        for (const auto* sample : taken)
            if (auto reading = readingOf(sample->status)) readings.push_back(std::move(*reading));
        auto status = SampleAggregator::combine(readings, searchCap(row.phrase.market.store));
        // Chosen from all taken samples, including those that gave no reading; never null here, as
        // `taken` is not empty.
        const auto* last = latest(taken);
        if (!status) {
            // Only suspect or skipped samples: an open day waits, but a closed day must still give
            // the row its final, or the row would stay open for good once the day is closed.
            if (!closing) continue;
            status = last->status;
        } else if (const auto found = suspect.find(marketKey(row.phrase.market));
                   found != suspect.end()) {
            // The combined rank is kept inside the suspect status, so it is not lost to the failed
            // check.
            status = ObservationStatus::suspect(found->second, rankOf(*status));
        }
        RankObservation final;
        final.day = day;
        final.appID = appID;
        final.phraseID = phraseID;
        final.sample = RankObservation::final;
        final.status = std::move(*status);
        // Counts samples without a reading too: two measured and one skipped give 3.
        final.samples = static_cast<std::int64_t>(taken.size());
        final.totalCount = last->totalCount;
        // Time, total, raw reference and run all come from the same latest sample, so they
        // describe one search; only the source draws on all of them.
        final.measuredAt = last->measuredAt;
        std::vector<RankObservation> takenValues;
        for (const auto* sample : taken)
            takenValues.push_back(*sample);
        final.source = mergedSource(takenValues);
        final.rawRef = last->rawRef;
        final.runID = last->runID;
        results.finals.push_back(std::move(final));
    }
    // Set only if some row needed the cause. When every failed row had a failed sample of its own,
    // there is no explanation, and the caller's alert gives just the count.
    if (cause) results.closing.why = cause->why;
    return results;
}

} // namespace tallisk
