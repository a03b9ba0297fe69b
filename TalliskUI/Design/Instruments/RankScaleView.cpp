/*
 * Builds and runs the rank scale: a ruler with ticks and a not-ranked block, a needle layer laid
 * over it, and a grid of segment buttons with counts below. A RankScaleModel becomes a
 * ScaleLayout, which the painting, the hit testing and the grid all read. Ruler events go through
 * pointAt, which stores the hover that click later acts on. A new model glides the needles and
 * rolls the counts from what is on screen, so the old figures have to be read before the grid is
 * rebuilt. Showing the view starts or resumes the reveal, held as the pair m_risen and m_shown.
 */
#include "Instruments/RankScaleView.h"

#include "Figures/Hatching.h"
#include "Instruments/InstrumentText.h"
#include "Instruments/SegmentButton.h"
#include "Motion/Motion.h"
#include "Strings/OverviewScale.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QFontMetricsF>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallisk {

namespace {

// How far from a needle, across, the pointer still finds it; and how far under the baseline.
constexpr double kNeedleReach = 14;
constexpr double kBelowBaseline = 6;
constexpr int kFadeInMilliseconds = 150;
// Holds a button's RankSegment as an int, so setModel can tell which segment an old count belonged
// to before the grid is rebuilt.
constexpr const char* kSegmentProperty = "rankSegment";

// A rule one point wide: the hairline over the segments, or a cell's leading separator.
class ScaleRule final : public QWidget {
public:
    explicit ScaleRule(QWidget* parent) : QWidget(parent) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), resolve(Palette::rule, *this));
    }
};

// One cell of the segment grid: the button, and over its leading edge a separator when it is not
// the first of its row.
class SegmentCell final : public QWidget {
public:
    // The layout reparents the button, so a button made without a parent belongs to its cell from
    // here on.
    SegmentCell(SegmentButton* button, bool separated, QWidget* parent)
        : QWidget(parent), m_separated(separated)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(button);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_separated) return;
        QPainter painter(this);
        // The separator stops 8 short of the top and bottom: a cell 70 high gets a line from 8 to
        // 62. The max keeps the height from going negative in a cell lower than 16.
        painter.fillRect(QRectF(0, 8, 1, std::max(0, height() - 16)),
                         resolve(Palette::rule, *this));
    }

private:
    bool m_separated;
};

// Returns an unparented widget for the caller to place. `count` is set to the figure's label
// inside it, which the widget owns, so the pointer is good no longer than the widget.
QWidget* segmentLabel(const ScaleLayout::Segment& segment, QLabel*& count)
{
    auto* label = new QWidget;
    auto* column = new QVBoxLayout(label);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(4);
    column->addWidget(eyebrowLabel(toQString(segment.title), label));
    count = new ToneLabel(QString::number(segment.count), toneOf(segment.hue), label);
    count->setFont(Typeface::numeral(26));
    column->addWidget(count);
    return label;
}

// A text measured in a box `width` wide, wrapping at words.
QSizeF measured(const QString& text, const QFont& font, double width)
{
    return QFontMetricsF(font)
        .boundingRect(QRectF(0, 0, width, 200), Qt::TextWordWrap | Qt::AlignLeft, text)
        .size();
}

// The size belongs to the text as it will be drawn: when a line is cut, the text is replaced first
// and measured afterwards.
struct BlockText {
    QString text;
    QFont font;
    Tone tone;
    QSizeF size;
};

// `widest` and `content` are the width of the widest text and the full height with padding and
// gaps. `wraps` must reach the drawing code, as the sizes hold just for the mode they were
// measured in.
struct UnrankedBlock {
    std::vector<BlockText> texts;
    bool wraps = true;
    double widest = 0;
    double content = 0;
};

