#include "Theme/FocusInView.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace tallisk {
namespace {

// A page of thirty buttons, 40 points each, in a view 200 points high that shows the first few.
struct ScrollingPage {
    QScrollArea area;
    std::vector<QPushButton*> buttons;

    ScrollingPage()
    {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (int i = 0; i < 30; ++i) {
            auto* button = new QPushButton(QString::number(i), content);
            button->setFixedHeight(40);
            column->addWidget(button);
            buttons.push_back(button);
        }
        area.setWidgetResizable(true);
        area.setFrameShape(QFrame::NoFrame);
        area.setWidget(content);
        area.resize(300, 200);
        FocusInView::follow(area);
        area.show();
        QApplication::setActiveWindow(&area);
        QApplication::processEvents();
    }

    // Where a button stands in the view.
    QRect shown(const QWidget& button) const
    {
        return {button.mapTo(area.viewport(), QPoint(0, 0)), button.size()};
    }
};

struct ReasonCase {
    const char* name;
    Qt::FocusReason reason;
    bool scrolls;
};

class FocusInViewReason : public ::testing::TestWithParam<ReasonCase> {};

// A control the keyboard (or the program) gives the focus to comes into view with room around
// it, from below and from above; one clicked, or given back with the window, leaves the page.
TEST_P(FocusInViewReason, bringsTheFocusedControlIntoViewUnlessItCameByAClick)
{
    ScrollingPage page;
    QScrollBar& bar = *page.area.verticalScrollBar();
    const QRect view = page.area.viewport()->rect();
    QPushButton& below = *page.buttons[20];
    below.setFocus(GetParam().reason);
    QApplication::processEvents();
    if (!GetParam().scrolls) {
        EXPECT_EQ(bar.value(), 0);
        return;
    }
    const QRect shown = page.shown(below);
    EXPECT_GE(shown.top() - FocusInView::kMargin, view.top()) << shown.top();
    // No further than it takes: the control stands at the view's bottom, its margin under it.
    EXPECT_EQ(shown.bottom() + FocusInView::kMargin, view.bottom());

    QPushButton& above = *page.buttons[2];
    above.setFocus(GetParam().reason);
    QApplication::processEvents();
    EXPECT_EQ(page.shown(above).top() - FocusInView::kMargin, 0);
}

INSTANTIATE_TEST_SUITE_P(Reasons, FocusInViewReason,
                         ::testing::Values(ReasonCase{"tab", Qt::TabFocusReason, true},
                                           ReasonCase{"backtab", Qt::BacktabFocusReason, true},
                                           ReasonCase{"shortcut", Qt::ShortcutFocusReason, true},
                                           ReasonCase{"handedOn", Qt::OtherFocusReason, true},
                                           ReasonCase{"click", Qt::MouseFocusReason, false},
                                           ReasonCase{"windowBack", Qt::ActiveWindowFocusReason,
                                                      false},
                                           ReasonCase{"popupClosed", Qt::PopupFocusReason, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A widget that brings its own focus into view (a list of drawn rows) is left where it stands, and
// a part of it brought into view shows whole, with its room.
TEST(FocusInView, aWidgetLeftToItselfBringsOnlyThePartItAsksFor)
{
    ScrollingPage page;
    QScrollBar& bar = *page.area.verticalScrollBar();
    QPushButton& tall = *page.buttons[25];
    FocusInView::leaveToItself(tall);
    tall.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(bar.value(), 0);

    FocusInView::bringIntoView(tall, QRect(0, 10, 40, 20));
    const QRect part = QRect(0, 10, 40, 20).translated(tall.mapTo(page.area.viewport(), QPoint()));
    EXPECT_EQ(part.bottom() + FocusInView::kMargin, page.area.viewport()->rect().bottom());
}

} // namespace
} // namespace tallisk
