/*
 * Derives a chip's look and behaviour from one Values record. setChosen and setWorking edit a copy
 * and hand it to setValues, which ignores an equal record, starts the chosen ease and has apply
 * bring the button's properties, spinner and size into line. paintEvent reads the same record and
 * blends colours by chosenLevel and hoverLevel. sizeHint and paintEvent both take the leading slot
 * from glyphSide, so measured and drawn widths agree.
 */
#include "Controls/ChoiceChip.h"

#include "Motion/EasedSwitch.h"
#include "Motion/Motion.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/Spinner.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kSpinnerSide = 9;
constexpr double kGlyphSide = 13;
constexpr double kCheckSide = 11;

QFont detailFont()
{
    return Typeface::system(10.5, QFont::Medium);
}

QColor mixed(const QColor& from, const QColor& to, double level)
{
    const auto mix = [level](float a, float b) { return a + (b - a) * static_cast<float>(level); };
    return QColor::fromRgbF(mix(from.redF(), to.redF()), mix(from.greenF(), to.greenF()),
                            mix(from.blueF(), to.blueF()), mix(from.alphaF(), to.alphaF()));
}

QColor withAlpha(QColor colour, double alpha)
{
    colour.setAlphaF(static_cast<float>(alpha));
    return colour;
}

} // namespace

ChoiceChip::ChoiceChip(Values values, QWidget* parent)
    : ButtonBase(parent), m_values(std::move(values)),
      m_chosen(new EasedSwitch(*this, kChangeMilliseconds, Motion::easing(), [this] { update(); })),
      m_spinner(new Spinner(kSpinnerSide, this))
{
    // Without this, the setChecked call in apply would have no effect.
    setCheckable(true);
    // A chip made chosen shows so from the start; only later changes ease.
    m_chosen->jump(m_values.chosen);
    // Needs the spinner and the switch to exist already, which the initialiser list ensures.
    apply(Values{});
}

ChoiceChip::~ChoiceChip() = default;

void ChoiceChip::setValues(Values values)
{
    if (values == m_values) return;
    // The old record is kept so that apply can tell whether the size may have changed.
    const Values previous = std::exchange(m_values, std::move(values));
    m_chosen->set(m_values.chosen);
    apply(previous);
}

void ChoiceChip::setChosen(bool chosen)
{
    Values values = m_values;
    values.chosen = chosen;
    setValues(std::move(values));
}

void ChoiceChip::setWorking(bool working)
{
    Values values = m_values;
    values.working = working;
    setValues(std::move(values));
}

void ChoiceChip::apply(const Values& previous)
{
    setText(shownTitle());
    setChecked(m_values.chosen);
    setToolTip(plainToolTip(m_values.help.value_or(m_values.title)));
    setAccessibleName(shownTitle());
    // A chosen chip stays enabled even when it may not be turned on, and a working one does too,
    // which keeps it from being drawn faded.
    setEnabled(m_values.enabled || m_values.chosen || m_values.working);
    setAttribute(Qt::WA_TransparentForMouseEvents, m_values.working);
    // Called explicitly because points() also depends on working: a chip that starts working stays
    // enabled, so no enabled change would trigger it.
    refreshPointing();
    m_spinner->setVisible(m_values.working);
    recolourSpinner();
    placeSpinner();
    // These are the fields sizeHint depends on. Chosen counts because it alters the font weight
    // and may add the check mark; help and enabled leave the width alone.
    if (previous.title != m_values.title || previous.chosenTitle != m_values.chosenTitle ||
        previous.chosen != m_values.chosen || previous.detail != m_values.detail ||
        previous.glyph != m_values.glyph || previous.working != m_values.working)
        updateGeometry();
    update();
}

QString ChoiceChip::shownTitle() const
{
    if (m_values.chosen && m_values.chosenTitle) return *m_values.chosenTitle;
    return m_values.title;
}

QFont ChoiceChip::titleFont() const
{
    return Typeface::system(12, m_values.chosen ? QFont::DemiBold : QFont::Medium);
}

double ChoiceChip::chosenLevel() const
{
    return m_chosen->level();
}

bool ChoiceChip::showsSpinner() const
{
    return m_values.working;
}

bool ChoiceChip::points() const
{
    return m_values.enabled && !m_values.working;
}

double ChoiceChip::glyphSide() const
{
    // The spinner takes precedence over a glyph, and a glyph over the check mark. A chip with a
    // glyph thus narrows by 4 when it starts working, from 13 to 9, while a bare unchosen one
    // widens by 9 + 5 = 14.
    if (m_values.working) return kSpinnerSide;
    if (m_values.glyph) return kGlyphSide;
    if (m_values.chosen) return kCheckSide;
    return 0;
}