// The "Not ranked" block's texts as they fit the zone.
UnrankedBlock unrankedBlock(const ScaleLayout& layout, const QRectF& zone)
{
    const double textWidth = zone.width() - 20;
    // Leaves 2 free above and 2 below the text box inside the zone.
    const double room = zone.height() - 4;
    // The title and the reasons, wrapped at words or each cut to one line; every reason shows.
    const auto block = [&](bool wraps, double lineSize) {
        UnrankedBlock made;
        made.wraps = wraps;
        made.texts.push_back(
            {toQString(layout.unrankedTitle), Typeface::numeral(13), Palette::ink, {}});
        const QFont lineFont = Typeface::system(lineSize, QFont::Medium);
        for (const auto& line : layout.unrankedLines)
            made.texts.push_back({toQString(line), lineFont, Palette::graphite, {}});
        // Padding of 5 above and 5 below, plus 2 between neighbouring texts: a title and two
        // reasons start at 10 + 2 * 2 = 14 before their own heights. The title is already in the
        // list, so the size minus one cannot wrap below zero.
        made.content = 10 + 2 * double(made.texts.size() - 1);
        for (auto& text : made.texts) {
            if (wraps) {
                text.size = measured(text.text, text.font, textWidth);
            } else {
                const QFontMetricsF metrics(text.font);
                text.text = metrics.elidedText(text.text, Qt::ElideRight, textWidth);
                text.size = QSizeF(metrics.horizontalAdvance(text.text), metrics.height());
            }
            made.widest = std::max(made.widest, text.size.width());
            made.content += text.size.height();
        }
        return made;
    };
    // Wrapped when the zone holds every line; otherwise one line each, smaller at last.
    UnrankedBlock chosen = block(true, 10.5);
    // The fit is tested before each retry, so the wrapped block stays if it fits. Otherwise single
    // lines are tried at 10.5, then 9.5, then 8.5, and the 8.5 block is taken without another
    // test.
    for (const double size : {10.5, 9.5, 8.5}) {
        if (chosen.content <= room) break;
        chosen = block(false, size);
    }
    return chosen;
}

QRectF unrankedZone(const ScaleGeometry& geometry)
{
    return {geometry.zoneStart(), geometry.bandTop, geometry.zoneWidth(),
            geometry.baseline - geometry.bandTop};
}

void drawBlockTexts(QPainter& painter, const ScaleLayout& layout, const QRectF& zone,
                    const QWidget& colours)
{
    const double textWidth = zone.width() - 20;
    const UnrankedBlock chosen = unrankedBlock(layout, zone);
    // The box height is capped but the top is worked out from the full content. In a zone 94 high,
    // content of 60 starts at 47 - 30 = 17; content of 100 would start at -3, so it is held at 2
    // and the box ends at 92.
    const double boxHeight = std::min(chosen.content, zone.height() - 4);
    const double boxWidth = chosen.widest + 12;
    const QRectF box(zone.center().x() - boxWidth / 2,
                     std::max(zone.top() + 2, zone.center().y() - chosen.content / 2), boxWidth,
                     boxHeight);
    // With a count the zone is hatched, and the filled box keeps the hatching from running through
    // the words. An empty zone has no hatching to cover.
    if (layout.unrankedCount > 0) {
        QPainterPath surface;
        surface.addRoundedRect(box, 4, 4);
        painter.fillPath(surface, resolve(Palette::surface, colours));
    }
    // This 5 and the 2 added after each text are the same padding and gap that unrankedBlock
    // counted into `content`; change them together or the texts no longer match the box.
    double y = box.top() + 5;
    const int flags = Qt::AlignLeft | (chosen.wraps ? Qt::TextWordWrap : Qt::TextSingleLine);
    for (const auto& text : chosen.texts) {
        painter.setFont(text.font);
        painter.setPen(resolve(text.tone, colours));
        painter.drawText(QRectF(box.left() + 6, y, textWidth, text.size.height()), flags,
                         text.text);
        y += text.size.height() + 2;
    }
}

} // namespace

// Runs the same fitting as the drawing, so the strings come back as shown for this geometry, with
// any ellipsis included.
QStringList RankScaleView::unrankedTexts(const ScaleLayout& layout, const ScaleGeometry& geometry)
{
    QStringList texts;
    for (const BlockText& text : unrankedBlock(layout, unrankedZone(geometry)).texts)
        texts.append(text.text);
    return texts;
}

// Sixteen hundredths of the width, held between 130 and 200: 600 wide gives 96 and so 130, 900
// gives 144, and 1400 gives 224 and so 200.
double ScaleGeometry::zoneWidth() const
{
    return std::clamp(0.16 * width, 130.0, 200.0);
}

// At least 1, so a canvas too narrow for the scale still gives a positive length to multiply the
// fractions by.
double ScaleGeometry::span() const
{
    return std::max(1.0, scaleEnd() - left);
}

