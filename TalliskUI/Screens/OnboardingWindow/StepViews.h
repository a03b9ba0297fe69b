#pragma once

#include "Glyphs/Ph.h"
#include "Records/OnboardingStep.h"
#include "Theme/Palette.h"
#include "Theme/WrappedText.h"

#include <QString>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class QFont;
class QLineEdit;

namespace tallisk {

class Panel;

// The small views the first-run step pages share.
namespace StepViews {

// A glyph before a text, both in `tone`, the glyph's bottom 3 points under the text's first
// baseline; the text wraps when `wraps`, else stays on one line.
QWidget* glyphLabel(const QString& text, Ph glyph, double glyphSize, PhWeight weight,
                    const QFont& font, Tone tone, bool wraps, QWidget* parent);
// `content` inside room of `margins` (a text with space above it).
QWidget* padded(QWidget* content, QMargins margins, QWidget* parent);
// A wrapping text in `tone`, never cut.
WrappedText* wrapping(const QString& text, const QFont& font, Tone tone, QWidget* parent,
                      double lineSpacing = 0);
// Return and Enter typed in `field` reach it (its returnPressed) before the window's default
// action, which would otherwise take them wherever the focus stands.
void keepReturn(QLineEdit& field);
// The controls under `root` that the Tab key stops at, in reading order: the order of the widget
// tree, which the pages build top to bottom and left to right. Only controls on screen (or about
// to show, in contents just built) and enabled count; a widget hidden for its deletion, a hidden
// arrangement and a popover's window do not.
std::vector<QWidget*> tabStops(QWidget& root);
// Marks `control` as one press of which changes a whole list (adds every country, chooses every
// keyword): the focus never lands on it in place of another control.
void markBulk(QWidget& control);
bool isBulk(const QWidget& control);
// Runs `rebuild`, which replaces contents of `page`, keeping the keyboard focus on the control
// standing for the same thing in the new contents: the one of the same object name, else the one
// at the same place among the tab stops of its nearest named ancestor. Without this, the control
// under the focus goes at each rebuild (a reading landing, a Space press) and the focus falls
// elsewhere in the window. When that control is gone, the focus goes to the next control in
// reading order that still stands and is no bulk action, else stays on the page: a second press
// of the same key then never makes a bulk change the user did not aim at.
void keepingFocus(QWidget& page, const std::function<void()>& rebuild);
// A ring turning in graphite in a `side` square, then `text` in graphite at `size` points.
QWidget* waitingLine(const QString& text, double size, int side, QWidget* parent);

struct PanelPair {
    Panel* main;
    Panel* side;
};
// Lays out `step` as a step page: its heading and lead over a row of two panels, the main one
// taking what the side one, `sideWidth` wide, leaves; the panels come in one after the other.
PanelPair headedPanels(QWidget* step, OnboardingStep which, const QString& lead, int sideWidth);

} // namespace StepViews

// Placeholder rows standing in for a list still to come: each a rounded square (or a circle) and
// two capsules of the widths given, in the rule colour, a hairline above every row but the first.
// Drawn as one picture at `opacity`.
class GhostRows final : public QWidget {
public:
    struct Shape {
        double mark = 38;     // the side of the square or circle
        bool circle = false;  // a circle rather than a rounded square
        double markInset = 0; // room either side of the mark
        double verticalPadding = 8;
        double spacing = 12;                           // between the mark and the capsules
        std::array<std::array<double, 2>, 3> widths{}; // per row, the two capsules' widths
    };

    GhostRows(Shape shape, double opacity, QWidget* parent = nullptr);

    double opacity() const { return m_opacity; }
    int rowHeight() const;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Shape m_shape;
    double m_opacity;
};

// The working line laid over ghost rows: the surface behind it, so the rows do not show through
// its text.
class SurfaceStrip final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
