/*
 * Turns a seal state and a line of text into a capsule with a mark at its left. The state picks
 * the colours through tints() and the kind of mark in the constructor; line() splits the text into
 * a bold lead and a regular rest, which sizeHint measures and paintEvent draws. The first show
 * event starts m_stamp moving from 0 to 1, and the mark for a complete state reads its scale and
 * opacity back from the seal as it paints.
 */
#include "Seals/SealView.h"

#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Seals/MeasuringRing.h"
#include "Strings/Today.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace tallisk {

namespace {

constexpr int kMarkSide = 18;
constexpr int kSpacing = 9;
constexpr int kLeading = 10;
constexpr int kTrailing = 14;
constexpr int kVertical = 7;
const QString kPartSeparator = QStringLiteral(" · ");
const QString kLineSeparator = QStringLiteral("  ·  ");

// The complete mark: the check glyph, drawn scaled and faded by the seal's stamp.
class StampedMark final : public QWidget {
public:
    // The seal is also the parent, so it outlives the mark and the reference stays valid while the
    // mark is in use.
    StampedMark(SealView& seal, Tone tint) : QWidget(&seal), m_seal(seal), m_tint(tint)
    {
        setFixedSize(kMarkSide, kMarkSide);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setOpacity(m_seal.markOpacity());
        // Moving the origin to the centre first makes the scaling grow from the middle; the glyph
        // is then placed at minus half its size, 17 / 2 = 8.5.
        painter.translate(QRectF(rect()).center());
        painter.scale(m_seal.markScale(), m_seal.markScale());
        painter.setPen(resolve(m_tint, *this));
        Glyphs::draw(painter, Ph::sealCheck, QPointF(-8.5, -8.5), 17, PhWeight::fill);
    }

private:
    SealView& m_seal;
    Tone m_tint;
};

QWidget* glyphMark(Ph glyph, double size, Tone tint, QWidget* parent)
{
    auto* icon = new PhIcon(glyph, size, PhWeight::fill, parent);
    icon->setTone(tint);
    // Glyphs of 16 and 17 share one 18-wide square, so the text starts at the same x for any
    // state.
    icon->setFixedSize(kMarkSide, kMarkSide);
    return icon;
}

} // namespace

SealView::Tints SealView::tints(const SealState& state)
{
    const Tints amber{Palette::amber, Palette::amberInk};
    return std::visit(
        [&](const auto& verdict) -> Tints {
            using T = std::decay_t<decltype(verdict)>;
            if constexpr (std::is_same_v<T, SealState::Complete>) {
                // Even a complete state turns amber once a day is missing: missingDays of 0 gives
                // signal, 1 gives amber.
                return verdict.missingDays < 1 ? Tints{Palette::signal, Palette::signal} : amber;
            } else if constexpr (std::is_same_v<T, SealState::Partial>) {
                // Still running is neutral graphite until something has failed; one failure is
                // enough for amber.
                return verdict.failed > 0 ? amber : Tints{Palette::graphite, Palette::graphite};
            } else if constexpr (std::is_same_v<T, SealState::Suspect>) {
                return amber;
            } else if constexpr (std::is_same_v<T, SealState::Interrupted>) {
                return Tints{Palette::loss, Palette::loss};
            } else {
                return Tints{Palette::graphite, Palette::graphite};
            }
        },
        state.value);
}

SealView::Line SealView::line(const QString& text)
{
    if (text.isEmpty()) return {};
    const QStringList parts = text.split(kPartSeparator);
    // "A · B · C" becomes lead "A" and rest "  ·  B  ·  C". The rest begins with its own
    // separator, so the two runs can be drawn end to end.
    Line made{parts.front(), {}};
    if (parts.size() > 1) made.rest = kLineSeparator + parts.mid(1).join(kLineSeparator);
    return made;
}

