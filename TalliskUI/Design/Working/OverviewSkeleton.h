#pragma once

#include "Theme/PageColumn.h"

#include <QWidget>

namespace tallisk {

class Panel;

// What the day page shows while its readings load: grey bars and empty panels in the page's shape
// (the header, the rank scale, then two panels side by side), on the paper colour. It reads as
// one element, "Working", to assistive technology. Its shapes never make the window taller: what
// does not fit is cut at the bottom.
class OverviewSkeleton final : public QWidget {
public:
    static constexpr int kMaxWidth = kPageMaxWidth;
    static constexpr int kMargin = 32;

    explicit OverviewSkeleton(QWidget* parent = nullptr);

    // A grey bar of exactly that size, corner radius 4.
    static QWidget* bar(int width, int height, QWidget* parent = nullptr);
    // An empty panel at least `height` high: a short bar over a pale block that fills the rest,
    // in the panel of every page with 20 points of padding. It stands in for a trend panel too.
    static Panel* panel(int height, QWidget* parent = nullptr);

    // Nothing: the page area decides the skeleton's size, and what does not fit is cut.
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
