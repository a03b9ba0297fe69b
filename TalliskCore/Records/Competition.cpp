/*
 * Rates how hard a search page is from the review counts of its apps. The of function gathers the
 * known counts, takes their median and has levelOf grade it, while difficulty puts a count on a
 * logarithmic scale.
 */
#include "Records/Competition.h"

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr std::size_t kFewestKnown = 5;

} // namespace

std::optional<Competition> Competition::of(const std::vector<std::optional<AppFace>>& faces)
{
    std::vector<std::int64_t> counts;
    for (const auto& face : faces) {
        if (face && face->ratingCount) counts.push_back(*face->ratingCount);
    }
    if (counts.size() < kFewestKnown) return std::nullopt;
    std::sort(counts.begin(), counts.end());
    const std::size_t middle = counts.size() / 2;
    // Integer division drops the half: middle counts of 31 and 40 give 35.
    const std::int64_t median =
        counts.size() % 2 == 1 ? counts[middle] : (counts[middle - 1] + counts[middle]) / 2;
    return Competition{median, static_cast<std::int64_t>(counts.size()), levelOf(median)};
}

Competition::Level Competition::levelOf(std::int64_t reviews)
{
    if (reviews < 100) return Level::low;
    if (reviews < 1'000) return Level::medium;
    if (reviews < 10'000) return Level::high;
    return Level::veryHigh;
}

int Competition::difficulty(std::int64_t reviews)
{
    // Keeps zero and negative counts away from log10.
    if (reviews < 2) return 0;
    // The small addend keeps exact powers of ten on their value despite rounding in log10.
    const double score = std::floor(20.0 * std::log10(static_cast<double>(reviews)) + 0.000000001);
    // 50 reviews give about 33.98, floored to 33; counts above 100,000 are capped at 100.
    return static_cast<int>(std::min(score, 100.0));
}

int rawValue(Competition::Level level)
{
    return static_cast<int>(level);
}

std::optional<Competition::Level> competitionLevelFromRaw(int raw)
{
    // The bounds must follow the enum, or the cast could yield a value that names no level.
    if (raw < 0 || raw > 3) return std::nullopt;
    return static_cast<Competition::Level>(raw);
}

} // namespace tallisk
