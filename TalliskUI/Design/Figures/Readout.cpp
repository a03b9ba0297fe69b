/*
 * Shows a figure line above a rule that draws itself in. Readout holds the value, text, size and
 * tint; FigureLine keeps only a reference back and asks for them at each measuring and painting,
 * so there is one copy of the state. A new value therefore needs just a new layout and repaint of
 * the line. The rule's width depends on the size alone, and setValue leaves the rule untouched.
 */
#include "Figures/Readout.h"

#include "Figures/GraduatedRule.h"
#include "Motion/DrawProgress.h"
#include "Strings/TextHelpers.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk {

// The figure and its raised suffix, 2 points apart, on one baseline.
class Readout::FigureLine final : public QWidget {
public:
    explicit FigureLine(Readout& readout) : QWidget(&readout), m_readout(readout)
    {
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override
    {
        const QFontMetricsF figure(Typeface::numeral(m_readout.m_size));
        double width = figure.horizontalAdvance(m_readout.figure());
        const QString suffix = m_readout.suffix();
        // The 2 must match the gap paintEvent puts before the suffix, or the suffix is cut off or
        // left with loose space after it.
        if (!suffix.isEmpty()) width += 2 + QFontMetricsF(suffixFont()).horizontalAdvance(suffix);
        return {static_cast<int>(std::ceil(width)), static_cast<int>(std::ceil(figure.height()))};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::TextAntialiasing);
        const QFont figureFont = Typeface::numeral(m_readout.m_size);
        const QFontMetricsF metrics(figureFont);
        const QColor tint = resolve(m_readout.m_tint, *this);
        const double baseline = metrics.ascent();
        painter.setFont(figureFont);
        painter.setPen(tint);
        const QString figure = m_readout.figure();
        painter.drawText(QPointF(0, baseline), figure);
        const QString suffix = m_readout.suffix();
        if (suffix.isEmpty()) return;
        QColor faded = tint;
        faded.setAlphaF(0.8f);
        painter.setFont(suffixFont());
        painter.setPen(faded);
        const double size = m_readout.m_size;
        // The raise grows with the size: at 100 it is 68.6 - 0.526 * 40 = 47.56 above the figure's
        // baseline.
        const double raise = 0.686 * size - 0.526 * (kSuffixShare * size);
        painter.drawText(QPointF(metrics.horizontalAdvance(figure) + 2, baseline - raise), suffix);
    }

private:
    QFont suffixFont() const { return Typeface::numeral(kSuffixShare * m_readout.m_size); }

    Readout& m_readout;
};

Readout::Readout(std::optional<std::int64_t> value, std::optional<QString> text, double size,
                 Tone tint, QWidget* parent)
    : QWidget(parent), m_value(value), m_text(std::move(text)), m_size(size), m_tint(tint)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_line = new FigureLine(*this);
    column->addWidget(m_line, 0, Qt::AlignLeft);
    m_rule = new DrawProgress(
        0.7, 0.15,
        [this](QPainter& painter, const QRectF& bounds, double progress) {
            // Resolved on each call of the callback, not captured once at construction.
            QColor colour = resolve(Palette::graphite, *this);
            colour.setAlphaF(float(kRuleOpacity));
            GraduatedRule::draw(painter, bounds, progress, colour, resolve(Palette::signal, *this));
        },
        this);
    m_rule->setFixedSize(static_cast<int>(std::lround(kRuleWidthShare * size)),
                         GraduatedRule::kHeight);
    column->addWidget(m_rule, 0, Qt::AlignLeft);
}

void Readout::setValue(std::optional<std::int64_t> value)
{
    m_value = value;
    // Another number of digits changes the width, 9 to 10 for example, so the layout must measure
    // the line again.
    m_line->updateGeometry();
    m_line->update();
}

QString Readout::figure() const
{
    // A text wins over any value, so setValue changes nothing on screen when one was given; the
    // dash stands only when both are absent.
    if (m_text) return *m_text;
    if (m_value) return QString::number(*m_value);
    return QStringLiteral("—");
}

QString Readout::suffix() const
{
    if (m_text || !m_value) return {};
    return toQString(Strings::ordinalSuffix(*m_value));
}

} // namespace tallisk
