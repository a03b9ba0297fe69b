/*
 * Builds small widgets for cards: toned labels, a store's glyph and name on one line, a capsule
 * badge, and a form that changes between one row and two. The form does the most work. Its
 * constructor makes both rows and arranges everything on the top one, then each resize compares
 * the width needed for one row with the width it has. When the answer changes, the rows are
 * emptied and filled again with the same controls.
 */
#include "AppsViews/AppsViews.h"

#include "Glyphs/PhIcon.h"
#include "Strings/Devices.h"
#include "Switches/StoreChoices.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallisk {

namespace AppsViews {

ToneLabel* text(const QString& text, Tone tone, const QFont& font, QWidget* parent, bool wraps)
{
    auto* label = new ToneLabel(text, tone, parent);
    label->setFont(font);
    label->setWordWrap(wraps);
    return label;
}

// Names without a space cannot break and are skipped. In the others each plain space is swapped
// for a no-break one, on a copy of the name, so the search still uses the plain spelling.
QString storeNamesWhole(QString text)
{
    for (const Store store : kAllStores) {
        const QString name = toQString(displayName(store));
        if (!name.contains(u' ')) continue;
        text.replace(name, QString(name).replace(u' ', QChar::Nbsp));
    }
    return text;
}

QWidget* storeLabel(Store store, double glyphSize, const QFont& font, Tone tone, QWidget* parent)
{
    auto* label = new QWidget(parent);
    auto* line = row(label, 5);
    auto* icon = new PhIcon(StoreChoices::glyph(store), glyphSize, PhWeight::regular, label);
    icon->setTone(tone);
    line->addWidget(icon, 0, Qt::AlignVCenter);
    line->addWidget(text(toQString(displayName(store)), tone, font, label), 0, Qt::AlignVCenter);
    return label;
}

QWidget* divider(QWidget* parent)
{
    return new RuleLine(parent);
}

} // namespace AppsViews

NotOutBadge::NotOutBadge(QWidget* parent) : QWidget(parent)
{
    setFont(Typeface::system(10.5, QFont::DemiBold));
    // The fixed policy makes sizeHint the badge's exact size, so a layout neither stretches nor
    // squeezes the capsule.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setToolTip(toQString(Strings::Devices::notOut()).toHtmlEscaped());
}

QSize NotOutBadge::sizeHint() const
{
    const int width = fontMetrics().horizontalAdvance(toQString(Strings::Devices::notOut()));
    // The 12 leaves 6 free on each side of the text. The width is measured with the widget's own
    // font, so the font has to be set on the badge itself.
    return {width + 12, 18};
}

void NotOutBadge::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a unit off each side keeps the one-wide outline inside the widget. At a height of 18
    // the box is 17 high and its corner radius 8.5, which makes the ends half circles.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(QPen(resolve(Palette::rule, *this), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    painter.setPen(resolve(Palette::graphite, *this));
    painter.drawText(rect(), Qt::AlignCenter, toQString(Strings::Devices::notOut()));
}

FittingForm::FittingForm(std::vector<QWidget*> first, std::vector<QWidget*> second, QWidget* parent)
    : QWidget(parent), m_first(std::move(first)), m_second(std::move(second))
{
    auto* column = AppsViews::column(this, 8);
    auto* top = new QWidget(this);
    m_top = AppsViews::row(top, 8);
    m_bottomRow = new QWidget(this);
    m_bottom = AppsViews::row(m_bottomRow, 8);
    column->addWidget(top);
    column->addWidget(m_bottomRow);
    for (QWidget* widget : m_first)
        widget->setParent(top);
    // The form starts on one row. The second group's controls get their parent here, from the
    // layout they are added to.
    arrange(true);
}

// Each control adds its width and a gap of 8, and the last gap is taken off again: widths of 100
// and 60 give 176 - 8 = 168. An empty group would give -8, which is raised to 0.
int FittingForm::rowWidth(const std::vector<QWidget*>& group)
{
    int width = 0;
    for (const QWidget* widget : group)
        width += std::max(widget->minimumSizeHint().width(), widget->minimumWidth()) + 8;
    return std::max(width - 8, 0);
}

int FittingForm::oneRowWidth() const
{
    return rowWidth(m_first) + 8 + rowWidth(m_second);
}

QSize FittingForm::minimumSizeHint() const
{
    return {std::max(rowWidth(m_first), rowWidth(m_second)), QWidget::minimumSizeHint().height()};
}

void FittingForm::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The width needed does not depend on the present arrangement, so changing it cannot change
    // the answer and set off another change.
    const bool fits = oneRowWidth() <= width();
    if (fits != m_oneRow) arrange(fits);
}

void FittingForm::arrange(bool oneRow)
{
    m_oneRow = oneRow;
    QBoxLayout* lower = oneRow ? m_top : m_bottom;
    // Both rows are emptied, trailing stretches included, or every change would leave another
    // stretch behind.
    for (QBoxLayout* row : {m_top, m_bottom}) {
        // Deleting an item leaves its widget alone.
        while (QLayoutItem* item = row->takeAt(0))
            delete item;
    }
    for (QWidget* widget : m_first)
        m_top->addWidget(widget, widget->sizePolicy().horizontalStretch());
    // Adding a control to the other row's layout also moves it to that row's parent widget.
    for (QWidget* widget : m_second)
        lower->addWidget(widget, widget->sizePolicy().horizontalStretch());
    // A row whose controls keep their widths holds them together at its start, rather than
    // spreading what is left between them.
    for (QBoxLayout* row : {m_top, m_bottom}) {
        bool grows = false;
        for (int i = 0; i < row->count(); ++i) {
            const QWidget* widget = row->itemAt(i)->widget();
            grows = grows || (widget != nullptr && row->stretch(i) > 0);
        }
        if (!grows && row->count() > 0) row->addStretch(1);
    }
    // A hidden row takes no height and no spacing in the column.
    m_bottomRow->setVisible(!oneRow);
}

} // namespace tallisk
