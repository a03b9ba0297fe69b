#include "OnboardingWindow/OnboardingGallery.h"

#include "OnboardingWindow/OnboardingFooter.h"
#include "OnboardingWindow/OnboardingView.h"
#include "Strings/Language.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// The gallery's pictures of the first-run steps hold still, so a step taller than the window's
// opening height would be cut at the footer: each shows its whole step, in both languages.
TEST(OnboardingGallery, eachStepPictureShowsItsWholeStep)
{
    const testing::ScopedReduceMotion settled(true);
    const struct {
        const char* name;
        QWidget* (*make)(QWidget*);
    } entries[] = {{"app", &onboardingAppGalleryPage},
                   {"countries", &onboardingCountriesGalleryPage},
                   {"keywords", &onboardingKeywordsGalleryPage},
                   {"competitors", &onboardingCompetitorsGalleryPage},
                   {"measure", &onboardingMeasureGalleryPage},
                   {"local words", &onboardingLocalWordsGalleryPage},
                   {"measuring", &onboardingMeasuringGalleryPage}};
    for (const auto language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage inForce(language);
        for (const auto& entry : entries) {
            const std::unique_ptr<QWidget> page(entry.make(nullptr));
            page->show();
            QApplication::processEvents();
            auto* view = testing::childOf<OnboardingView>(*page);
            ASSERT_NE(view, nullptr) << entry.name;
            QWidget* step = view->page();
            const int bottom = step->mapTo(view, QPoint(0, step->height())).y();
            EXPECT_LE(bottom + OnboardingView::kPagePadding, view->footer().y())
                << entry.name << (language == UILanguage::fr ? " in French" : "");
        }
    }
}

} // namespace
} // namespace tallisk
