/*
 * Shows one reading as a widget. The constructor takes the look from StatusFigure once and keeps
 * it, adding a child for the arrow or the hatching where the kind asks for one. After that only
 * the size matters: each resize centres the children again and decides between the corrected term
 * and its arrow, and paintEvent draws the text when the arrow is not standing in for it.
 */
#include "Instruments/StatusValue.h"

#include "Figures/Hatching.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/StatusFigure.h"
#include "Strings/Status.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

StatusValue::StatusValue(std::optional<ObservationStatus> status, std::int64_t cap, double size,
                         bool stale, QWidget* parent)
    : QWidget(parent), m_status(std::move(status))
{
    const StatusFigure figure = StatusFigure::of(m_status, size, stale);
    m_text = figure.text;
    m_font = figure.font;
    m_tone = figure.tone;
    m_opacity = figure.opacity;
    if (figure.kind == StatusFigure::Kind::corrected) {
        m_arrow = new PhIcon(Ph::arrowUUpRight, StatusFigure::kArrowSize, PhWeight::bold, this);
        m_arrow->setTone(Palette::amberInk);
    }
    if (figure.kind == StatusFigure::Kind::hatched) {
        m_hatch = new HatchBlock(this);
        m_hatch->setFixedSize(kHatchSize);
    }
    QString tip = toQString(Strings::Status::explanation(m_status, cap));
    // The note on yesterday's reading joins the tooltip for any status, although only a measured
    // rank is dimmed.
    if (stale) tip += toQString(Strings::Status::yesterdayToday());
    setToolTip(plainToolTip(tip));
    placeChildren();
}

bool StatusValue::showsArrow() const
{
    // Asks for the arrow's own hidden flag rather than its visibility on screen, so the answer
    // also holds before the window is shown.
    return m_arrow && !m_arrow->isHidden();
}

bool StatusValue::showsHatching() const
{
    return m_hatch != nullptr;
}

// Rounds up, so that a text 30.2 wide gets 31. Rounded down to 30, a corrected term would not fit
// its own preferred width and would give way to the arrow.
QSize StatusValue::sizeHint() const
{
    if (m_hatch) return kHatchSize;
    const QFontMetricsF metrics(m_font);
    return QSize(int(std::ceil(metrics.horizontalAdvance(m_text))),
                 int(std::ceil(metrics.height())));
}

QSize StatusValue::minimumSizeHint() const
{
    // A corrected term may give way to its arrow.
    if (m_arrow) return QSize(int(StatusFigure::kArrowSize), int(StatusFigure::kArrowSize));
    return sizeHint();
}

void StatusValue::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

// Runs from the constructor as well as on each resize, so the arrow's state is settled before the
// first paint. A hatched block keeps its fixed size and is only moved to the centre.
void StatusValue::placeChildren()
{
    const QRect area = rect();
    if (m_hatch) {
        QRect frame(QPoint(), kHatchSize);
        frame.moveCenter(area.center());
        m_hatch->setGeometry(frame);
    }
    if (m_arrow) {
        // The term whole, or the arrow: a corrected term is never cut.
        const bool fits = QFontMetricsF(m_font).horizontalAdvance(m_text) <= width();
        m_arrow->setVisible(!fits);
        QRect frame(0, 0, int(StatusFigure::kArrowSize), int(StatusFigure::kArrowSize));
        frame.moveCenter(area.center());
        m_arrow->setGeometry(frame);
    }
}

void StatusValue::paintEvent(QPaintEvent*)
{
    // Text and arrow share the centre of the widget, so only one of them may show. A hatched
    // reading has no text and is left to its child.
    if (m_text.isEmpty() || showsArrow()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    painter.setFont(m_font);
    painter.setPen(resolve(m_tone, *this));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace tallisk