// The ruler: draws the background, holds the needle layer and turns the pointer into hover and
// clicks for the view.
class RankScaleView::Ruler final : public QWidget {
public:
    // Reads the view's layout, so the view must have built m_layout before it creates the ruler.
    // Mouse tracking makes moves arrive with no button held, which hover depends on.
    explicit Ruler(RankScaleView& view) : QWidget(&view), m_view(view)
    {
        setMouseTracking(true);
        setFixedHeight(rulerHeight());
        setAccessibleName(toQString(view.m_layout.summary));
    }

    // Worked out afresh from the current width, so painting and hit testing use the same geometry
    // after a resize.
    ScaleGeometry geometryNow() const { return ScaleGeometry{double(width())}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        drawRuler(painter, m_view.m_layout, geometryNow(), *this);
    }
    void mouseMoveEvent(QMouseEvent* event) override { m_view.pointAt(event->position()); }
    void leaveEvent(QEvent*) override { m_view.pointAt(std::nullopt); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        // The release must fall inside the ruler, so pressing and dragging out cancels the click.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_view.click();
    }
    // The field covers the ruler exactly, so both share one coordinate system. Qt holds back
    // resize events for a widget not yet shown, so m_field is set by the time this runs.
    void resizeEvent(QResizeEvent*) override { m_view.m_field->setGeometry(rect()); }

private:
    RankScaleView& m_view;
};

// `pointer`, `risen` and `shown` let a new view take over a hover and a reveal already under way.
// A `risen` of 1 or more means sweepIn has nothing left to do.
RankScaleView::RankScaleView(RankScaleModel model, Open open, OpenSegment openSegment,
                             std::optional<std::int64_t> pointer, double risen, double shown,
                             QWidget* parent)
    : QWidget(parent), m_model(std::move(model)), m_layout(m_model), m_open(std::move(open)),
      m_openSegment(std::move(openSegment)), m_pointer(pointer), m_risen(risen), m_shown(shown)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_ruler = new Ruler(*this);
    m_field = new NeedleField(m_ruler);
    // The scale and its ids go in first, because the next line reads the ids back from the field
    // to order the values.
    m_field->setScale(m_layout, NeedleField::idsOf(m_layout));
    m_field->setValues(NeedleField::vector(m_layout, m_field->ids()));
    m_field->setProgress(m_risen);
    m_field->setLayerOpacity(m_shown);
    m_field->setHovered(m_pointer);
    column->addWidget(m_ruler);
    auto* hairline = new ScaleRule(this);
    hairline->setFixedHeight(1);
    column->addWidget(hairline);
    m_grid = new QWidget(this);
    m_gridLayout = new QGridLayout(m_grid);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);
    m_gridLayout->setSpacing(0);
    column->addWidget(m_grid);
    column->addStretch();
    // Comes last, as it needs the ruler's width and the grid layout to exist.
    buildSegments();
}

void RankScaleView::setModel(RankScaleModel model)
{
    m_model = std::move(model);
    m_layout = ScaleLayout(m_model);
    m_ruler->setAccessibleName(toQString(m_layout.summary));
    const auto ids = NeedleField::idsOf(m_layout);
    const auto target = NeedleField::vector(m_layout, ids);
    // A glide still running would keep writing values meant for the old target. Stopping it leaves
    // the field where it stands, and the new glide starts from there.
    if (m_glide) m_glide->stop();
    // Values are matched by position in the id list. With a different list the same entry would
    // belong to another keyword, so the needles jump to their places instead of gliding.
    if (ids != m_field->ids() || Motion::reduceMotion()) {
        m_field->setScale(m_layout, ids);
        m_field->setValues(target);
    } else {
        const NeedleVector from = m_field->values();
        m_field->setScale(m_layout, ids);
        m_glide = Motion::animate(
            *this, {m_field}, 0, Motion::springMilliseconds(),
            [this, from, target](double progress) {
                // Each entry moves by its own share of the way: from 0.2 to 0.6 at progress 0.5
                // gives 0.2 + 0.4 * 0.5 = 0.4.
                NeedleVector step = target - from;
                step.scale(progress);
                m_field->setValues(from + step);
            },
            Motion::springCurve());
    }
    // A hovered keyword that has left the scale is dropped, or a click would open an id that the
    // layout no longer holds.
    if (m_pointer && std::find(ids.begin(), ids.end(), *m_pointer) == ids.end()) {
        m_pointer.reset();
        m_field->setHovered(std::nullopt);
    }
    // Taken from the label texts, so a count caught in mid-roll continues from the figure on
    // screen. This must come before buildSegments, which clears both lists.
    std::map<RankSegment, std::int64_t> before;
    for (std::size_t i = 0; i < m_counts.size(); ++i)
        before[RankSegment(m_buttons[i]->property(kSegmentProperty).toInt())] =
            m_counts[i]->text().toLongLong();
    buildSegments(before);
    m_ruler->update();
}

