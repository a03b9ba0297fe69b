/*
 * Boils report rows down to sorted sums. counts() drops rows that are not App Store search, parses
 * the day and number of the rest, asks metric() what each one measures, and adds it up in a hash
 * table keyed by day, territory and metric. The table has no useful order of its own, so its
 * entries are copied out and sorted last. Nothing is kept between calls.
 */
#include "History/SearchTraffic.h"

#include "Text/UnicodeText.h"

#include <algorithm>
#include <charconv>
#include <tuple>
#include <unordered_map>

namespace tallisk {

namespace {

using Metric = SearchTrafficCount::Metric;

// A whole decimal number, an optional sign first and nothing else: "1,234", "12.0" and "" are not
// counts.
std::optional<std::int64_t> wholeCount(std::string_view text)
{
    // from_chars does not accept a leading plus, so it is taken off first: "+12" is parsed as
    // "12".
    const bool plus = text.starts_with('+');
    if (plus) text.remove_prefix(1);
    // from_chars takes a minus itself: only "+-5" has to be turned away here.
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value beyond 64 bits sets an error, and leftover text leaves `end` short: "12.0" parses as
    // 12 but stops at the dot, so it is refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

} // namespace

std::optional<SearchTrafficCount::Metric> SearchTraffic::metric(const ReportRow& row,
                                                                AppleReport report)
{
    if (report == AppleReport::engagement) {
        const auto event = lowercased(reportField(row, "event"));
        if (event == "impression") return Metric::impressions;
        if (event == "page view") return Metric::pageViews;
        return std::nullopt;
    }
    if (lowercased(reportField(row, "download type")) == "first-time download")
        return Metric::firstDownloads;
    return std::nullopt;
}

std::vector<SearchTrafficCount> SearchTraffic::counts(const std::vector<ReportRow>& rows,
                                                      AppleReport report)
{
    std::unordered_map<Key, std::int64_t> sums;
    for (const auto& row : rows) {
        if (lowercased(reportField(row, "source type")) != "app store search") continue;
        const auto day = Day::parse(reportField(row, "date"));
        const auto count = wholeCount(reportField(row, "counts"));
        const auto rowMetric = metric(row, report);
        if (!day || !count || !rowMetric) continue;
        // A new key starts at 0, so two rows of 3 and 4 under one key give 7. Territory is
        // compared as written, case included.
        sums[Key{*day, std::string(reportField(row, "territory")), *rowMetric}] += *count;
    }
    std::vector<SearchTrafficCount> counts;
    counts.reserve(sums.size());
    for (const auto& [key, sum] : sums)
        counts.push_back({key.day, key.territory, key.metric, sum});
    std::ranges::sort(counts, [](const SearchTrafficCount& a, const SearchTrafficCount& b) {
        // The three fields are the whole key and keys are unique, so no two entries tie and the
        // result does not depend on hash order.
        return std::tie(a.day, a.territory, a.metric) < std::tie(b.day, b.territory, b.metric);
    });
    return counts;
}

} // namespace tallisk

std::size_t std::hash<tallisk::SearchTraffic::Key>::operator()(
    const tallisk::SearchTraffic::Key& key) const noexcept
{
    // Must cover no field that Key's == ignores, or equal keys could land in separate sums.
    std::size_t seed = std::hash<tallisk::Day>{}(key.day);
    const auto mix = [&seed](std::size_t value) {
        seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
    };
    mix(std::hash<std::string>{}(key.territory));
    mix(static_cast<std::size_t>(key.metric));
    return seed;
}
