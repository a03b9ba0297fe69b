/*
 * Draws the niche map and handles hovering and clicking on its dots. New data or a new size runs
 * one layout pass that turns phrases into dots, legends, labels and pending marks, and painting
 * only reads what that pass stored. When new data comes, the earlier dots, ring and labels are
 * noted first, so that arrivals, the ring and the labels can move from the old state to the new.
 * Those moves write progress values that the paint methods blend with, and a click only reports an
 * id through the callback: the selection changes when show() is called with it.
 */
#include "NicheScreen/NicheMapCanvas.h"

#include "Motion/Motion.h"
#include "NicheScreen/NicheMapDrawing.h"
#include "NicheScreen/NicheMotion.h"
#include "Strings/NicheScreen.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

QFont labelFont()
{
    return Typeface::system(12, QFont::DemiBold);
}

QFont calloutTitleFont()
{
    return Typeface::system(13, QFont::DemiBold);
}

QFont emptyFont()
{
    return Typeface::system(12.5);
}

constexpr double kEmptyPadX = 12;
constexpr double kEmptyPadY = 8;

} // namespace

NicheMapCanvas::NicheMapCanvas(Select select, QWidget* parent)
    : QWidget(parent), m_select(std::move(select))
{
    // Without tracking, Qt sends move events only while a button is held, and hovering would do
    // nothing.
    setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleDescription(toQString(Strings::NicheScreen::summaryHint()));
    // Gives the canvas a geometry and an accessible name before the first resize or data arrives.
    relayout();
}

QSizeF NicheMapCanvas::fitted(QSizeF offered)
{
    // Negative sizes count as 0. The width is used in full when the height it calls for fits;
    // otherwise the height rules and the width follows from it, so the result stays within the
    // offer.
    const double width = std::max(0.0, offered.width());
    const double height = std::max(0.0, offered.height());
    if (width / kAspect <= height) return {width, width / kAspect};
    return {height * kAspect, height};
}

double NicheMapCanvas::calloutWidth(double widest)
{
    // The text is capped at 260 and given 12 on each side, the inset paintCallout uses: text 100
    // wide makes a box of 124, text 300 wide one of 284, where the long text is elided.
    return std::min(widest, 260.0) + 24;
}

double NicheMapCanvas::calloutHeight(int lines)
{
    // Allows 16 for each line, 22 for the title and 14 for the padding, so three lines make 84.
    // These are fixed figures, so a change to the fonts or gaps in paintCallout needs a change
    // here too.
    return 16.0 * lines + 22 + 14;
}

double NicheMapCanvas::emptyWidth(double plotWidth)
{
    // Leaves 20 free on each side of the plot and stops at 340: a plot 300 wide gives 260, one 500
    // wide gives 340, and one under 40 gives 0.
    return std::max(0.0, std::min(plotWidth - 40, 340.0));
}

QSizeF NicheMapCanvas::contentSize() const
{
    return fitted(QSizeF(size()));
}

int NicheMapCanvas::heightForWidth(int width) const
{
    return int(std::lround(width / kAspect));
}

QSize NicheMapCanvas::sizeHint() const
{
    return {640, 450};
}

