#pragma once

#include "Records/Day.h"

#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

class AppleAdsClient;
class TalliskDatabase;

// The weekly store-ads chore: last week's popularity of every tracked App Store and iPad phrase
// text in every country where one is tracked, stored once per week. Countries the service refuses
// are left out of the next eleven weeks' queries.
namespace PopularityJob {

inline constexpr std::string_view weekKey = "popularity.week";
inline constexpr std::string_view refusedKey = "popularity.refused";
// Days a refusal holds: the queries of the eleven weeks that follow leave the country out.
inline constexpr std::int64_t holdDays = 84;
inline constexpr std::size_t groupSize = 10;

// The countries refused, and the start of the week whose query refused them last. Text form: the
// week "yyyy-MM-dd" (empty without one), "|", the countries in ascending order joined by ",".
struct Refusals {
    std::optional<Day> week;
    std::set<std::string> countries;

    // Never fails: a text without a bar, with a bar at either end or whose first piece is no
    // day reads as no refusals.
    static Refusals parse(const std::optional<std::string>& text);
    std::string text() const;
    // The countries still held for a query of the week starting on `start`.
    std::set<std::string> heldFor(Day start) const;

    bool operator==(const Refusals&) const = default;
};

// The groups asked, in order: the countries of the App Store's first storefronts as one group
// (empty when none is tracked; a refusal never holds them back), then the others less the held
// ones, ascending, in groups of at most ten.
std::vector<std::vector<std::string>> groups(const std::set<std::string>& countries,
                                             const std::set<std::string>& held);

// Returns the rows stored, 0 when nothing was asked. The week is marked stored only when every
// group answered (or was refused) and some row came back: the service makes a week's figures a
// day after it ends, and a week asked too early is asked again by the next run. Throws the
// client's and the database's errors; nothing is written then.
int run(TalliskDatabase& db, const AppleAdsClient& client, Day today, std::stop_token stop = {});

} // namespace PopularityJob
} // namespace tallisk
