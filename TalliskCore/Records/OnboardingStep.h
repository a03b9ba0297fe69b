#pragma once

#include <array>

namespace tallisk {

// The six steps of the first-run window, in their order.
enum class OnboardingStep { welcome, app, countries, keywords, competitors, measure };

inline constexpr std::array kOnboardingSteps{OnboardingStep::welcome,     OnboardingStep::app,
                                             OnboardingStep::countries,   OnboardingStep::keywords,
                                             OnboardingStep::competitors, OnboardingStep::measure};

// The feature lines of the welcome step, in their display order. `onYourMac` is the line on the
// data staying on this computer.
enum class OnboardingFeature { realRank, gapsExplained, verdict, proposals, onYourMac };

inline constexpr std::array kOnboardingFeatures{
    OnboardingFeature::realRank, OnboardingFeature::gapsExplained, OnboardingFeature::verdict,
    OnboardingFeature::proposals, OnboardingFeature::onYourMac};

} // namespace tallisk
