#include "Instruments/StatusValue.h"

#include "Figures/Hatching.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/StatusText.h"
#include "Strings/Status.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace tallisk {

namespace {

constexpr double kSmallTextSize = 12;
constexpr double kCorrectedSize = 12.5;
constexpr double kArrowSize = 14;
// From this size a doubtful figure is large enough for plain amber.
constexpr double kLargeSuspect = 18;

Tone rankTone(std::int64_t rank)
{
    if (rank <= 10) return Palette::signal;
    if (rank <= 50) return Palette::ink;
    return Palette::graphite;
}

} // namespace

StatusValue::StatusValue(std::optional<ObservationStatus> status, std::int64_t cap, double size,
                         bool stale, QWidget* parent)
    : QWidget(parent), m_status(std::move(status))
{
    m_text = toQString(StatusText::shortText(m_status));
    m_font = Typeface::system(kSmallTextSize);
    using Case = ObservationStatus::Case;
    if (!m_status) {
        m_tone = Palette::graphite;
    } else {
        switch (m_status->statusCase()) {
        case Case::measured:
            m_font = Typeface::numeral(size);
            m_tone = rankTone(m_status->as<ObservationStatus::Measured>()->rank);
            if (stale) m_opacity = kStaleOpacity;
            break;
        case Case::notRanked:
            break;
        case Case::corrected:
            m_font = Typeface::system(kCorrectedSize, QFont::Medium);
            m_tone = Palette::amberInk;
            m_arrow = new PhIcon(Ph::arrowUUpRight, kArrowSize, PhWeight::bold, this);
            m_arrow->setTone(Palette::amberInk);
            break;
        case Case::suspect:
            m_font = Typeface::numeral(size);
            m_tone = size >= kLargeSuspect ? Palette::amber : Palette::amberInk;
            break;
        case Case::failed:
        case Case::skipped:
            m_hatch = new HatchBlock(this);
            m_hatch->setFixedSize(kHatchSize);
            break;
        }
    }
    QString tip = toQString(Strings::Status::explanation(m_status, cap));
    if (stale) tip += toQString(Strings::Status::yesterdayToday());
    setToolTip(plainToolTip(tip));
    placeChildren();
}

bool StatusValue::showsArrow() const
{
    return m_arrow && !m_arrow->isHidden();
}

bool StatusValue::showsHatching() const
{
    return m_hatch != nullptr;
}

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
    if (m_arrow) return QSize(int(kArrowSize), int(kArrowSize));
    return sizeHint();
}

void StatusValue::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    placeChildren();
}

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
        QRect frame(0, 0, int(kArrowSize), int(kArrowSize));
        frame.moveCenter(area.center());
        m_arrow->setGeometry(frame);
    }
}

void StatusValue::paintEvent(QPaintEvent*)
{
    if (m_text.isEmpty() || showsArrow()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setOpacity(m_opacity);
    painter.setFont(m_font);
    painter.setPen(resolve(m_tone, *this));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, m_text);
}

} // namespace tallisk