QWidget& RankScaleView::ruler() const
{
    return *m_ruler;
}

namespace {

QFont scaleCaptionFont()
{
    return trackedEngraved(9, 0.9);
}

QString scaleCaptionText()
{
    return upperInLanguage(toQString(Strings::OverviewScale::logarithmic()));
}

// The rank numbers stand centred this far under the baseline.
constexpr double kTickLabelCentre = 20;

} // namespace

QRectF RankScaleView::scaleCaptionRect(const ScaleGeometry& geometry)
{
    const QFontMetricsF numbers(Typeface::numeral(12));
    const QFontMetricsF caption(scaleCaptionFont());
    // The rank numbers are centred at kTickLabelCentre, so half their height reaches their lower
    // edge, and 2 more is the gap above the caption.
    const double top = geometry.baseline + kTickLabelCentre + numbers.height() / 2 + 2;
    const double width = caption.horizontalAdvance(scaleCaptionText());
    return {geometry.scaleEnd() - width, top, width, caption.height()};
}

// The caption's lower edge depends on the baseline and the fonts, not on the width, so a default
// geometry will do. Rounding up keeps a fraction of a point from being cut off.
int RankScaleView::rulerHeight()
{
    return int(std::ceil(scaleCaptionRect(ScaleGeometry{}).bottom() + kCaptionClearance));
}

// Two columns below kOneRowWidth, otherwise one row for all segments. The floor of 1 matters with
// no segments, since buildSegments divides by the column count.
int RankScaleView::columnsFor(double width, std::size_t segments)
{
    return width < kOneRowWidth ? 2 : int(std::max<std::size_t>(segments, 1));
}

std::vector<QString> RankScaleView::countTexts() const
{
    std::vector<QString> texts;
    for (const QLabel* count : m_counts)
        texts.push_back(count->text());
    return texts;
}

// Rebuilds the whole grid from m_layout. `before` holds the figures last shown by segment; a
// segment missing from it gets its new count without a roll. m_buttons and m_counts are filled in
// step, so one index means the same segment in both.
void RankScaleView::buildSegments(const std::map<RankSegment, std::int64_t>& before)
{
    discardAll(*m_gridLayout);
    m_buttons.clear();
    m_counts.clear();
    // QGridLayout keeps the stretch of columns that have lost their cells. Going from four columns
    // to two, the empty ones would still claim width.
    for (int c = 0; c < m_gridLayout->columnCount(); ++c)
        m_gridLayout->setColumnStretch(c, 0);
    // A ruler without a width yet is taken as 900 wide; resizeEvent rebuilds the grid if the real
    // width calls for another column count.
    m_columns = columnsFor(m_ruler->width() > 0 ? m_ruler->width() : 900, m_layout.segments.size());
    for (std::size_t i = 0; i < m_layout.segments.size(); ++i) {
        const auto& segment = m_layout.segments[i];
        auto* button = new SegmentButton;
        QLabel* count = nullptr;
        button->setLabel(segmentLabel(segment, count));
        button->setProperty(kSegmentProperty, int(segment.segment));
        button->setToolTip(plainToolTip(toQString(segment.help)));
        button->setAccessibleName(toQString(segment.help));
        const RankSegment which = segment.segment;
        // The segment is captured by value, because `segment` refers into m_layout, which a later
        // setModel replaces.
        connect(button, &QAbstractButton::clicked, this, [this, which] {
            if (m_openSegment) m_openSegment(which);
        });
        const int index = int(i);
        auto* cell = new SegmentCell(button, index % m_columns != 0, m_grid);
        // Fills row by row: with two columns, index 3 lands in row 1, column 1, and gets a
        // separator because 3 % 2 is not 0.
        m_gridLayout->addWidget(cell, index / m_columns, index % m_columns);
        m_buttons.push_back(button);
        m_counts.push_back(count);
        const auto old = before.find(segment.segment);
        if (old != before.end() && old->second != segment.count && !Motion::reduceMotion()) {
            // The count rolls from the old figure with the scale's spring.
            const std::int64_t from = old->second;
            const std::int64_t to = segment.count;
            Motion::animate(
                *count, 0, Motion::springMilliseconds(),
                [count, from, to](double progress) {
                    // Rounded to whole counts on the way: from 120 to 100 at progress 0.25 shows
                    // 120 - 5 = 115, and progress 1 lands on the new count.
                    count->setText(
                        QString::number(from + std::llround(double(to - from) * progress)));
                },
                Motion::springCurve());
        }
    }
    for (int c = 0; c < m_columns; ++c)
        m_gridLayout->setColumnStretch(c, 1);
}