void NicheMapCanvas::show(std::vector<NicheFinder::Phrase> phrases, bool running,
                          std::optional<int> selected, std::optional<std::string> empty)
{
    // The old ids, labels and ring place have to be taken before relayout() replaces the dots and
    // labels they are compared with.
    std::vector<int> before;
    for (const auto& dot : m_dots)
        before.push_back(dot.id);
    const auto labelsBefore = m_labels;
    const auto ringBefore = m_selected;
    std::optional<RingSpot> ringSpot;
    if (const NicheMap::Dot* ringed = dot(m_selected)) {
        // Where the ring is drawn now, mid-move or not.
        const double t = m_ringProgress;
        // Starting from the place between the two dots keeps the ring from jumping when the
        // selection changes again mid-move. Halfway from x 100 to x 200, the next move begins at
        // 150.
        ringSpot = RingSpot{ringed->x, ringed->y, ringed->radius};
        if (m_ringFrom && t < 1)
            ringSpot = RingSpot{m_ringFrom->x + (ringed->x - m_ringFrom->x) * t,
                                m_ringFrom->y + (ringed->y - m_ringFrom->y) * t,
                                m_ringFrom->radius + (ringed->radius - m_ringFrom->radius) * t};
    }

    m_phrases = std::move(phrases);
    m_running = running;
    m_selected = selected;
    m_empty = std::move(empty);
    relayout();

    const bool reduce = Motion::reduceMotion();
    // Only a running reading pops its new dots in; otherwise they stand at full size from the
    // first paint.
    if (m_running) animateDots(before);
    if (ringBefore != m_selected) {
        // Empty when no dot was ringed before, which tells paintRing to fade the new ring in
        // instead of gliding it.
        m_ringFrom = ringSpot;
        m_ringProgress = 0;
        // Stopped so that only one move writes the ring's progress.
        if (m_ringMotion) m_ringMotion->stop();
        const auto motion = NicheMotion::choose(NicheMotion::spring(), reduce);
        m_ringMotion = Motion::animate(
            *this, 0, motion.milliseconds,
            [this](double progress) {
                m_ringProgress = progress;
                update();
            },
            motion.curve);
        // A spring's curve need not land on exactly 1: the move ends there.
        connect(m_ringMotion, &QAbstractAnimation::finished, this, [this] {
            m_ringProgress = 1;
            update();
        });
    }
    // Compares the placed labels, not just their ids, so a label that merely moved is animated
    // too. A resize goes straight to relayout() and starts no move.
    if (labelsBefore != m_labels) {
        m_labelsBefore = labelsBefore;
        m_labelsProgress = 0;
        if (m_labelsMotion) m_labelsMotion->stop();
        const auto motion = NicheMotion::choose(NicheMotion::spring(), reduce);
        m_labelsMotion = Motion::animate(
            *this, 0, motion.milliseconds,
            [this](double progress) {
                m_labelsProgress = progress;
                update();
            },
            motion.curve);
        connect(m_labelsMotion, &QAbstractAnimation::finished, this, [this] {
            m_labelsProgress = 1;
            update();
        });
    }
    // The hovered dot may be missing from the new data; its hover state and the hand cursor go
    // with it.
    if (m_hovered && !dot(m_hovered)) setHovered(std::nullopt);
    update();
}

void NicheMapCanvas::animateDots(const std::vector<int>& before)
{
    // With dots 1 and 2 before and 1, 2 and 3 now, only 3 arrives. Each call's move holds its own
    // list of ids, so a later batch can start while an earlier one is still running.
    std::vector<int> arrived;
    for (const auto& dot : m_dots)
        if (std::find(before.begin(), before.end(), dot.id) == before.end())
            arrived.push_back(dot.id);
    if (arrived.empty()) return;
    const auto motion = NicheMotion::choose(NicheMotion::pop(), Motion::reduceMotion());
    // Set at once, because paintDots takes a dot with no entry as fully arrived and would flash it
    // at full size.
    for (int id : arrived)
        m_arriving[id] = 0;
    Motion::animate(
        *this, 0, motion.milliseconds,
        [this, arrived](double progress) {
            for (int id : arrived) {
                if (progress >= 1)
                    m_arriving.erase(id);
                else
                    m_arriving[id] = progress;
            }
            update();
        },
        motion.curve);
}

void NicheMapCanvas::relayout()
{
    // The steps build on each other: the geometry places the dots and legends, and the labels need
    // both of these. Running one step alone would leave the stored parts out of step.
    const QSizeF content = contentSize();
    m_geometry = NicheMap::geometry(content.width(), content.height());
    m_dots = NicheMap::dots(m_phrases, m_geometry);
    const QFont figures = Typeface::archivo(11, 600, 72, true);
    const auto legends = NicheMap::zoneLabels(
        m_geometry, [&](std::string_view text) { return NicheTextWidth::width(text, figures); });
    m_legends.assign(legends.begin(), legends.end());
    std::vector<NicheRect> obstacles;
    for (const auto& legend : m_legends)
        obstacles.push_back(legend.frame);
    // Zone edges count as obstacles beside the legends, so that label placement takes both into
    // account.
    for (const auto& edge : NicheMap::zoneEdges(m_geometry))
        obstacles.push_back(edge);
    const QFont font = labelFont();
    m_labels = NicheMap::labels(
        m_dots, m_geometry, obstacles, NicheMap::labelsShown,
        [&](std::string_view text) { return NicheTextWidth::width(text, font) + 2; });
    // Pending marks belong to a reading under way, so they are emptied when none runs.
    m_pending = m_running ? NicheMap::pending(m_phrases, m_geometry) : std::vector<double>{};
    // The map is only painted, so this summary of the dots is what assistive tools can read.
    setAccessibleName(toQString(NicheMap::summary(m_dots)));
}

