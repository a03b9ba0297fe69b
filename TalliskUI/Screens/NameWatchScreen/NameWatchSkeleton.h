#pragma once

#include "Controls/ButtonBase.h"

#include <QWidget>

class QGraphicsOpacityEffect;

namespace tallisk {

// The quiet way back at the top of the name-watch page: a caret and the text in graphite, ink
// while hovered, at 60 % while pressed, with the pointing hand. The whole rectangle takes clicks.
class BackLink final : public ButtonBase {
public:
    static constexpr double kCaretSize = 12;
    static constexpr int kSpacing = 4;
    static constexpr double kPressedOpacity = 0.6;

    explicit BackLink(const QString& text, QWidget* parent = nullptr);
    // The text's colour now, hover eased in, and its opacity.
    QColor textColour() const;
    double textOpacity() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What stands in for the name-watch page while it loads: its back link as it will look, grey bars
// for the title and the lead, and a panel of bars and five empty boxes for the results. It stays
// invisible for 0.15 s and then fades in over 0.15 s, so a quick load replaces it unseen.
class NameWatchSkeleton final : public QWidget {
public:
    static constexpr int kHoldMilliseconds = 150;
    static constexpr int kFadeMilliseconds = 150;

    explicit NameWatchSkeleton(const QString& back, QWidget* parent = nullptr);
    // A bar `height` high and as wide as offered, up to `width`.
    static QWidget* bar(int width, int height, QWidget* parent = nullptr);
    bool shown() const { return m_shown; }
    double opacity() const;
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* m_body;
    QGraphicsOpacityEffect* m_fade;
    bool m_shown = false;
};

} // namespace tallisk
