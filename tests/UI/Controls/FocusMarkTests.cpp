#include "Controls/FocusMark.h"

#include "Controls/QuietButton.h"
#include "Controls/TextLinkButton.h"
#include "Theme/Palette.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <cmath>

namespace tallisk {
namespace {

// The ring around a text-only button stands clear of its letters: between the first letter's
// edge and the ring's inner edge lies a gap of the surface, on both sides, for "Cancel" as for a
// "Show 2140 More" and a link's "Show All 2160".
TEST(FocusMark, theRingAroundATextButtonLeavesRoomBesideItsLetters)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    column->setContentsMargins(40, 40, 40, 40);
    auto* cancel = new QuietButton(QStringLiteral("Cancel"), 13, true, &window);
    auto* more = new QuietButton(QStringLiteral("Show 2140 More"), 13, true, &window);
    auto* all = new TextLinkButton(QStringLiteral("Show All 2160"), &window);
    for (QWidget* button :
         {static_cast<QWidget*>(cancel), static_cast<QWidget*>(more), static_cast<QWidget*>(all)})
        column->addWidget(button, 0, Qt::AlignLeft);
    FocusMark& mark = FocusMark::follow(window);
    window.resize(400, 240);
    window.show();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    // The ring waits for a key before it marks a button.
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(&window, &key);

    for (QWidget* button :
         {static_cast<QWidget*>(cancel), static_cast<QWidget*>(more), static_cast<QWidget*>(all)}) {
        const QString text = static_cast<QAbstractButton*>(button)->text();
        SCOPED_TRACE(text.toStdString());
        button->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(mark.marked(), button);
        ASSERT_NE(mark.ring(), nullptr);
        const QRect ring(mark.ring()->mapTo(&window, QPoint(0, 0)), mark.ring()->size());
        // The letters take the button's whole width.
        const double letters = QFontMetricsF(button->font()).horizontalAdvance(text);
        const QRect placed(button->mapTo(&window, QPoint(0, 0)), button->size());
        const int inner = static_cast<int>(std::ceil(FocusMark::kWidth));
        EXPECT_GE(placed.left() - (ring.left() + inner), 4);
        EXPECT_GE((ring.right() - inner) - (placed.left() + letters), 4);
        // The gap beside the first letter shows the window's own colour, not the ring's ink.
        const QImage picture = window.grab().toImage();
        const QPoint gap(placed.left() - 2, placed.center().y());
        EXPECT_EQ(picture.pixelColor(gap), picture.pixelColor(QPoint(2, 2)));
    }
}

} // namespace
} // namespace tallisk