// The pointer refers into m_dots and is good only until the next relayout(). No id, or an id with
// no dot, gives null, which the ring and callout code relies on.
const NicheMap::Dot* NicheMapCanvas::dot(std::optional<int> id) const
{
    if (!id) return nullptr;
    const auto found =
        std::find_if(m_dots.begin(), m_dots.end(), [&](const auto& dot) { return dot.id == *id; });
    return found == m_dots.end() ? nullptr : &*found;
}

void NicheMapCanvas::setHovered(std::optional<int> id)
{
    // Most mouse moves stay on the same dot or on empty ground; leaving here spares a repaint for
    // each of them.
    if (m_hovered == id) return;
    m_hovered = id;
    if (id)
        setCursor(Qt::PointingHandCursor);
    else
        unsetCursor();
    update();
}

void NicheMapCanvas::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void NicheMapCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF at = event->position();
    // The drawing starts at the widget's own origin, so the mouse position needs no conversion to
    // be compared with the dots.
    setHovered(NicheMap::hit(at.x(), at.y(), m_dots, kSlop));
}

void NicheMapCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    const QPointF at = event->position();
    // Tests that an id is present, not its value, so a dot with id 0 can be chosen too. A click on
    // empty ground reports nothing.
    if (const auto id = NicheMap::hit(at.x(), at.y(), m_dots, kSlop); id && m_select) m_select(*id);
}

void NicheMapCanvas::leaveEvent(QEvent* event)
{
    QWidget::leaveEvent(event);
    setHovered(std::nullopt);
}

void NicheMapCanvas::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painted from back to front: the map first, then dots, ring, labels and the empty message,
    // with the callout last so that it covers whatever it overlaps.
    NicheMapDrawing::draw(m_geometry, m_legends, m_pending, painter, *this);
    paintDots(painter);
    paintRing(painter);
    paintLabels(painter);
    paintEmpty(painter);
    paintCallout(painter);
}

void NicheMapCanvas::paintDots(QPainter& painter) const
{
    const bool scales = !Motion::reduceMotion();
    painter.setPen(Qt::NoPen);
    for (const auto& dot : m_dots) {
        const auto arriving = m_arriving.find(dot.id);
        const double progress = arriving == m_arriving.end() ? 1 : arriving->second;
        const double opacity = dot.zone == NicheMap::Zone::openGround ? 1 : 0.55;
        // An arriving dot grows from 0.6 of its radius: one of 10 at progress 0.5 is drawn at 8.
        // Outside open ground its opacity is then 0.55 * 0.5 = 0.275. Under reduce motion it keeps
        // its full size and only fades.
        const double radius = dot.radius * (scales ? 0.6 + 0.4 * progress : 1);
        painter.setBrush(faded(resolve(toneOf(dot.hue()), *this), opacity * progress));
        painter.drawEllipse(QPointF(dot.x, dot.y), radius, radius);
    }
}

