#pragma once

class QWidget;

namespace tallisk {

// Gallery pages of the first-run window at the main window's own content size, taller where a
// step needs more to show whole: the welcome step, and the keywords step with its waiting note and
// its buttons. The pictures hold still and show every entrance done.
QWidget* onboardingGalleryPage(QWidget* parent);
QWidget* onboardingStepGalleryPage(QWidget* parent);
// The app, countries and keywords steps over sample answers, in the window.
QWidget* onboardingAppGalleryPage(QWidget* parent);
QWidget* onboardingCountriesGalleryPage(QWidget* parent);
QWidget* onboardingKeywordsGalleryPage(QWidget* parent);
// The competitors step with standings, found competitors and a search by hand answered.
QWidget* onboardingCompetitorsGalleryPage(QWidget* parent);
// The measure step before the start and while measuring, and its local-words offer over the
// connect panel.
QWidget* onboardingLocalWordsGalleryPage(QWidget* parent);
QWidget* onboardingMeasureGalleryPage(QWidget* parent);
QWidget* onboardingMeasuringGalleryPage(QWidget* parent);
// Each step in the program's own window on a 1366 × 768 screen, scrolling as it does there.
QWidget* onboardingLaptopWelcomeGalleryPage(QWidget* parent);
QWidget* onboardingLaptopAppGalleryPage(QWidget* parent);
QWidget* onboardingLaptopCountriesGalleryPage(QWidget* parent);
QWidget* onboardingLaptopKeywordsGalleryPage(QWidget* parent);
QWidget* onboardingLaptopCompetitorsGalleryPage(QWidget* parent);
QWidget* onboardingLaptopMeasureGalleryPage(QWidget* parent);
// The controls the window brought to the design system: quiet buttons, choice chips, a country
// chooser's face and a step heading.
QWidget* onboardingControlsGalleryPage(QWidget* parent);

} // namespace tallisk