void RankScaleView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // Rebuilds just when the width crosses into another column count. No old figures are passed,
    // so the counts appear without rolling.
    if (columnsFor(width(), m_layout.segments.size()) != m_columns) buildSegments();
}

void RankScaleView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    sweepIn();
}

void RankScaleView::sweepIn()
{
    // A finished reveal does not replay when the view is shown again; an unfinished one goes on
    // from m_risen.
    if (m_risen >= 1) return;
    if (Motion::revealsAtOnce(*this)) {
        setRisen(1);
        setShown(1);
        return;
    }
    // With reduced motion the needles stand at full height at once and the layer fades in instead.
    // From an opacity of 0.4, half the fade gives 0.4 + 0.6 * 0.5 = 0.7.
    if (Motion::reduceMotion()) {
        setRisen(1);
        const double from = m_shown;
        Motion::animate(
            *this, 0, kFadeInMilliseconds,
            [this, from](double progress) { setShown(from + (1 - from) * progress); },
            Motion::easeOut());
        return;
    }
    setShown(1);
    const double from = m_risen;
    const auto count = m_model.needles.size();
    // Progress runs evenly with time, as NeedleField::growth turns it into each needle's own
    // growth. The length depends on the number of needles, converted from seconds to whole
    // milliseconds.
    Motion::animate(
        *this, 0, int(std::lround(NeedleField::revealSeconds(count) * 1000)),
        [this, from](double progress) { setRisen(from + (1 - from) * progress); },
        QEasingCurve(QEasingCurve::Linear));
}

// Keeps the view's copy and the field in step; sweepIn reads the copy to decide whether, and from
// where, to go on.
void RankScaleView::setRisen(double risen)
{
    m_risen = risen;
    m_field->setProgress(risen);
}

void RankScaleView::setShown(double shown)
{
    m_shown = shown;
    m_field->setLayerOpacity(shown);
}

RankScaleView::Hover RankScaleView::hoverAt(const ScaleLayout& layout,
                                            const ScaleGeometry& geometry, QPointF point)
{
    const double x = point.x();
    const double y = point.y();
    // The block is tested first, so inside its zone it wins over a needle whose reach extends
    // there. With nothing unranked the zone does not react as a block.
    if (layout.unrankedCount > 0 && x >= geometry.zoneStart() && y >= geometry.bandTop &&
        y <= geometry.baseline)
        return {std::nullopt, true};
    if (y >= geometry.baseline + kBelowBaseline) return {};
    const double span = std::max(1.0, geometry.span());
    std::optional<std::int64_t> nearest;
    double best = std::numeric_limits<double>::infinity();
    for (const auto& needle : layout.needles) {
        // Measured in points on the ruler, so a pointer exactly at the reach still finds it.
        const double dx = std::abs(geometry.left + needle.x * span - x);
        if (dx > kNeedleReach) continue;
        // The needle's head is taken to be 38 + 12 * level above the baseline. At level 2 that is
        // 62, so a pointer 50 above the baseline and 5 to the side is hypot(5, 12) = 13 away. This
        // picks the nearest head where needles crowd together.
        const double dy = 38 + 12 * needle.level - (geometry.baseline - y);
        const double distance = std::hypot(dx, dy);
        // Strictly nearer only: the earlier needle wins a tie.
        if (distance < best) {
            best = distance;
            nearest = needle.id;
        }
    }
    return {nearest, false};
}

// No point means the pointer has left, and the empty hover clears both needle and block. The field
// is told just about what changed, and the hand cursor shows for the same two states that click
// can act on.
void RankScaleView::pointAt(std::optional<QPointF> point)
{
    const Hover hover = point ? hoverAt(m_layout, m_ruler->geometryNow(), *point) : Hover{};
    if (hover.pointer != m_pointer) {
        m_pointer = hover.pointer;
        m_field->setHovered(m_pointer);
    }
    if (hover.onBlock != m_onBlock) {
        m_onBlock = hover.onBlock;
        m_field->setOnBlock(m_onBlock);
    }
    PointingHand::apply(*m_ruler, m_pointer.has_value() || m_onBlock);
}

