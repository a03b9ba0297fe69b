#pragma once

#include "ReadModels/ScaleLayout.h"

#include <QPainterPath>
#include <QRectF>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <vector>

namespace tallisk {

// Every needle's position as one flat list, so a layout change glides all needles as one value:
// for the k-th id, entry 2k is the needle's fraction along the scale and 2k+1 its level.
struct NeedleVector {
    std::vector<double> values;

    // Entry by entry; a missing entry counts as 0, so the result is as long as the longer side.
    NeedleVector operator+(const NeedleVector& other) const;
    NeedleVector operator-(const NeedleVector& other) const;
    NeedleVector& operator+=(const NeedleVector& other);
    NeedleVector& operator-=(const NeedleVector& other);
    void scale(double factor);
    double magnitudeSquared() const;
    static NeedleVector zero() { return {}; }

    bool operator==(const NeedleVector&) const = default;
};

// The needles of the rank scale, drawn over its ruler: one stem per ranked keyword rising from
// the baseline, higher levels for crowded places, a dot or a gain or loss triangle for a head,
// the hovered needle emphasised with a bubble naming the keywords at its place, or the unranked
// block's full list while the pointer rests on it. It takes no pointer events: the scale view owns
// hover, the reveal progress and the layer's opacity and hands them in.
class NeedleField final : public QWidget {
public:
    static constexpr double kBaseline = 128;
    static constexpr double kLeft = 10;
    static constexpr double kBandTop = 34;

    enum class Side { down, left, right };
    // Where a bubble's arrow points: its tip at x (down) or at height y (left, right).
    struct Pointing {
        Side side = Side::down;
        double at = 0;
        bool operator==(const Pointing&) const = default;
    };

    struct Bubble {
        QRectF rect;
        std::optional<Pointing> pointing;
        bool operator==(const Bubble&) const = default;
    };

    explicit NeedleField(QWidget* parent = nullptr);

    static NeedleVector vector(const ScaleLayout& layout, const std::vector<std::int64_t>& ids);
    // The ids of the layout's needles, ascending: the order of the position vector.
    static std::vector<std::int64_t> idsOf(const ScaleLayout& layout);
    // Seconds between the starts of two needles, and the whole reveal, for `count` needles.
    static double staggerSeconds(std::size_t count);
    static double revealSeconds(std::size_t count);
    // 0 to 1: how far the needle `order`-th in the layout has grown at reveal `progress`.
    static double growth(std::size_t order, std::size_t count, double progress);
    // The scale's length for a canvas `width` wide; the unranked block takes the strip on the
    // right.
    static double scaleLength(double width);
    static QPainterPath bubblePath(const QRectF& rect, std::optional<Pointing> pointing);

    void setScale(ScaleLayout layout, std::vector<std::int64_t> ids);
    void setValues(NeedleVector values);
    void setProgress(double progress);
    void setHovered(std::optional<std::int64_t> id);
    void setOnBlock(bool onBlock);
    void setLayerOpacity(double opacity);

    const ScaleLayout& scaleLayout() const { return m_layout; }
    const std::vector<std::int64_t>& ids() const { return m_ids; }
    const NeedleVector& values() const { return m_values; }
    double progress() const { return m_progress; }
    // The top of a needle as drawn now, growth included; none when it is not drawn.
    std::optional<double> needleTop(std::int64_t id) const;
    // The bubble the field shows now for the hovered needle, if any.
    std::optional<Bubble> hoverBubble() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct BubbleLines;

    void drawNeedles(QPainter& painter) const;
    std::optional<BubbleLines> hoverLines() const;
    void drawBlockBubble(QPainter& painter) const;

    ScaleLayout m_layout;
    std::vector<std::int64_t> m_ids;
    NeedleVector m_values;
    double m_progress = 1;
    std::optional<std::int64_t> m_hovered;
    bool m_onBlock = false;
    double m_opacity = 1;
};

} // namespace tallisk