void NicheMapCanvas::paintRing(QPainter& painter) const
{
    const NicheMap::Dot* ringed = dot(m_selected);
    // With nothing selected, or a selected id that has no dot, there is no ring, so clearing the
    // selection removes it at once.
    if (!ringed) return;
    const double t = m_ringProgress;
    double x = ringed->x;
    double y = ringed->y;
    double radius = ringed->radius;
    // From another dot it glides there; from no dot it fades in where it lands.
    double opacity = m_ringFrom ? 1 : t;
    if (m_ringFrom && t < 1) {
        x = m_ringFrom->x + (x - m_ringFrom->x) * t;
        y = m_ringFrom->y + (y - m_ringFrom->y) * t;
        radius = m_ringFrom->radius + (radius - m_ringFrom->radius) * t;
    }
    QPen pen(faded(resolve(Palette::signal, *this), opacity), 1.5, Qt::SolidLine, Qt::FlatCap,
             Qt::MiterJoin);
    pen.setMiterLimit(10);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // Stroked inside its bounds: the path runs half a line width in from the outer radius.
    const double outer = radius + 4 - 0.75;
    // For a dot of radius 10 the path lies at 13.25 and the line covers 12.5 to 14, leaving 2.5
    // clear around the dot.
    painter.drawEllipse(QPointF(x, y), outer, outer);
}

void NicheMapCanvas::paintLabels(QPainter& painter) const
{
    const QFont font = labelFont();
    painter.setFont(font);
    const double t = m_labelsProgress;
    const auto before = [&](int id) -> const NicheMap::Label* {
        // Once the move is over the old labels no longer matter, though m_labelsBefore still holds
        // them.
        if (t >= 1) return nullptr;
        const auto found = std::find_if(m_labelsBefore.begin(), m_labelsBefore.end(),
                                        [&](const auto& label) { return label.id == id; });
        return found == m_labelsBefore.end() ? nullptr : &*found;
    };
    const auto paint = [&](const NicheMap::Label& label, double dx, double dy, double opacity) {
        // The leader line takes the same offset and opacity as its text, so the two move and fade
        // together.
        if (label.leader) {
            painter.setPen(QPen(faded(resolve(Palette::graphite, *this), 0.65 * opacity), 0.8));
            painter.drawLine(QPointF(label.leader->fromX + dx, label.leader->fromY + dy),
                             QPointF(label.leader->toX + dx, label.leader->toY + dy));
        }
        painter.setPen(faded(resolve(Palette::ink, *this), opacity));
        const QPointF centre(label.frame.midX() + dx, label.frame.midY() + dy);
        // Centred on the frame and free to spill past it, as a text at its ideal size is.
        const QRectF box(centre.x() - 500, centre.y() - 50, 1000, 100);
        painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, toQString(label.text));
    };
    for (const auto& label : m_labels) {
        const NicheMap::Label* old = before(label.id);
        if (t >= 1) {
            paint(label, 0, 0, 1);
        } else if (old) {
            // A label found in both sets slides: from x 100 to x 140 at progress 0.25 the offset
            // is -40 * 0.75 = -30, so it is drawn at 110.
            paint(label, (old->frame.x - label.frame.x) * (1 - t),
                  (old->frame.y - label.frame.y) * (1 - t), 1);
        } else {
            paint(label, 0, 0, t);
        }
    }
    if (t >= 1) return;
    // Labels with no successor fade out where they stood, while the new ones fade in.
    for (const auto& old : m_labelsBefore)
        if (std::none_of(m_labels.begin(), m_labels.end(),
                         [&](const auto& label) { return label.id == old.id; }))
            paint(old, 0, 0, 1 - t);
}

QRectF NicheMapCanvas::emptyBox() const
{
    // The message shows only on a map with no dots; the empty rectangle returned otherwise is what
    // paintEmpty tests for.
    if (!m_empty || !m_dots.empty()) return {};
    const NicheRect& plot = m_geometry.plot;
    const double width = emptyWidth(plot.width);
    const QFontMetricsF metrics(emptyFont());
    const double textWidth = std::max(0.0, width - 2 * kEmptyPadX);
    // The height of 10000 is just room to wrap in; the bounding box gives the height the text
    // really takes.
    const QRectF text = metrics.boundingRect(
        QRectF(0, 0, textWidth, 10000), Qt::AlignHCenter | Qt::TextWordWrap, toQString(*m_empty));
    const double height = text.height() + 2 * kEmptyPadY;
    // Centred across the plot, with its middle 72 % of the way down: in a plot 400 high a box of
    // 48 has its centre at 288 and its top at 264.
    return {plot.midX() - width / 2, plot.y + plot.height * 0.72 - height / 2, width, height};
}

