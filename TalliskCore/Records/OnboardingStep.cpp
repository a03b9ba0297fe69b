/*
 * Maps the first-run steps to their stored names and scale numbers and walks between them, all by
 * the step's position in the enumeration.
 */
#include "Records/OnboardingStep.h"

#include <cstddef>

namespace tallisk {

namespace {

// Looked up by enumerator value, so the names must keep the enumeration's order; a step added
// without a name would get an empty one.
constexpr std::array<std::string_view, kOnboardingSteps.size()> kStepRawValues{
    "welcome", "app", "countries", "keywords", "competitors", "measure"};

std::size_t stepIndex(OnboardingStep step)
{
    return static_cast<std::size_t>(step);
}

} // namespace

std::string_view rawValue(OnboardingStep step)
{
    return kStepRawValues[stepIndex(step)];
}

std::optional<OnboardingStep> onboardingStepFromRaw(std::string_view raw)
{
    for (const auto step : kOnboardingSteps)
        if (rawValue(step) == raw) return step;
    return std::nullopt;
}

int number(OnboardingStep step)
{
    return static_cast<int>(stepIndex(step)) + 1;
}

std::optional<OnboardingStep> next(OnboardingStep step)
{
    const auto at = stepIndex(step) + 1;
    // Measure has index 5, so `at` becomes 6, the array's size, and there is no next step.
    if (at >= kOnboardingSteps.size()) return std::nullopt;
    return kOnboardingSteps[at];
}

std::optional<OnboardingStep> previous(OnboardingStep step)
{
    const auto at = stepIndex(step);
    if (at == 0) return std::nullopt;
    return kOnboardingSteps[at - 1];
}

} // namespace tallisk