SealView::SealView(SealState state, const QString& text, QWidget* parent)
    : QWidget(parent), m_state(std::move(state)), m_line(line(text))
{
    // Reads m_state, since the state parameter has already been moved from.
    const Tone tint = tints(m_state).tint;
    std::visit(
        [&](const auto& verdict) {
            using T = std::decay_t<decltype(verdict)>;
            if constexpr (std::is_same_v<T, SealState::Complete>) {
                m_mark = new StampedMark(*this, tint);
            } else if constexpr (std::is_same_v<T, SealState::Partial>) {
                m_mark = new MeasuringRing(tint, this);
                m_mark->setFixedSize(kMarkSide, kMarkSide);
            } else if constexpr (std::is_same_v<T, SealState::Suspect>) {
                m_mark = glyphMark(Ph::warning, 16, tint, this);
            } else if constexpr (std::is_same_v<T, SealState::Interrupted>) {
                m_mark = glyphMark(Ph::pauseCircle, 17, tint, this);
            } else {
                m_mark = glyphMark(Ph::moonStars, 16, tint, this);
            }
        },
        m_state.value);
    // The mark is placed by hand, once. This needs m_line to be set already, because sizeHint
    // measures it, and relies on the seal keeping its hinted height.
    m_mark->move(kLeading, (sizeHint().height() - kMarkSide) / 2);
    setToolTip(plainToolTip(toQString(Strings::Today::sealHelp())));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

double SealView::markScale() const
{
    // Falls from 1.35 to 1 as the stamp advances; halfway it is 1.35 - 0.35 × 0.5 = 1.175.
    return kStampScale + (1 - kStampScale) * m_stamp;
}

double SealView::markOpacity() const
{
    return m_stamp;
}

QFont SealView::leadFont() const
{
    return Typeface::system(kTextSize, QFont::DemiBold);
}

QFont SealView::restFont() const
{
    return Typeface::system(kTextSize);
}

QSize SealView::sizeHint() const
{
    const QFontMetricsF lead(leadFont());
    const double text = lead.horizontalAdvance(m_line.lead) +
                        QFontMetricsF(restFont()).horizontalAdvance(m_line.rest);
    // The taller of mark and text decides, so the height is at least 18 + 2 × 7 = 32.
    const double height = std::max<double>(kMarkSide, lead.height()) + 2 * kVertical;
    return {static_cast<int>(std::ceil(kLeading + kMarkSide + kSpacing + text + kTrailing)),
            static_cast<int>(std::ceil(height))};
}

void SealView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const Tints colours = tints(m_state);
    const QColor tint = resolve(colours.tint, *this);
    const QRectF frame(rect());
    // Half the height as the radius makes the ends full semicircles.
    const double radius = frame.height() / 2;
    QPainterPath capsule;
    capsule.addRoundedRect(frame, radius, radius);
    QColor wash = tint;
    wash.setAlphaF(0.07f);
    painter.fillPath(capsule, wash);
    QPainterPath edge;
    edge.addRoundedRect(frame.adjusted(0.5, 0.5, -0.5, -0.5), radius - 0.5, radius - 0.5);
    QColor border = tint;
    border.setAlphaF(0.28f);
    painter.strokePath(edge, QPen(border, 1));

    const QFontMetricsF lead(leadFont());
    // Centres the lead font's line box, then goes down to its baseline. Both runs share this
    // baseline, so the change of weight doesn't shift the text vertically.
    const double baseline = (frame.height() - lead.height()) / 2 + lead.ascent();
    const double x = kLeading + kMarkSide + kSpacing;
    painter.setPen(resolve(colours.text, *this));
    painter.setFont(leadFont());
    painter.drawText(QPointF(x, baseline), m_line.lead);
    painter.setFont(restFont());
    painter.drawText(QPointF(x + lead.horizontalAdvance(m_line.lead), baseline), m_line.rest);
}

void SealView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Hiding and showing the seal again must not replay the stamp.
    if (m_stampStarted) return;
    m_stampStarted = true;
    if (Motion::reduceMotion()) {
        // The stamp begins at 0, which is fully transparent, so it has to be set to 1 here or a
        // complete mark would stay invisible.
        m_stamp = 1;
        m_mark->update();
        return;
    }
    // Runs for every state, but only the complete mark draws from m_stamp. Just the mark is
    // repainted, as the capsule and text don't depend on it.
    Motion::animate(*this, {m_mark}, 0.3, 340, [this](double progress) {
        m_stamp = progress;
        m_mark->update();
    });
}

} // namespace tallisk