void NicheMapCanvas::paintEmpty(QPainter& painter) const
{
    const QRectF box = emptyBox();
    if (box.isEmpty()) return;
    painter.setPen(Qt::NoPen);
    painter.setBrush(resolve(Palette::surface, *this));
    painter.drawRoundedRect(box, 8, 8);
    painter.setPen(resolve(Palette::graphite, *this));
    painter.setFont(emptyFont());
    // Uses the same font, padding and wrapping as emptyBox(), so the lines break as they were
    // measured.
    painter.drawText(box.adjusted(kEmptyPadX, kEmptyPadY, -kEmptyPadX, -kEmptyPadY),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, toQString(*m_empty));
}

QRectF NicheMapCanvas::calloutFrame() const
{
    const NicheMap::Dot* hovered = dot(m_hovered);
    if (!hovered) return {};
    // A dot's id is the ordinal of its phrase, which is how the callout gets back from the dot to
    // the data.
    const auto phrase = std::find_if(m_phrases.begin(), m_phrases.end(),
                                     [&](const auto& p) { return p.ordinal == hovered->id; });
    if (phrase == m_phrases.end()) return {};
    const auto callout = NicheMap::callout(*phrase);
    if (!callout) return {};
    const QFont font = calloutTitleFont();
    double widest = NicheTextWidth::width(callout->title, font);
    // Lines are measured in the title's font, not the size 12 font they are painted in, so the box
    // width does not follow the painted lines exactly.
    for (const auto& line : callout->lines)
        widest = std::max(widest, NicheTextWidth::width(line, font));
    const double width = calloutWidth(widest);
    const double height = calloutHeight(int(callout->lines.size()));
    const auto [x, y] = NicheMap::calloutOrigin(*hovered, width, height, m_geometry);
    return {x, y, width, height};
}

void NicheMapCanvas::paintCallout(QPainter& painter) const
{
    const QRectF frame = calloutFrame();
    // A frame with an area means that calloutFrame() found the dot, its phrase and a callout, so
    // the lookups below are used without further checks. Loosening those tests would let null
    // through here.
    if (frame.isEmpty()) return;
    const NicheMap::Dot* hovered = dot(m_hovered);
    const auto phrase = std::find_if(m_phrases.begin(), m_phrases.end(),
                                     [&](const auto& p) { return p.ordinal == hovered->id; });
    const auto callout = NicheMap::callout(*phrase);

    painter.setPen(Qt::NoPen);
    // The shadow is a faint black, alpha 20 of 255, drawn under the box 2 points lower and 1 point
    // larger on each side.
    painter.setBrush(QColor(0, 0, 0, int(255 * 0.08)));
    painter.drawRoundedRect(frame.translated(0, 2).adjusted(-1, -1, 1, 1), 9, 9);
    painter.setBrush(resolve(Palette::surface, *this));
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.drawRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);

    const double left = frame.x() + 12;
    const double textWidth = frame.width() - 24;
    double y = frame.y() + 8;
    const QFont titleFont = calloutTitleFont();
    const QFontMetricsF titleMetrics(titleFont);
    painter.setFont(titleFont);
    painter.setPen(resolve(Palette::ink, *this));
    // drawText places the baseline, so the ascent is added to the running top edge; text wider
    // than the box's inner width ends in an ellipsis.
    painter.drawText(QPointF(left, y + titleMetrics.ascent()),
                     titleMetrics.elidedText(toQString(callout->title), Qt::ElideRight, textWidth));
    y += titleMetrics.height() + 2 + 2;
    const QFont lineFont = Typeface::system(12);
    const QFontMetricsF lineMetrics(lineFont);
    painter.setFont(lineFont);
    painter.setPen(resolve(Palette::graphite, *this));
    for (const auto& line : callout->lines) {
        painter.drawText(QPointF(left, y + lineMetrics.ascent()),
                         lineMetrics.elidedText(toQString(line), Qt::ElideRight, textWidth));
        y += lineMetrics.height() + 2;
    }
}

} // namespace tallisk