QSize ChoiceChip::sizeHint() const
{
    double width = 2 * kPadding + QFontMetricsF(titleFont()).horizontalAdvance(shownTitle());
    if (const double side = glyphSide(); side > 0) width += side + kSpacing;
    if (m_values.detail)
        width += kSpacing + QFontMetricsF(detailFont()).horizontalAdvance(*m_values.detail);
    // Rounded up so that no fraction of the text is cut off. A chosen chip with a title 40.3 wide
    // and a check mark needs 22 + 40.3 + 16 = 78.3 and asks for 79.
    return {static_cast<int>(std::ceil(width)), kHeight};
}

bool ChoiceChip::hitButton(const QPoint& pos) const
{
    if (m_values.working) return false;
    QPainterPath capsule;
    const double radius = height() / 2.0;
    capsule.addRoundedRect(QRectF(rect()), radius, radius);
    // Clicks in the corners outside the rounded ends do not count, although they lie within the
    // widget's rectangle.
    return capsule.contains(QPointF(pos));
}

void ChoiceChip::resizeEvent(QResizeEvent* event)
{
    ButtonBase::resizeEvent(event);
    placeSpinner();
}

void ChoiceChip::recolourSpinner()
{
    // Follows the chosen flag and not the eased level, so the spinner switches colour at once
    // while the text blends over.
    const QColor colour = resolve(m_values.chosen ? Palette::paper : Palette::ink, *this);
    if (m_spinner->palette().color(QPalette::WindowText) != colour)
        setForeground(*m_spinner, colour);
}

void ChoiceChip::changeEvent(QEvent* event)
{
    ButtonBase::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) recolourSpinner();
}

void ChoiceChip::placeSpinner()
{
    const QSize size = m_spinner->sizeHint();
    // Starts at the same x as the glyph slot in paintEvent. The vertical centring uses the current
    // height, so each resize has to place it again.
    m_spinner->setGeometry(
        QRect(QPoint(static_cast<int>(kPadding), (height() - size.height()) / 2), size));
}

void ChoiceChip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled()) painter.setOpacity(kDisabledOpacity);

    const double level = chosenLevel();
    const QRectF frame(rect());
    const double radius = frame.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(frame, radius, radius);
    const QColor ink = resolve(Palette::ink, *this);
    const QColor paper = resolve(Palette::paper, *this);
    painter.fillPath(capsule, mixed(resolve(Palette::surface, *this), ink, level));

    // ButtonBase may still report a hover for a chip that is working or may not be turned on, so
    // it is masked here.
    const bool hoverShows = m_values.enabled && !m_values.working;
    const QColor restBorder =
        mixed(resolve(Palette::rule, *this), withAlpha(ink, kHoverBorderOpacity),
              hoverShows ? hoverLevel() : 0);
    QPainterPath edge;
    // Inset by half of the 1 wide stroke, so the border stays inside the widget.
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    // Two blends in a row: hover darkens the resting border, then the chosen level carries it to
    // ink, so at level 1 the hover no longer shows.
    painter.strokePath(edge, QPen(mixed(restBorder, ink, level), 1));

    const QColor text = mixed(ink, paper, level);
    double x = kPadding;
    const double side = glyphSide();
    if (side > 0) {
        // While working, the slot stays unpainted for the spinner child, but x still moves past
        // it.
        if (!m_values.working) {
            const Ph glyph = m_values.glyph.value_or(Ph::check);
            const PhWeight weight =
                m_values.glyph && !m_values.chosen ? PhWeight::regular : PhWeight::bold;
            painter.setPen(text);
            Glyphs::draw(painter, glyph, QPointF(x, (frame.height() - side) / 2), side, weight);
        }
        x += side + kSpacing;
    }
    const QFont font = titleFont();
    const QFontMetricsF metrics(font);
    const double titleWidth = metrics.horizontalAdvance(shownTitle());
    painter.setFont(font);
    painter.setPen(text);
    // Centres the span from ascent to descent: with height 26, ascent 11 and descent 3 the
    // baseline is 17, leaving 6 above and below. The detail reuses it so that both texts stand on
    // one line despite their different sizes.
    const double baseline = (frame.height() + metrics.ascent() - metrics.descent()) / 2;
    painter.drawText(QPointF(x, baseline), shownTitle());
    if (m_values.detail) {
        x += titleWidth + kSpacing;
        const QColor detail =
            mixed(resolve(Palette::graphite, *this), withAlpha(paper, kChosenDetailOpacity), level);
        painter.setFont(detailFont());
        painter.setPen(detail);
        painter.drawText(QPointF(x, baseline), *m_values.detail);
    }
}

} // namespace tallisk
