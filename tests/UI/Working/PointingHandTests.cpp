/*
 * Checks that clickable widgets show the hand pointer only while enabled, and that the two button
 * types draw and click as expected. The helpers read the cursor state from the widget itself. The
 * press test sends mouse events straight to the button and compares rendered pixels, so no window
 * has to be shown.
 */
#include "Working/PointingHand.h"

#include "UI/Support/Render.h"

#include <QMouseEvent>
#include <QPainter>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;
using testing::over;

bool showsHand(const QWidget& widget)
{
    // Both parts are needed: cursor() on a widget with no cursor of its own returns its parent's,
    // so the shape alone can't show that this widget set it.
    return widget.testAttribute(Qt::WA_SetCursor) &&
           widget.cursor().shape() == Qt::PointingHandCursor;
}

// No cursor of its own: the pointer is whatever the platform shows there.
bool leavesPointer(const QWidget& widget)
{
    return !widget.testAttribute(Qt::WA_SetCursor);
}

class PointingHandBlock final : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), QColor(0x28, 0x47, 0xF0));
    }
};

TEST(PointingHand, showsTheHandOnlyWhileEnabledAndOtherwiseLeavesThePointerAlone)
{
    QWidget window;
    auto* widget = new QWidget(&window);
    PointingHand::followEnabled(*widget);
    auto* plain = new PlainHandButton(&window);
    auto* standard = new HandButton(QStringLiteral("Go"), &window);
    for (QWidget* clickable :
         {widget, static_cast<QWidget*>(plain), static_cast<QWidget*>(standard)}) {
        EXPECT_TRUE(showsHand(*clickable));
        clickable->setEnabled(false);
        EXPECT_TRUE(leavesPointer(*clickable));
        clickable->setEnabled(true);
        EXPECT_TRUE(showsHand(*clickable));
    }
    // A whole window disabled disables its buttons too.
    window.setEnabled(false);
    EXPECT_TRUE(leavesPointer(*standard));
}

TEST(PointingHand, aPlainButtonDimsItsLabelWhilePressedAndNotAfter)
{
    QWidget page;
    auto* button = new PlainHandButton(&page);
    auto* label = new PointingHandBlock;
    label->setFixedSize(60, 24);
    button->setLabel(label);
    // The button covers 10 to 70 across and 10 to 34 down, so its centre is (40, 22) on the page
    // and (30, 12) in its own coordinates, the two points used below.
    button->setGeometry(10, 10, 60, 24);
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, [&clicks] { ++clicks; });

    const QColor paper = hex(0xF4F6F6);
    const QColor blue(0x28, 0x47, 0xF0);
    EXPECT_EQ(testing::render(page, QSize(80, 44), Appearance::light).pixelColor(40, 22), blue);

    QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 12), QPointF(30, 12), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &press);
    EXPECT_DOUBLE_EQ(button->labelOpacity(), 0.7);
    // The red channel shows the mix: 0.7 × 40 from the block plus 0.3 × 244 from the paper is
    // about 101.
    EXPECT_TRUE(near(testing::render(page, QSize(80, 44), Appearance::light).pixelColor(40, 22),
                     over(blue, 0.7, paper)));

    // The release lands inside the button, which is what makes press and release count as one
    // click.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(30, 12), QPointF(30, 12),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
    EXPECT_DOUBLE_EQ(button->labelOpacity(), 1.0);
    EXPECT_EQ(testing::render(page, QSize(80, 44), Appearance::light).pixelColor(40, 22), blue);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button->sizeHint(), QSize(60, 24));
}

TEST(PointingHand, aHandButtonLooksExactlyLikeADefaultButton)
{
    HandButton hand(QStringLiteral("Measure"));
    QPushButton plain(QStringLiteral("Measure"));
    const QSize size = plain.sizeHint();
    EXPECT_EQ(hand.sizeHint(), size);
    // Both are drawn at the plain button's size and compared pixel for pixel, with no tolerance.
    EXPECT_EQ(testing::render(hand, size, Appearance::light),
              testing::render(plain, size, Appearance::light));
}

} // namespace
} // namespace tallisk
