/*
 * Supplies the page, text, panel and scroll pieces that gallery pages are built from. Colours are
 * kept as tones and resolved in each paintEvent, so a change of appearance needs a repaint and no
 * rebuilding. The layout helpers return what they made so that the caller can go on filling it,
 * and cardsOf combines a page, a scroll area and panels into a row of cards.
 */
#include "GalleryKit.h"

#include "Motion/Motion.h"
#include "Theme/Panel.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QEnterEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tallisk::GalleryKit {

ToneText::ToneText(const QString& text, const QFont& font, Tone tone, QWidget* parent)
    : QLabel(parent), m_tone(tone)
{
    // The painting below draws the raw characters, so the label has to measure them as plain text
    // too, not as markup.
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
    // The two layouts have different types and the conditional needs a common one, hence the cast.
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
    // Needs a vertical page: on a horizontal one column() is null.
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
    // A made-up enter event is delivered before sendEvent returns, and no leave event is sent
    // after it, so the real pointer need not move.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&control, &enter);
}

QWidget* cardsOf(QWidget* parent, std::vector<std::pair<QString, QWidget*>> pages,
                 std::optional<int> width)
{
    auto* page = new Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    for (auto& [title, view] : pages) {
        const auto card = panelColumn(cards, 16, 10);
        card.column->addWidget(eyebrow(title, card.body));
        view->setParent(card.body);
        Motion::setRevealsAtOnce(*view, true);
        card.column->addWidget(view);
        // With a width, the cards keep it and the stretch after the loop takes the rest of the
        // row; without one, equal stretch factors share the row between them.
        if (width) card.panel->setFixedWidth(*width);
        row->addWidget(card.panel, width ? 0 : 1, Qt::AlignTop);
    }
    if (width) row->addStretch(1);
    scroll->setWidget(cards);
    return page;
}

void scrollDownTo(QWidget* page, const QWidget* target, int above)
{
    // The page must hold a scroll area, and target must sit inside its content for mapTo to work.
    // The zero timer waits for the event loop, when positions are known; it is dropped if the
    // scroll area dies first, but target itself has to live until then. A target at y 300 with
    // above 40 scrolls to 260.
    auto* scroll = page->findChild<QScrollArea*>();
    QTimer::singleShot(0, scroll, [scroll, target, above] {
        const QPoint at = target->mapTo(scroll->widget(), QPoint(0, 0));
        scroll->verticalScrollBar()->setValue(at.y() - above);
    });
}

// The six counts share one type, so swapped arguments would compile unnoticed: keep the order.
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
