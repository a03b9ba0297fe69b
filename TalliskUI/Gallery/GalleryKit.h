#pragma once

#include "ReadModels/Bands.h"
#include "Theme/Palette.h"

#include <QBoxLayout>
#include <QHBoxLayout>
#include <QFont>
#include <QLabel>
#include <QMargins>
#include <QString>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class QScrollArea;

namespace tallisk {

class Panel;

// The pieces every gallery page is made of, so the pages read as one set.
namespace GalleryKit {

// The sample worlds' "now", 2 March 2026 at 15:00 UTC: their times and ages read the same at
// every picture.
inline constexpr std::chrono::system_clock::time_point kNow{std::chrono::seconds(1772463600)};

// A label whose colour follows the appearance: palette tones resolve at paint time.
class ToneText final : public QLabel {
public:
    ToneText(const QString& text, const QFont& font, Tone tone, QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Tone m_tone;
};

// A page on the paper colour, its widgets laid out in a column, or in a row when told.
class Page final : public QWidget {
public:
    explicit Page(QWidget* parent, QMargins margins = QMargins(32, 28, 32, 28), int spacing = 20,
                  Qt::Orientation orientation = Qt::Vertical);

    // The page's layout: column() on a vertical page, row() on a horizontal one; null otherwise.
    QVBoxLayout* column() const { return qobject_cast<QVBoxLayout*>(layout()); }
    QHBoxLayout* row() const { return qobject_cast<QHBoxLayout*>(layout()); }

protected:
    void paintEvent(QPaintEvent*) override;
};

// A page of the gallery whose content scrolls without bars or frame, added to its column: the
// offscreen renderer draws the content at its natural height and what passes the bottom of the
// gallery's window is cut off, while the page's own margins stay paper.
QScrollArea* cutOffScroll(Page& page);

// A small engraved upper-case heading over a group.
QLabel* eyebrow(const QString& text, QWidget* parent = nullptr);

// A column of widgets inside a panel, with an eyebrow over each group.
struct PanelColumn {
    Panel* panel;
    QWidget* body;
    QVBoxLayout* column;
};
PanelColumn panelColumn(QWidget* page, int padding = 20, int spacing = 10);

QHBoxLayout* rowIn(QVBoxLayout* column, int spacing = 16);

// Puts the pointer over a control, for a picture of its hovered look.
void showHovered(QWidget& control);

// Pages in cards side by side, settled as a picture shows them; `width` holds each card to it.
QWidget* cardsOf(QWidget* parent, std::vector<std::pair<QString, QWidget*>> pages,
                 std::optional<int> width = std::nullopt);
// Once the page is laid out, scrolls it down until `target` stands `above` points below the top.
void scrollDownTo(QWidget* page, const QWidget* target, int above = 40);

// The keywords of a sample country or day per rank band.
Bands bands(std::int64_t top10, std::int64_t top50, std::int64_t beyond, std::int64_t absent,
            std::int64_t corrected, std::int64_t noMeasure);

} // namespace GalleryKit

} // namespace tallisk
