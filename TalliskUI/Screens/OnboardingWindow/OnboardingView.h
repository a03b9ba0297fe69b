#pragma once

#include "OnboardingWindow/StepPages.h"
#include "Records/OnboardingStep.h"

#include <QPointer>
#include <QWidget>

class QScrollArea;

namespace tallisk {

class FocusMark;

class OnboardingFooter;
class OnboardingModel;
class StepScale;

// The first-run window's content, shown by the main window in place of its own while the model
// says so: the step scale at the top, the current step's page in the middle, the footer at the
// bottom, on paper. A page is at most 1080 points wide with 32 around it, centred on a wider
// window, and scrolls unless the window is told to hold still (`still`, which every view inside
// reads). A change of step slides the new page in from the side the user is going towards while
// the old one fades, over half a second; with reduce motion the page is replaced at once. The
// view keeps no state of its own: it follows the model and calls it.
class OnboardingView final : public QWidget {
public:
    static constexpr int kPagePadding = 32;
    static constexpr int kPageWidth = 1080;

    OnboardingView(OnboardingModel& model, bool still, StepPageFactory pages = StepPages::make,
                   QWidget* parent = nullptr);
    ~OnboardingView() override;

    OnboardingModel& model() const { return m_model; }
    bool still() const { return m_still; }
    StepScale& scale() const { return *m_scale; }
    OnboardingFooter& footer() const { return *m_footer; }
    // The ring around whichever control holds the keyboard focus.
    FocusMark& focusMark() const { return *m_focusMark; }
    // The step whose page is on screen, and that page as the factory made it.
    OnboardingStep shownStep() const { return m_shown; }
    QWidget* page() const { return m_page; }
    // The scroll view around the page; none while holding still.
    QScrollArea* scrollArea() const;
    // The picture of the page leaving while a step change moves, else none, and how strongly it
    // still shows (0 to 1).
    QWidget* leavingPage() const;
    double leavingStrength() const;

protected:
    // Tab and Backtab go through the controls of the step's page and then the footer's, in
    // reading order, whatever order the page's contents were built or rebuilt in.
    bool focusNextPrevChild(bool next) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    class PageArea;
    class PageColumn;

    void follow();
    void showStep(bool animated);

    OnboardingModel& m_model;
    bool m_still;
    StepPageFactory m_pages;
    StepScale* m_scale;
    PageArea* m_area;
    OnboardingFooter* m_footer;
    FocusMark* m_focusMark;
    OnboardingStep m_shown;
    QPointer<QWidget> m_page;
    bool m_appeared = false;
};

} // namespace tallisk
