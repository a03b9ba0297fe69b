#include "Measurement/DayResults.h"

#include "Records/CanaryRecord.h"
#include "Records/RunRecord.h"
#include "Records/Store.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SampleAggregator.h"
#include "Strings/Health.h"

#include <algorithm>
#include <set>
#include <tuple>

namespace tallisk::DayResults {
namespace {

using Clock = std::chrono::system_clock;

// An unfinished run younger than this may still be working.
constexpr std::chrono::seconds kUnfinishedRunAge{4 * 3600};

using SampleKey = std::tuple<std::int64_t, std::int64_t, std::int64_t>; // app, phrase, sample

std::string marketKey(const Market& market)
{
    return std::string(rawValue(market.store)) + ":" + market.country;
}

// The latest of some observations: the greatest measuredAt, of equal times the lower sample.
const RankObservation* latest(const std::vector<const RankObservation*>& observations)
{
    const RankObservation* out = nullptr;
    for (const auto* observation : observations)
        if (!out || observation->measuredAt > out->measuredAt ||
            (observation->measuredAt == out->measuredAt && observation->sample < out->sample))
            out = observation;
    return out;
}

std::optional<SampleReading> reading(const ObservationStatus& status)
{
    if (const auto* measured = status.as<ObservationStatus::Measured>())
        return SampleReading::ranked(measured->rank);
    if (status.as<ObservationStatus::NotRanked>()) return SampleReading::absent();
    if (const auto* corrected = status.as<ObservationStatus::Corrected>())
        return SampleReading::corrected(corrected->to, corrected->rank);
    return std::nullopt;
}

std::optional<std::int64_t> rankOf(const ObservationStatus& status)
{
    if (const auto* measured = status.as<ObservationStatus::Measured>()) return measured->rank;
    if (const auto* corrected = status.as<ObservationStatus::Corrected>()) return corrected->rank;
    return std::nullopt;
}

std::vector<std::string> sourcePieces(const std::string& source)
{
    std::vector<std::string> pieces;
    std::size_t from = 0;
    while (from <= source.size()) {
        const auto at = std::min(source.find('@', from), source.size());
        if (at > from) pieces.push_back(source.substr(from, at - from));
        from = at + 1;
    }
    return pieces;
}

} // namespace

std::string mergedSource(const std::vector<RankObservation>& samples)
{
    if (samples.empty()) return {};
    const auto first = sourcePieces(samples.front().source);
    std::string base = first.empty() ? std::string() : first.front();
    std::set<std::string> details;
    for (const auto& sample : samples)
        if (const auto pieces = sourcePieces(sample.source); pieces.size() >= 2)
            details.insert(pieces[1]);
    if (details.empty()) return base;
    base += '@';
    bool firstDetail = true;
    for (const auto& detail : details) {
        if (!firstDetail) base += ',';
        base += detail;
        firstDetail = false;
    }
    return base;
}

std::map<std::string, std::string> suspectMarkets(Day day, const TalliskDatabase& db)
{
    std::map<std::string, std::string> markets;
    for (const auto& record : db.canaries(day))
        if (record.passed == false)
            markets[record.market] = record.kind == "crosscheck" ? "cross-check" : "canary";
    return markets;
}

UntriedCause untriedCause(Day day, const TalliskDatabase& db, Clock::time_point now)
{
    const auto runs = db.runs(day);
    if (runs.empty()) return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
    // Runs written for days filled from the backup service are no run of this program.
    const auto own = std::find_if(runs.rbegin(), runs.rend(),
                                  [](const RunRecord& run) { return run.trigger != "server"; });
    if (own == runs.rend())
        return {std::nullopt, ObservationStatus::skipped(SkipReason::noRunThatDay)};
    if (!own->report) {
        if (now - own->startedAt > kUnfinishedRunAge)
            return {std::string(Strings::Health::stoppedBeforeTheEnd()),
                    ObservationStatus::failed(FailureReason::runFailed)};
        return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
    }
    if (own->report->error)
        return {own->report->error, ObservationStatus::failed(FailureReason::runFailed)};
    if (own->report->stoppedOffline)
        return {std::nullopt, ObservationStatus::failed(FailureReason::offline)};
    return {std::nullopt, ObservationStatus::failed(FailureReason::dayEnded)};
}

Results results(Day day, const std::vector<TrackingRow>& rows, bool closing,
                const std::vector<RankObservation>& observations, const TalliskDatabase& db,
                Clock::time_point now)
{
    std::map<SampleKey, const RankObservation*> book;
    std::set<std::pair<std::int64_t, std::int64_t>> withFinal;
    for (const auto& observation : observations) {
        book[{observation.appID, observation.phraseID, observation.sample}] = &observation;
        if (observation.sample == RankObservation::final)
            withFinal.insert({observation.appID, observation.phraseID});
    }
    const auto suspect = suspectMarkets(day, db);
    std::optional<UntriedCause> untried;

    Results out;
    for (const auto& row : rows) {
        if (row.since > day || !row.app.id || !row.phrase.id) continue;
        const std::int64_t appID = *row.app.id;
        const std::int64_t phraseID = *row.phrase.id;

        std::vector<const RankObservation*> taken;
        std::vector<const RankObservation*> failed;
        for (std::int64_t sample = 0; sample < 3; ++sample) {
            const auto found = book.find({appID, phraseID, sample});
            if (found == book.end()) continue;
            if (found->second->status.as<ObservationStatus::Failed>())
                failed.push_back(found->second);
            else
                taken.push_back(found->second);
        }
        if (taken.size() < 3 && !closing) continue;

        if (taken.empty()) {
            if (withFinal.contains({appID, phraseID})) continue;
            RankObservation final;
            final.day = day;
            final.appID = appID;
            final.phraseID = phraseID;
            final.sample = RankObservation::final;
            if (const auto* last = latest(failed)) {
                final.status = last->status;
            } else {
                if (!untried) untried = untriedCause(day, db, now);
                final.status = untried->status;
            }
            final.samples = 0;
            final.measuredAt = now;
            final.source = "tallisk";
            if (const auto* failure = final.status.as<ObservationStatus::Failed>()) {
                out.closing.failed += 1;
                if (failure->reason == FailureReason::runFailed) out.closing.runFailed += 1;
            }
            out.finals.push_back(std::move(final));
            continue;
        }

        std::vector<SampleReading> readings;
        for (const auto* sample : taken)
            if (auto one = reading(sample->status)) readings.push_back(std::move(*one));
        auto status = SampleAggregator::combine(readings, searchCap(row.phrase.market.store));
        if (!status) continue;
        if (const auto label = suspect.find(marketKey(row.phrase.market)); label != suspect.end())
            status = ObservationStatus::suspect(label->second, rankOf(*status));

        std::vector<RankObservation> takenRows;
        for (const auto* sample : taken)
            takenRows.push_back(*sample);
        const auto* last = latest(taken);
        RankObservation final;
        final.day = day;
        final.appID = appID;
        final.phraseID = phraseID;
        final.sample = RankObservation::final;
        final.status = std::move(*status);
        final.samples = static_cast<std::int64_t>(taken.size());
        final.totalCount = last->totalCount;
        final.measuredAt = last->measuredAt;
        final.source = mergedSource(takenRows);
        final.rawRef = last->rawRef;
        final.runID = last->runID;
        out.finals.push_back(std::move(final));
    }
    if (untried) out.closing.why = untried->why;
    return out;
}

} // namespace tallisk::DayResults
