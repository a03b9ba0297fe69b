/*
 * Shows a row of store buttons over a pill that marks the bound store. A click changes nothing
 * here: it only calls the callback, and the selection moves when the owner answers with setStore.
 * New stores go through rebuild, which replaces the buttons, and then place, which decides between
 * names and glyphs alone and sets the geometry. Both paths end in movePill, which reads the target
 * from the buttons' geometry and therefore must run after they are placed.
 */
#include "Switches/StoreSwitch.h"

#include "Motion/Motion.h"
#include "Switches/SwitchPill.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

QFont storeSwitchFont(bool selected)
{
    return Typeface::system(13, selected ? QFont::DemiBold : QFont::Normal);
}

QEasingCurve storeSlideCurve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.77, 0), QPointF(0.175, 1), QPointF(1, 1));
    return curve;
}

// A segment's width: its glyph, and its title when names show (measured in the semibold face, so
// that choosing a segment never changes the row's widths).
double storeSegmentWidth(const StoreChoice& choice, bool names)
{
    // Without names the title plays no part, so all segments are equally wide.
    if (!names) return StoreSwitch::kGlyphSize + 2 * StoreSwitch::kGlyphOnlyPadding;
    const QFontMetricsF metrics(storeSwitchFont(true));
    return StoreSwitch::kGlyphSize + StoreSwitch::kSpacing +
           std::ceil(metrics.horizontalAdvance(toQString(choice.title))) +
           2 * StoreSwitch::kNamedPadding;
}

} // namespace

// One store: its glyph and, when names show, its title; ink when chosen, graphite when it can be
// chosen, the hatch grey when the product is not tracked there. Dims to 70 % while pressed.
class StoreSwitch::Segment final : public QAbstractButton {
public:
    Segment(StoreChoice choice, QWidget* parent)
        : QAbstractButton(parent), m_choice(std::move(choice))
    {
        setCheckable(true);
        // A disabled button emits no click, so the callback is not called for a store that is not
        // tracked.
        setEnabled(m_choice.available);
        setToolTip(plainToolTip(toQString(m_choice.help)));
        setAccessibleName(toQString(m_choice.accessibilityLabel));
        PointingHand::followEnabled(*this);
    }

    const StoreChoice& choice() const { return m_choice; }
    void setNames(bool names)
    {
        m_names = names;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(isDown() ? PlainHandButton::kPressedOpacity : 1);
        const bool selected = isChecked();
        // Selection is tested first: the bound store is drawn in ink even when it is unavailable.
        const Tone tone = selected             ? Palette::ink
                          : m_choice.available ? Palette::graphite
                                               : Palette::hatch;
        painter.setPen(resolve(tone, *this));
        const QFont font = storeSwitchFont(selected);
        const QString title = toQString(m_choice.title);
        // Measured in the face being drawn. The normal face is usually narrower than the semibold
        // one the segment was sized for, and centring shares out the difference.
        const double titleWidth = m_names ? QFontMetricsF(font).horizontalAdvance(title) : 0;
        const double content = kGlyphSize + (m_names ? kSpacing + titleWidth : 0);
        double x = (width() - content) / 2;
        Glyphs::draw(painter, m_choice.glyph, QPointF(x, (height() - kGlyphSize) / 2), kGlyphSize,
                     selected ? PhWeight::bold : PhWeight::regular);
        if (!m_names) return;
        x += kGlyphSize + kSpacing;
        painter.setFont(font);
        // The extra point leaves room for rounding in the measured width.
        painter.drawText(QRectF(x, 0, titleWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter,
                         title);
    }

    // A click only chooses: the owner checks the segment of the bound store.
    void nextCheckState() override {}

    // Limits presses to the capsule, so the corners of the button's rectangle do not react.
    bool hitButton(const QPoint& position) const override
    {
        QPainterPath capsule;
        const QRectF frame(rect());
        capsule.addRoundedRect(frame, frame.height() / 2, frame.height() / 2);
        return capsule.contains(position);
    }

private:
    StoreChoice m_choice;
    bool m_names = true;
};

// The animation is fully set up before rebuild, which already uses it through movePill.
StoreSwitch::StoreSwitch(std::vector<Store> stores, Store store, QWidget* parent)
    : QWidget(parent), m_stores(std::move(stores)), m_store(store),
      m_slide(new QVariantAnimation(this))
{
    m_slide->setDuration(kSlideMilliseconds);
    m_slide->setEasingCurve(storeSlideCurve());
    connect(m_slide, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_pill = value.toRectF();
        update();
    });
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    rebuild();
}

void StoreSwitch::setStores(std::vector<Store> stores)
{
    // The comparison includes order, so the same stores in another order rebuild the row, although
    // it comes out looking the same.
    if (stores == m_stores) return;
    m_stores = std::move(stores);
    rebuild();
}

