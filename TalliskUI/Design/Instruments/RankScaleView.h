#pragma once

#include "Instruments/NeedleField.h"
#include "ReadModels/RankScale.h"
#include "ReadModels/ScaleLayout.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <vector>

class QAbstractAnimation;
class QGridLayout;
class QLabel;

namespace tallisk {

class SegmentButton;

// The ruler's geometry in points, shared by the drawing and the hover test: rank 1 at `left`, the
// scale's end 26 points before the unranked block, which takes the right-hand strip.
struct ScaleGeometry {
    double width = 900;
    double left = NeedleField::kLeft;
    double bandTop = NeedleField::kBandTop;
    double baseline = NeedleField::kBaseline;

    double zoneWidth() const;
    double zoneStart() const { return width - zoneWidth(); }
    double scaleEnd() const { return zoneStart() - 26; }
    double span() const;
    double xOf(double fraction) const { return left + fraction * span(); }
};

// The overview's main instrument: where an app's keywords rank today on one logarithmic ruler,
// rank 1 on the left and the store's search depth on the right, the top ten on a tinted band, a
// needle per ranked keyword and a block for the keywords without a rank; under it one button per
// rank band. The needles rise in a staggered sweep when the scale first shows, and glide when the
// ranks change.
class RankScaleView final : public QWidget {
public:
    // Room left under the scale's caption, above the hairline over the segments.
    static constexpr double kCaptionClearance = 8;
    // Under this width the segment buttons go two to a row.
    static constexpr double kOneRowWidth = 560;

    using Open = std::function<void(std::int64_t phraseID)>;
    using OpenSegment = std::function<void(RankSegment segment)>;

    struct Hover {
        std::optional<std::int64_t> pointer;
        bool onBlock = false;
        bool operator==(const Hover&) const = default;
    };

    // `risen` and `shown` 0 play the sweep-in when the view first shows; 1 stand the needles from
    // the start. `pointer` shows a needle as hovered.
    RankScaleView(RankScaleModel model, Open open, OpenSegment openSegment,
                  std::optional<std::int64_t> pointer = std::nullopt, double risen = 0,
                  double shown = 0, QWidget* parent = nullptr);

    // Lays the new model out: with the same keywords the needles glide to their new places, with
    // others a new set stands at once.
    void setModel(RankScaleModel model);

    static void drawRuler(QPainter& painter, const ScaleLayout& layout,
                          const ScaleGeometry& geometry, const QWidget& colours);
    // What a pointer at `point` on the ruler points at; the block only holds keywords to open.
    static Hover hoverAt(const ScaleLayout& layout, const ScaleGeometry& geometry, QPointF point);
    static int columnsFor(double width, std::size_t segments);
    // Where the "Rank, logarithmic scale" caption's text stands: flush right with the scale,
    // under the rank numbers.
    static QRectF scaleCaptionRect(const ScaleGeometry& geometry);
    // The ruler's height: the caption and its clearance under the baseline, whatever the
    // typefaces' metrics.
    static int rulerHeight();
    // The "Not ranked" block's title and reasons as drawn: wrapped when the block holds them all,
    // else each on one line, cut with an ellipsis, in a smaller face if need be. None is left out.
    static QStringList unrankedTexts(const ScaleLayout& layout, const ScaleGeometry& geometry);

    void sweepIn();

    const ScaleLayout& scaleLayout() const { return m_layout; }
    std::optional<std::int64_t> pointer() const { return m_pointer; }
    bool onBlock() const { return m_onBlock; }
    double risen() const { return m_risen; }
    double shown() const { return m_shown; }
    QWidget& ruler() const;
    const NeedleField& field() const { return *m_field; }
    const std::vector<SegmentButton*>& segmentButtons() const { return m_buttons; }
    int columns() const { return m_columns; }
    // The count each segment button shows now.
    std::vector<QString> countTexts() const;

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    class Ruler;

    void pointAt(std::optional<QPointF> point);
    void click();
    void setRisen(double risen);
    void setShown(double shown);
    // Rebuilds the grid; counts that changed roll from their old values.
    void buildSegments(const std::map<RankSegment, std::int64_t>& before = {});

    RankScaleModel m_model;
    ScaleLayout m_layout;
    Open m_open;
    OpenSegment m_openSegment;
    std::optional<std::int64_t> m_pointer;
    bool m_onBlock = false;
    double m_risen;
    double m_shown;
    Ruler* m_ruler;
    NeedleField* m_field;
    QWidget* m_grid;
    QGridLayout* m_gridLayout;
    std::vector<SegmentButton*> m_buttons;
    std::vector<QLabel*> m_counts;
    int m_columns = 0;
    QPointer<QAbstractAnimation> m_glide;
};

} // namespace tallisk
