#pragma once

#include <QPointer>
#include <QWidget>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

class QVariantAnimation;

namespace tallisk {

// The two-segment control that chooses how many days the top-ten chart covers: 30 or 90. The
// selected segment stands on a pill that slides to the new segment on a change (at once with
// reduce motion). A span that is neither shows no pill.
class SpanSwitch final : public QWidget {
public:
    static constexpr std::array<std::int64_t, 2> kSpans{30, 90};
    static constexpr int kPadding = 3;
    static constexpr int kSpacing = 2;
    static constexpr int kSegmentHeight = 22;
    static constexpr int kSegmentPadding = 10;
    static constexpr double kCornerRadius = 8;
    static constexpr double kPillRadius = 6;
    static constexpr double kTrackOpacity = 0.55;

    SpanSwitch(std::int64_t span, std::function<void(std::int64_t)> chosen,
               QWidget* parent = nullptr);

    std::int64_t span() const { return m_span; }
    // Sets the span from outside, without calling back; the pill moves as for a click.
    void setSpan(std::int64_t span);
    // The segment's rectangle in the switch.
    QRectF segment(std::size_t index) const;
    // Where the pill stands now, none without a selected segment.
    std::optional<QRectF> pill() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    std::optional<std::size_t> selected() const;
    void moveTo(std::int64_t span);

    std::int64_t m_span;
    std::function<void(std::int64_t)> m_chosen;
    std::optional<QRectF> m_pill;
    QPointer<QVariantAnimation> m_slide;
};

} // namespace tallisk
