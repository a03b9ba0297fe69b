#include "Measurement/CrossCheck.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace tallisk::CrossCheck {

bool agrees(const std::vector<std::string>& native,
            const std::vector<std::optional<std::string>>& web, int depth, double share)
{
    std::vector<std::string> readable;
    for (const auto& id : web)
        if (id) readable.push_back(*id);
    if (readable.size() < static_cast<std::size_t>(fewestWebIDs)) return false;

    std::unordered_map<std::string, int> position;
    const auto compared = std::min(native.size(), static_cast<std::size_t>(std::max(depth, 0)));
    for (std::size_t at = 0; at < compared; ++at)
        position.emplace(native[at], static_cast<int>(at)); // a repeated id keeps its first place

    // An id missing from the native results stays in the count: it can only lower the share.
    std::vector<int> positions;
    for (const auto& id : readable)
        if (const auto found = position.find(id); found != position.end())
            positions.push_back(found->second);
    const auto needed = std::ceil(static_cast<double>(readable.size()) * share);
    return longestIncreasingRun(positions) >= needed;
}

int longestIncreasingRun(const std::vector<int>& values)
{
    // Quadratic: the lists are at most a page of results long.
    std::vector<int> best(values.size(), 1);
    int longest = 0;
    for (std::size_t at = 0; at < values.size(); ++at) {
        for (std::size_t before = 0; before < at; ++before)
            if (values[before] < values[at]) best[at] = std::max(best[at], best[before] + 1);
        longest = std::max(longest, best[at]);
    }
    return longest;
}

} // namespace tallisk::CrossCheck
