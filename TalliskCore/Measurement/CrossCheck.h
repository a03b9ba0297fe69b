#pragma once

#include <optional>
#include <string>
#include <vector>

// Whether the App Store app's search and Apple's website search order a phrase's results alike.
// The website lists fewer apps and may skip some, so agreement asks that most of the website's
// apps keep their relative order in the app's results, not that the lists match. Pure.
namespace tallisk::CrossCheck {

// Native results compared.
inline constexpr int depth = 50;
// Share of the website's readable ids that must keep their order.
inline constexpr double share = 0.75;
// Fewer readable website ids than this never agree: too few to tell anything.
inline constexpr int fewestWebIDs = 6;

// `native`: store ids in the app search's order; `web`: the website's ids in order, none for an
// entry whose id could not be read (such entries do not count).
bool agrees(const std::vector<std::string>& native,
            const std::vector<std::optional<std::string>>& web, int depth, double share);

// The length of the longest strictly increasing subsequence; 0 for an empty list.
int longestIncreasingRun(const std::vector<int>& values);

} // namespace tallisk::CrossCheck
