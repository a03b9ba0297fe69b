#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The six steps of the first-run window, in their order; the enumeration compares in that order.
enum class OnboardingStep { welcome, app, countries, keywords, competitors, measure };

inline constexpr std::array kOnboardingSteps{OnboardingStep::welcome,     OnboardingStep::app,
                                             OnboardingStep::countries,   OnboardingStep::keywords,
                                             OnboardingStep::competitors, OnboardingStep::measure};

// The stored name: "welcome", "app", "countries", "keywords", "competitors", "measure".
std::string_view rawValue(OnboardingStep step);
// Exactly one of the stored names, case-sensitive; anything else gives none.
std::optional<OnboardingStep> onboardingStepFromRaw(std::string_view raw);
// The step's place on the step scale: welcome 1 … measure 6.
int number(OnboardingStep step);
// None after measure.
std::optional<OnboardingStep> next(OnboardingStep step);
// None before welcome.
std::optional<OnboardingStep> previous(OnboardingStep step);

// The feature lines of the welcome step, in their display order. `onYourMac` is the line on the
// data staying on this computer.
enum class OnboardingFeature { realRank, gapsExplained, verdict, proposals, onYourMac };

inline constexpr std::array kOnboardingFeatures{
    OnboardingFeature::realRank, OnboardingFeature::gapsExplained, OnboardingFeature::verdict,
    OnboardingFeature::proposals, OnboardingFeature::onYourMac};

} // namespace tallisk
