/*
 * Lays out one line of a step: country codes, wrapped text and, when there is one, a strip of day
 * cells. StepLineView picks the arrangement once from the number of countries. WeekStrip paints
 * its cells itself and works out their positions on demand from the text widths, so painting,
 * tooltips and the size hint all go through cellRect.
 */
#include "ToDoScreen/StepLineView.h"

#include "Instruments/StatusText.h"
#include "Seals/CountryChip.h"
#include "Strings/TextHelpers.h"
#include "Text/ASCIIText.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

constexpr double kLineTextSize = 12.5;

QFont cellFont()
{
    return Typeface::system(10.5, QFont::DemiBold);
}

// No status, a failed one and a skipped one look the same: a dash on the hatch.
bool isDash(const std::optional<ObservationStatus>& status)
{
    if (!status) return true;
    const auto c = status->statusCase();
    return c == ObservationStatus::Case::failed || c == ObservationStatus::Case::skipped;
}

} // namespace

WeekStrip::WeekStrip(WeekRanks week, QWidget* parent) : QWidget(parent), m_week(std::move(week))
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Text, tone and dash take the index through at(), which throws if it is outside the statuses.
QString WeekStrip::cellText(int index) const
{
    const auto& status = m_week.statuses.at(static_cast<std::size_t>(index));
    if (isDash(status)) return QStringLiteral("–");
    return toQString(StatusText::shortText(status));
}

// Measured and corrected readings have colours of their own; everything else, dashes included, is
// graphite.
Tone WeekStrip::cellTone(int index) const
{
    const auto& status = m_week.statuses.at(static_cast<std::size_t>(index));
    if (!status) return Palette::graphite;
    switch (status->statusCase()) {
    case ObservationStatus::Case::measured:
        return Palette::signal;
    case ObservationStatus::Case::corrected:
        return Palette::amber;
    default:
        return Palette::graphite;
    }
}

bool WeekStrip::dashed(int index) const
{
    return isDash(m_week.statuses.at(static_cast<std::size_t>(index)));
}

// Days are a separate list from the statuses, so the index is checked against it, and a cell
// without a day gives an empty text.
QString WeekStrip::cellHelp(int index) const
{
    if (index < 0 || static_cast<std::size_t>(index) >= m_week.days.size()) return {};
    return toQString(Strings::shortDay(m_week.days[static_cast<std::size_t>(index)]));
}

double WeekStrip::cellWidth(int index) const
{
    // A corrected term keeps to one line and may widen its cell; a rank fits the least width.
    const QFontMetricsF metrics(cellFont());
    // Text 20 wide needs 24 and gets the least width of 32; text 40.2 wide gets 41 + 4 = 45.
    return std::max(kCellWidth, std::ceil(metrics.horizontalAdvance(cellText(index))) + 4);
}

// Cells may differ in width, so the widths before this one are added up. With three cells of 32,
// the last starts at 2 + 2 * 35 = 72 and ends at 104.
QRectF WeekStrip::cellRect(int index) const
{
    double x = 2; // room on the leading side
    for (int i = 0; i < index; ++i)
        x += cellWidth(i) + kSpacing;
    return {x, 0, cellWidth(index), kCellHeight};
}

QSize WeekStrip::sizeHint() const
{
    // Without cells there is no last one to measure; the strip then keeps its height and takes no
    // width.
    if (m_week.statuses.empty()) return {0, static_cast<int>(kCellHeight)};
    const QRectF last = cellRect(cellCount() - 1);
    return {static_cast<int>(std::ceil(last.right())), static_cast<int>(kCellHeight)};
}

bool WeekStrip::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        for (int i = 0; i < cellCount(); ++i) {
            if (cellRect(i).contains(help->pos())) {
                const QString text = cellHelp(i);
                if (!text.isEmpty()) {
                    QToolTip::showText(help->globalPos(), plainToolTip(text), this);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        // Ignoring the event lets Qt offer the tooltip to the parent widget when no cell has a
        // text for this point.
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

void WeekStrip::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(cellFont());
    for (int i = 0; i < cellCount(); ++i) {
        // Half a unit inwards on each side keeps the outline, 1 wide and centred on its path,
        // inside the cell.
        const QRectF cell = cellRect(i).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(cell, 4, 4);
        painter.fillPath(shape, dashed(i) ? faded(resolve(Palette::hatch, *this), 0.35)
                                          : resolve(Palette::surface, *this));
        painter.strokePath(shape, QPen(resolve(Palette::rule, *this), 1));
        painter.setPen(resolve(cellTone(i), *this));
        painter.drawText(cell, Qt::AlignCenter, cellText(i));
    }
}

StepLineView::StepLineView(const StepLine& line, QWidget* parent) : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    const QFont textFont = Typeface::system(kLineTextSize);
    // Created as a child of the view; with one to three countries it is moved into the baseline
    // row below.
    m_text = new WrappedText(toQString(line.text), textFont, Palette::ink, 0, this);

    // From four countries on, the codes get a line above the text. For us, gb, de and fr it reads
    // "US · GB · DE · FR", and its tooltip lists the countries' names.
    if (line.countries.size() >= 4) {
        std::string joined;
        std::vector<std::string> names;
        for (const auto& code : line.countries) {
            // The separator goes before every code but the first, so none is left at the end.
            if (!joined.empty()) joined += " · ";
            joined += uppercasedASCII(code);
            names.push_back(Strings::countryName(code));
        }
        QFont codeFont = Typeface::engraved(9.5);
        codeFont.setLetterSpacing(QFont::AbsoluteSpacing, 0.8);
        auto* codes = new WrappedText(toQString(joined), codeFont, Palette::graphite, 0, this);
        codes->setToolTip(plainToolTip(toQString(Strings::list(names))));
        m_codes = codes;
        column->addWidget(codes);
        column->addWidget(m_text);
    } else if (!line.countries.empty()) {
        auto* row = new BaselineRow(8, this);
        for (const auto& code : line.countries) {
            auto* chip = new CountryChip(toQString(code), row);
            // A chip has its baseline set at 72 % of its height: one 20 high sits at 14.4.
            row->addFixed(chip, chip->sizeHint().height() * 0.72);
        }
        m_text->setParent(row);
        row->addText(m_text, true);
        column->addWidget(row);
    } else {
        column->addWidget(m_text);
    }
    if (line.week) {
        m_strip = new WeekStrip(*line.week, this);
        // Left alignment keeps the strip at its own width instead of stretching it across the
        // column.
        column->addWidget(m_strip, 0, Qt::AlignLeft);
    }
}

} // namespace tallisk
