/*
 * Composes the lines that explain one reading, pushed in display order: the search itself, a
 * network or backup origin, the servers with the spread of ranks, then the market's cross-check
 * and name checks. Apart from the first, a line appears only when there is something to tell. The
 * database overload wraps the connection one in a read, so a caller already holding a connection
 * can use the latter.
 */
#include "ReadModels/Provenance.h"

#include "ReadModels/Seal.h"
#include "Records/BackupSource.h"
#include "Records/CanaryRecord.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Provenance.h"
#include "Strings/TextHelpers.h"

namespace tallisk::ReadModels {

namespace {

// The non-empty pieces of `text` between separators.
std::vector<std::string> pieces(std::string_view text, char separator)
{
    std::vector<std::string> found;
    std::size_t start = 0;
    // The bound includes the size, so an empty rest is visited and skipped; the last piece moves
    // start past it and ends the loop. "a,,b" split at commas gives "a" and "b".
    while (start <= text.size()) {
        auto end = text.find(separator, start);
        if (end == std::string_view::npos) end = text.size();
        if (end > start) found.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// The servers named after the "@" of a source label, in order; none when the label has no name
// before the "@" or nothing after it.
std::vector<std::string> serverNames(std::string_view source)
{
    // "x@a,b" splits into "x" and "a,b", then into "a" and "b"; a second "@" ends the list.
    const auto parts = pieces(source, '@');
    if (parts.size() < 2) return {};
    return pieces(parts[1], ',');
}

// Only a measured final whose samples disagreed has a spread.
std::optional<std::string> rankSpread(const ObservationStatus& status, Store store)
{
    const auto* measured = status.as<ObservationStatus::Measured>();
    if (measured == nullptr || !measured->min || !measured->max) return std::nullopt;
    // Samples from 4 to 9 give a spread; 7 and 7 agree and give none.
    if (*measured->min == *measured->max) return std::nullopt;
    return Strings::Provenance::spread(*measured->min, *measured->max, searchCap(store));
}

std::optional<std::string> crossCheckLine(const std::vector<CanaryRecord>& checks)
{
    // The first cross-check record decides; later ones are ignored.
    for (const auto& check : checks) {
        if (check.kind != "crosscheck") continue;
        // Tests for a missing verdict, not a failed one, and has to precede the dereference below.
        if (!check.passed) return Strings::Provenance::noCrossCheck();
        return *check.passed ? Strings::Provenance::sameOrder()
                             : Strings::Provenance::differentOrder();
    }
    return std::nullopt;
}

std::string nameCheckLine(const CanaryRecord& check)
{
    // Only an unset result shows the record's detail.
    if (!check.passed) return Strings::Provenance::inconclusive(check.detail);
    return std::string(*check.passed ? Strings::Provenance::namePassed()
                                     : Strings::Provenance::nameFailed());
}

} // namespace

Provenance provenance(Connection& c, const RankObservation& observation, const Market& market,
                      const Calendar& calendar, std::optional<std::int64_t> provisional)
{
    Provenance result;
    const std::string time = Seal::clock(observation.measuredAt, calendar);
    // A provisional reading is worded with its samples so far out of the day's three, such as 2
    // and 3; a final without a sample count is worded as one search.
    const std::string when =
        provisional ? Strings::Provenance::provisional(*provisional, kSamplesPerDay, time)
                    : Strings::Provenance::searches(observation.samples.value_or(1), time);
    result.lines.push_back(Strings::Provenance::searchLine(
        market.store, Strings::countryName(market.country), observation.totalCount, when));

    if (BackupImport::isNetwork(observation.source))
        result.lines.emplace_back(Strings::Provenance::fromNetwork());
    else if (BackupImport::isBackup(observation.source))
        result.lines.emplace_back(Strings::Provenance::fromBackup());

    // Kept in a named variable because the call below takes only a view of its text.
    const auto spread = rankSpread(observation.status, market.store);
    if (auto line = Strings::Provenance::serversLine(
            serverNames(observation.source),
            spread ? std::optional<std::string_view>(*spread) : std::nullopt))
        result.lines.push_back(std::move(*line));

    // Must equal the form in which the checks name their market, store and country joined by a
    // colon, or the filter below drops them.
    const std::string marketKey = std::string(rawValue(market.store)) + ":" + market.country;
    std::vector<CanaryRecord> checks;
    for (auto& check : TalliskDatabase::canaries(c, observation.day))
        if (check.market == marketKey) checks.push_back(std::move(check));

    // Only the iPhone App Store has a website search to compare with.
    if (market.store == Store::appStore) {
        if (auto line = crossCheckLine(checks)) result.lines.push_back(std::move(*line));
    }
    // Unlike the cross-check, each name check of the market adds its own line.
    for (const auto& check : checks)
        if (check.kind.starts_with("name:")) result.lines.push_back(nameCheckLine(check));
    return result;
}

Provenance provenance(const TalliskDatabase& database, const RankObservation& observation,
                      const Market& market, const Calendar& calendar,
                      std::optional<std::int64_t> provisional)
{
    return database.read(
        [&](Connection& c) { return provenance(c, observation, market, calendar, provisional); });
}

} // namespace tallisk::ReadModels
