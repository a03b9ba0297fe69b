/*
 * Ties a text name to each page builder declared in OnboardingGallery.h, storing the functions
 * themselves, so listing the pages creates no widget.
 */
#pragma once

#include "OnboardingWindow/OnboardingGallery.h"
#include "Screen/ScreenModule.h"

namespace tallisk {

// The first-run window's pictures, at the window's size and at a laptop's.
struct OnboardingModule : ScreenModule {
    // Static, so the list can be had without a module object; each call builds a new vector that
    // the caller owns.
    static std::vector<GalleryEntry> gallery()
    {
        // Each name is its function's name without the GalleryPage ending, so onboardingLaptopApp
        // goes with onboardingLaptopAppGalleryPage. Nothing here checks for a repeated name or a
        // wrong pairing, and a newly declared page stays out of the list until it gets a row.
        return {{"onboarding", onboardingGalleryPage},
                {"onboardingStep", onboardingStepGalleryPage},
                {"onboardingApp", onboardingAppGalleryPage},
                {"onboardingCountries", onboardingCountriesGalleryPage},
                {"onboardingKeywords", onboardingKeywordsGalleryPage},
                {"onboardingCompetitors", onboardingCompetitorsGalleryPage},
                {"onboardingMeasure", onboardingMeasureGalleryPage},
                {"onboardingLocalWords", onboardingLocalWordsGalleryPage},
                {"onboardingMeasuring", onboardingMeasuringGalleryPage},
                {"onboardingControls", onboardingControlsGalleryPage},
                {"onboardingLaptopWelcome", onboardingLaptopWelcomeGalleryPage},
                {"onboardingLaptopApp", onboardingLaptopAppGalleryPage},
                {"onboardingLaptopCountries", onboardingLaptopCountriesGalleryPage},
                {"onboardingLaptopKeywords", onboardingLaptopKeywordsGalleryPage},
                {"onboardingLaptopCompetitors", onboardingLaptopCompetitorsGalleryPage},
                {"onboardingLaptopMeasure", onboardingLaptopMeasureGalleryPage}};
    }
};

} // namespace tallisk