void StoreSwitch::setStore(Store store)
{
    if (store == m_store) return;
    // Must be stored before movePill, which looks up the target by m_store.
    m_store = store;
    for (Segment* segment : m_segments)
        segment->setChecked(segment->choice().store == store);
    movePill(true);
}

void StoreSwitch::setOnChoose(std::function<void(Store)> onChoose)
{
    m_onChoose = std::move(onChoose);
}

// Null when the row has no segment for the store, as for an iPad or Mac that is not tracked. The
// pointer holds only until setStores rebuilds the row.
QAbstractButton* StoreSwitch::segment(Store store) const
{
    for (Segment* segment : m_segments)
        if (segment->choice().store == store) return segment;
    return nullptr;
}

void StoreSwitch::rebuild()
{
    // A segment's own click may lead here.
    for (Segment* segment : m_segments)
        discard(segment);
    // Emptied at once, so that lookups and layout from here on meet only the new segments.
    m_segments.clear();
    m_choices = StoreChoices::storeSwitch(m_stores);
    for (const StoreChoice& choice : m_choices) {
        auto* segment = new Segment(choice, this);
        segment->setChecked(choice.store == m_store);
        // Copied for the click handler, which outlives the loop's reference into m_choices.
        const Store store = choice.store;
        connect(segment, &QAbstractButton::clicked, this, [this, store] {
            if (m_onChoose) m_onChoose(store);
        });
        // A child added to a parent that is already visible stays hidden until it is shown
        // explicitly.
        segment->show();
        m_segments.push_back(segment);
    }
    // The size hints depend on m_choices, so the surrounding layout has to ask for them again.
    updateGeometry();
    // Called directly because a new set of stores need not change the widget's size, and then no
    // resize event would place the segments.
    place();
}

double StoreSwitch::rowWidth(bool names) const
{
    double width = 2 * kPadding;
    for (const StoreChoice& choice : m_choices)
        width += storeSegmentWidth(choice, names);
    return width;
}

QSize StoreSwitch::sizeHint() const
{
    // Rounded up, so that a widget given exactly this width passes the test in place and shows
    // names.
    return {static_cast<int>(std::ceil(rowWidth(true))),
            static_cast<int>(kSegmentHeight + 2 * kPadding)};
}

// The width of the glyphs alone: a layout may squeeze the switch this far, and place then drops
// the names.
QSize StoreSwitch::minimumSizeHint() const
{
    return {static_cast<int>(std::ceil(rowWidth(false))),
            static_cast<int>(kSegmentHeight + 2 * kPadding)};
}

void StoreSwitch::resizeEvent(QResizeEvent*)
{
    place();
}

// Taken from the button's real geometry, whole points after rounding, so the pill matches the
// button exactly.
QRectF StoreSwitch::segmentRect(Store store) const
{
    for (Segment* segment : m_segments)
        if (segment->choice().store == store) return QRectF(segment->geometry());
    return {};
}

// The row with names when it fits the width, else the glyphs alone; the row is centred.
void StoreSwitch::place()
{
    // The half point absorbs small rounding differences that would otherwise hide names that fit.
    m_names = rowWidth(true) <= width() + 0.5;
    // In a widget narrower than the row, the row starts at the left padding and runs over on the
    // right instead of starting at a negative place.
    double x = std::max(0.0, (width() - rowWidth(m_names)) / 2) + kPadding;
    for (Segment* segment : m_segments) {
        const double segmentWidth = storeSegmentWidth(segment->choice(), m_names);
        segment->setNames(m_names);
        // Only the geometry is rounded; x keeps its fraction, so rounding does not add up along
        // the row. With x at 10.4 and a width of 50.3, this segment starts at 10 and the next at
        // 61, from 60.7.
        segment->setGeometry(
            static_cast<int>(std::round(x)), static_cast<int>((height() - kSegmentHeight) / 2),
            static_cast<int>(std::round(segmentWidth)), static_cast<int>(kSegmentHeight));
        x += segmentWidth;
    }
    // A change of layout shows the pill in place, without a slide.
    movePill(false);
}

void StoreSwitch::movePill(bool animated)
{
    const QRectF target = segmentRect(m_store);
    m_slide->stop();
    // An empty pill has no place to slide from, as on the first layout, and an empty target means
    // the bound store has no segment. In the second case the pill becomes empty and disappears.
    if (!animated || Motion::reduceMotion() || m_pill.isEmpty() || target.isEmpty()) {
        m_pill = target;
        update();
        return;
    }
    // The whole rectangle is animated, so the pill changes its width on the way between segments
    // of different sizes. A slide that was interrupted continues from its present rectangle.
    m_slide->setStartValue(m_pill);
    m_slide->setEndValue(target);
    m_slide->start();
}

void StoreSwitch::paintEvent(QPaintEvent*)
{
    // No pill is drawn while the bound store has no segment in the row.
    if (m_pill.isEmpty()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    paintSwitchPill(painter, *this, m_pill, 0.05, 0.1);
}

} // namespace tallisk
