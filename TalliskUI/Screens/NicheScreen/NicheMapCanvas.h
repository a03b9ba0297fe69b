#pragma once

#include "Pages/Niche/NicheMap.h"
#include "Records/NicheFinder.h"

#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// The niche map: every measured search of a reading as a dot placed by difficulty and popularity,
// the zones, labels on the best dots, a ring on the selected one, the figures of the dot under the
// pointer and a sentence while there is nothing to show. It draws in the largest 64:45 rectangle
// of its size, at its top-left corner. A click on a dot hands its phrase's ordinal to `select`;
// the selection itself stays with the page.
class NicheMapCanvas final : public QWidget {
public:
    static constexpr double kAspect = 64.0 / 45.0;
    static constexpr double kSlop = 5;

    using Select = std::function<void(std::optional<int> ordinal)>;

    explicit NicheMapCanvas(Select select, QWidget* parent = nullptr);

    // `empty`: the sentence shown while no dot is placed; none shows nothing.
    void show(std::vector<NicheFinder::Phrase> phrases, bool running, std::optional<int> selected,
              std::optional<std::string> empty);

    // The largest rectangle of ratio 64:45 within `offered`.
    static QSizeF fitted(QSizeF offered);
    // The callout's width for its widest text.
    static double calloutWidth(double widest);
    // The height the callout is placed with, for a count of lines.
    static double calloutHeight(int lines);
    // The empty sentence's box width for a plot width: min(width − 40, 340), never below 0.
    static double emptyWidth(double plotWidth);

    QSizeF contentSize() const;
    const NicheMap::Geometry& geometry() const { return m_geometry; }
    const std::vector<NicheMap::Dot>& dots() const { return m_dots; }
    const std::vector<NicheMap::Label>& labels() const { return m_labels; }
    std::optional<int> hovered() const { return m_hovered; }
    // The box of the empty sentence, or an empty rectangle when it is not shown.
    QRectF emptyBox() const;
    // The callout's frame, or an empty rectangle when none shows.
    QRectF calloutFrame() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void relayout();
    void setHovered(std::optional<int> id);
    void animateDots(const std::vector<int>& before);
    const NicheMap::Dot* dot(std::optional<int> id) const;
    void paintDots(QPainter& painter) const;
    void paintRing(QPainter& painter) const;
    void paintLabels(QPainter& painter) const;
    void paintEmpty(QPainter& painter) const;
    void paintCallout(QPainter& painter) const;

    Select m_select;
    std::vector<NicheFinder::Phrase> m_phrases;
    bool m_running = false;
    std::optional<int> m_selected;
    std::optional<std::string> m_empty;
    std::optional<int> m_hovered;

    NicheMap::Geometry m_geometry;
    std::vector<NicheMap::Dot> m_dots;
    std::vector<NicheMap::ZoneLabel> m_legends;
    std::vector<NicheMap::Label> m_labels;
    std::vector<double> m_pending;
    // How far each arriving dot has come in, 0 to 1; a dot missing here is fully in.
    std::map<int, double> m_arriving;
    // The ring's move from the dot it was on, when it was on one.
    struct RingSpot {
        double x = 0;
        double y = 0;
        double radius = 0;
    };
    std::optional<RingSpot> m_ringFrom;
    double m_ringProgress = 1;
    // A newer change stops the move under way, which would otherwise go on writing its progress.
    QPointer<QVariantAnimation> m_ringMotion;
    QPointer<QVariantAnimation> m_labelsMotion;
    // The labels before their last change: a kept label glides from its old frame, a new one
    // fades in and a dropped one fades out.
    std::vector<NicheMap::Label> m_labelsBefore;
    double m_labelsProgress = 1;
};

} // namespace tallisk
