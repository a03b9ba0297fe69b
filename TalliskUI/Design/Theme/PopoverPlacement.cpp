#include "Theme/PopoverPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace tallisk {

namespace PopoverPlacement {

namespace {

// [start, start + length) pushed inside [low, high); a length longer than the span keeps its
// start at `low`.
int along(int start, int length, int low, int high)
{
    return std::clamp(start, low, std::max(low, high - length));
}

// The first of `preferred` and `other` that keeps [start, start + length) inside [low, high);
// else whichever leaves more of it showing, pushed inside as far as it goes.
int onSide(int preferred, int other, int length, int low, int high)
{
    const auto fits = [&](int start) { return start >= low && start + length <= high; };
    if (fits(preferred)) return preferred;
    if (fits(other)) return other;
    const auto shown = [&](int start) {
        return std::min(start + length, high) - std::max(start, low);
    };
    return along(shown(other) > shown(preferred) ? other : preferred, length, low, high);
}

} // namespace

QPoint place(const QRect& anchor, QSize size, const QRect& room, Side side, Align align, int gap)
{
    const int roomRight = room.x() + room.width();
    const int roomBottom = room.y() + room.height();
    const int anchorRight = anchor.x() + anchor.width();
    const int anchorBottom = anchor.y() + anchor.height();
    if (side == Side::trailing) {
        const int x = onSide(anchorRight + gap, anchor.x() - gap - size.width(), size.width(),
                             room.x(), roomRight);
        const int y = align == Align::leading ? anchor.y()
                                              : anchor.y() + (anchor.height() - size.height()) / 2;
        return {x, along(y, size.height(), room.y(), roomBottom)};
    }
    const int below = anchorBottom + gap;
    const int above = anchor.y() - gap - size.height();
    const int y = side == Side::below ? onSide(below, above, size.height(), room.y(), roomBottom)
                                      : onSide(above, below, size.height(), room.y(), roomBottom);
    const int x =
        align == Align::leading ? anchor.x() : anchor.x() + (anchor.width() - size.width()) / 2;
    return {along(x, size.width(), room.x(), roomRight), y};
}

QPoint place(const QWidget& anchor, QSize size, Side side, Align align, int gap)
{
    const QRect global(anchor.mapToGlobal(QPoint(0, 0)), anchor.size());
    // The screen under the anchor's middle, which on a desktop of several screens need not be the
    // one its window was opened on.
    const QScreen* screen = QGuiApplication::screenAt(global.center());
    if (screen == nullptr) screen = anchor.screen();
    if (screen == nullptr) {
        // No screen to keep inside: the preferred side, as asked.
        const QRect unbounded(-(1 << 24), -(1 << 24), 1 << 25, 1 << 25);
        return place(global, size, unbounded, side, align, gap);
    }
    return place(global, size, screen->availableGeometry(), side, align, gap);
}

} // namespace PopoverPlacement

} // namespace tallisk