// Takes no position of its own: it acts on the hover that pointAt stored last. Either callback may
// be empty, and then nothing happens.
void RankScaleView::click()
{
    if (m_pointer) {
        if (m_open) m_open(*m_pointer);
    } else if (m_onBlock && m_openSegment) {
        m_openSegment(RankSegment::notRanked);
    }
}

// Works from its arguments alone; `colours` is the widget the palette is resolved against. Later
// steps paint over earlier ones, so the order is wash, ticks, baseline, labels, then the block.
void RankScaleView::drawRuler(QPainter& painter, const ScaleLayout& layout,
                              const ScaleGeometry& geometry, const QWidget& colours)
{
    const double L = geometry.left;
    const double T = geometry.bandTop;
    const double B = geometry.baseline;
    const double span = geometry.span();
    const double end = geometry.scaleEnd();

    painter.fillRect(QRectF(L, T, layout.band * span, B - T),
                     resolve(Palette::signalWash, colours));

    const QFont caption = scaleCaptionFont();
    painter.setFont(caption);
    painter.setPen(resolve(Palette::signal, colours));
    const QFontMetricsF captionMetrics(caption);
    // Drawing at a point places the text's baseline there, so the ascent is added to put the top
    // of the letters 8 below the band's top.
    painter.drawText(QPointF(L + 8, T + 8 + captionMetrics.ascent()),
                     upperInLanguage(toQString(Strings::OverviewScale::topTenEngraved())));

    // Ticks with a label go into one path and the rest into another, so each kind is stroked once
    // with its own pen.
    QPainterPath majors;
    QPainterPath minors;
    for (const auto& tick : layout.ticks) {
        const double x = L + tick.x * span;
        QPainterPath& path = tick.label ? majors : minors;
        path.moveTo(x, B);
        path.lineTo(x, B + (tick.label ? 8 : 5));
    }
    painter.strokePath(minors, QPen(resolve(Palette::graphite, colours), 0.8));
    painter.strokePath(majors, QPen(resolve(Palette::ink, colours), 1));
    painter.setPen(QPen(resolve(Palette::ink, colours), 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(L, B), QPointF(end, B));

    painter.setFont(Typeface::numeral(12));
    painter.setPen(resolve(Palette::ink, colours));
    for (const auto& tick : layout.ticks) {
        if (!tick.label) continue;
        const double x = L + tick.x * span;
        // The 80 by 40 box serves to centre the number on the tick: at x = 100 it runs from 60 to
        // 140.
        painter.drawText(QRectF(x - 40, B + kTickLabelCentre - 20, 80, 40), Qt::AlignCenter,
                         toQString(*tick.label));
    }

    painter.setFont(caption);
    painter.setPen(resolve(Palette::graphite, colours));
    const QRectF captionRect = scaleCaptionRect(geometry);
    // The wide box ends at the scale's end, so right alignment puts the caption on the same right
    // edge as scaleCaptionRect.
    painter.drawText(QRectF(end - 600, captionRect.top(), 600, captionRect.height()),
                     Qt::AlignRight | Qt::AlignVCenter, scaleCaptionText());

    const QRectF zone = unrankedZone(geometry);
    if (layout.unrankedCount < 1) {
        QPen dashed(resolve(Palette::rule, colours), 1, Qt::CustomDashLine, Qt::FlatCap,
                    Qt::MiterJoin);
        dashed.setDashPattern({3, 3});
        dashed.setMiterLimit(10);
        QPainterPath outline;
        // Moving the outline in by half its pen width keeps the whole stroke inside the zone.
        outline.addRoundedRect(zone.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
        painter.strokePath(outline, dashed);
    } else {
        // The clip holds the hatching to the zone and is undone at once, or it would also cut the
        // baseline drawn along the zone's lower edge.
        painter.save();
        painter.setClipRect(zone);
        painter.strokePath(hatchPath(zone, 7), QPen(resolve(Palette::hatch, colours), 1.2));
        painter.restore();
    }
    painter.setPen(QPen(resolve(Palette::ink, colours), 1.2, Qt::SolidLine, Qt::FlatCap));
    painter.drawLine(QPointF(zone.left(), B), QPointF(geometry.width, B));
    drawBlockTexts(painter, layout, zone, colours);
}

} // namespace tallisk
