#pragma once

#include "NextSteps/NextStep.h"

#include <vector>

namespace tallisk {

struct NextStepsContext;

// The rules of the advisor: each takes one app's context and answers that app's steps of its
// kind, skipping silently whatever data is missing and throwing only the database's errors.
namespace NextSteps {

// A week of ranks counts when at least this many of its days give a rank.
inline constexpr std::int64_t daysNeeded = 4;
inline constexpr std::int64_t week = 7;
// Rivals a country needs for a competitors-ahead step (fewer when the app has fewer competitors).
inline constexpr std::size_t competitorsNeeded = 2;

// Keywords whose median rank over the last week lies between 11 and 20: their missing words go
// into the listing's second line.
std::vector<NextStep> nearTop10(const NextStepsContext& context);

// Keywords where the app is not ranked while close competitors sit in the top ten: their missing
// words go into the App Store keyword field, or Google Play's short description.
std::vector<NextStep> competitorsAhead(const NextStepsContext& context);

} // namespace NextSteps

} // namespace tallisk
