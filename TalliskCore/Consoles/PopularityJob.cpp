/*
 * Fetches the popularity figures of the last complete week once and stores them. run() gathers the
 * tracked countries and phrase texts, drops the countries still held by an earlier refusal, asks
 * the client group by group and saves the rows. Two database settings carry state between runs:
 * the week already done and the refusals, which parse() and text() convert.
 */
#include "Consoles/PopularityJob.h"

#include "Consoles/AppleAdsClient.h"
#include "Records/StorefrontTable.h"
#include "Records/Store.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"

#include <algorithm>
#include <vector>

namespace tallisk::PopularityJob {

Refusals Refusals::parse(const std::optional<std::string>& text)
{
    const std::string_view value = text ? std::string_view(*text) : std::string_view();
    const auto bar = value.find('|');
    // What text() writes without a week or without countries has its bar at an end, so it reads
    // back as no refusals.
    if (bar == std::string_view::npos || bar == 0 || bar + 1 == value.size()) return {};
    const auto week = Day::parse(value.substr(0, bar));
    if (!week) return {};
    Refusals refusals{week, {}};
    auto rest = value.substr(bar + 1);
    while (!rest.empty()) {
        const auto comma = rest.find(',');
        const auto piece = rest.substr(0, comma);
        // Empty pieces are skipped: "US,,DE," gives US and DE.
        if (!piece.empty()) refusals.countries.emplace(piece);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return refusals;
}

std::string Refusals::text() const
{
    std::string joined;
    for (const auto& country : countries) {
        if (!joined.empty()) joined += ',';
        joined += country;
    }
    return (week ? week->string() : std::string()) + "|" + joined;
}

std::set<std::string> Refusals::heldFor(Day start) const
{
    // With 84 days, a week starting 77 days after the refusal is still held; one starting 84 days
    // after is asked again.
    if (!week || !(start < week->adding(holdDays))) return {};
    return countries;
}

std::vector<std::vector<std::string>> groups(const std::set<std::string>& countries,
                                             const std::set<std::string>& held)
{
    const auto& first = StorefrontTable::firstCountries();
    std::vector<std::vector<std::string>> built(1);
    std::vector<std::string> others;
    for (const auto& country : countries) {
        if (first.contains(country))
            built.front().push_back(country);
        else if (!held.contains(country))
            others.push_back(country);
    }
    // 23 others make groups of 10, 10 and 3; the min keeps the last one inside the vector.
    for (std::size_t at = 0; at < others.size(); at += groupSize)
        built.emplace_back(
            others.begin() + static_cast<std::ptrdiff_t>(at),
            others.begin() + static_cast<std::ptrdiff_t>(std::min(others.size(), at + groupSize)));
    return built;
}

int run(TalliskDatabase& db, const AppleAdsClient& client, Day today, std::stop_token stop)
{
    const auto week = AppleAdsPopularity::lastCompleteWeek(today);
    const auto key = week.start.string();
    if (db.setting(weekKey) == key) return 0;

    std::set<std::string> countries;
    std::set<std::string> texts;
    // Texts and countries are gathered apart, so a text tracked in one country is asked in all of
    // them.
    for (const TrackingRow& row : db.trackings()) {
        if (!hasAppleAdsPopularity(row.phrase.market.store)) continue;
        countries.insert(row.phrase.market.country);
        texts.insert(row.phrase.text);
    }
    if (texts.empty()) return 0;

    const auto stored = Refusals::parse(db.setting(refusedKey));
    const auto held = stored.heldFor(week.start);
    const auto asked = groups(countries, held);
    // groups() returns at least the first group, so nothing to ask shows as empty groups, not as
    // an empty list.
    if (std::ranges::all_of(asked, [](const auto& group) { return group.empty(); })) return 0;
    auto answer = client.popularity(std::vector<std::string>(texts.begin(), texts.end()), asked,
                                    week, std::move(stop));

    for (auto& row : answer.rows)
        if (row.week.empty()) row.week = key;
    // Rows go in before the week is marked: if saving throws, the next run asks again.
    if (!answer.rows.empty()) db.savePopularity(answer.rows, client.now());

    if (!answer.refused.empty()) {
        // Countries still held are carried into the new text and now count from this week; expired
        // ones are already gone from `held`.
        Refusals refusals{week.start, held};
        refusals.countries.insert(answer.refused.begin(), answer.refused.end());
        db.setSetting(refusedKey, refusals.text());
    }
    // A week that came back empty is not made yet; one with an unanswered group is incomplete.
    if (!answer.rows.empty() && !answer.failure) db.setSetting(weekKey, key);
    return static_cast<int>(answer.rows.size());
}

} // namespace tallisk::PopularityJob
