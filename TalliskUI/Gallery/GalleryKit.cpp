#include "GalleryKit.h"

#include "Theme/Panel.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk::GalleryKit {

ToneText::ToneText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
    : QLabel(parent), m_tone(tone)
{
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(font);
}

void ToneText::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setFont(font());
    painter.setPen(resolve(m_tone, *this));
    painter.drawText(contentsRect(), int(alignment()), text());
}

Page::Page(QWidget* parent, QMargins margins, int spacing, Qt::Orientation orientation)
    : QWidget(parent)
{
    QBoxLayout* layout = orientation == Qt::Vertical
                             ? static_cast<QBoxLayout*>(new QVBoxLayout(this))
                             : new QHBoxLayout(this);
    layout->setContentsMargins(margins);
    layout->setSpacing(spacing);
}

void Page::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::paper, *this));
}

QLabel* eyebrow(const QString& text, QWidget* parent)
{
    auto* label = new ToneText(text.toUpper(), Typeface::engraved(10), Palette::graphite, parent);
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    label->setFont(font);
    return label;
}

QScrollArea* cutOffScroll(Page& page)
{
    auto* scroll = new QScrollArea(&page);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    page.column()->addWidget(scroll);
    return scroll;
}

PanelColumn panelColumn(QWidget* page, int padding, int spacing)
{
    auto* panel = new Panel(padding, page);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    panel->setContent(body);
    return {panel, body, column};
}

QHBoxLayout* rowIn(QVBoxLayout* column, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setSpacing(spacing);
    column->addLayout(row);
    return row;
}

void showHovered(QWidget& control)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&control, &enter);
}

Bands bands(std::int64_t top10, std::int64_t top50, std::int64_t beyond, std::int64_t absent,
            std::int64_t corrected, std::int64_t noMeasure)
{
    Bands made;
    made.top10 = top10;
    made.top50 = top50;
    made.beyond = beyond;
    made.absent = absent;
    made.corrected = corrected;
    made.noMeasure = noMeasure;
    return made;
}

} // namespace tallisk::GalleryKit
