/*
 * Lays out and paints the sidebar: the card on top, a scrolling list of page rows in the middle,
 * and a fixed block of rows with the appearance switch at the bottom. setValues() compares new
 * values with those held, rebuilds the rows or the card only if their part differs, refreshes the
 * counts and moves the tab when another row is lit. The tab is no widget: paintEvent() draws it
 * behind the transparent rows from m_tabFrom, m_tabProgress and m_tabFades. fitColumn() settles
 * how much height the card and the top margin give up, and fitPages() ends the list on a whole
 * row.
 */
#include "Sidebar/SidebarContent.h"

#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Sidebar/SidebarRow.h"
#include "Strings/BugReport.h"
#include "Strings/Nav.h"
#include "Strings/SideNav.h"
#include "Agent/BugReport.h"
#include "Switches/AppearanceSwitch.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QLabel>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace tallisk {

namespace {

using Item = SidebarLayout::Item;

// Above the card while the sidebar has room to spare; given up, with the card's spare stage line,
// before a page row would have to scroll out of sight.
constexpr int kSidebarTopMargin = 12;
constexpr int kSidebarBottomMargin = 16;

constexpr double kSidebarTabSpringResponse = 0.3;
constexpr int kSidebarTabFadeMilliseconds = 150;

QLabel* sidebarGroupHeading(std::string_view title, QWidget* parent)
{
    auto* heading = new ToneLabel(toQString(title).toUpper(), Palette::graphite, parent);
    QFont font = Typeface::engraved(10);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1);
    heading->setFont(font);
    heading->setContentsMargins(10, 20, 10, 8);
    heading->setObjectName(QStringLiteral("sidebarHeading"));
    return heading;
}

// Moves each edge and size in a straight line from `a` at t = 0 to `b` at t = 1: an x going from
// 100 to 140 stands at 110 when t is 0.25.
QRectF sidebarTabBetween(const QRectF& a, const QRectF& b, double t)
{
    const auto mix = [t](double x, double y) { return x + (y - x) * t; };
    return {mix(a.x(), b.x()), mix(a.y(), b.y()), mix(a.width(), b.width()),
            mix(a.height(), b.height())};
}

} // namespace

SidebarContent::SidebarContent(SidebarActions actions, const IconSource* icons, QWidget* parent)
    : QWidget(parent), m_actions(std::move(actions)), m_icons(icons)
{
    setMinimumWidth(kWidth);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, kSidebarTopMargin, 0, kSidebarBottomMargin);
    m_column->setSpacing(0);

    m_cardHolder = new QWidget(this);
    auto* cardLayout = new QVBoxLayout(m_cardHolder);
    cardLayout->setContentsMargins(12, 0, 12, 12);
    m_column->addWidget(m_cardHolder);

    // The page list stands at the top of the room between the card and the bottom block, as tall
    // as that room allows while it ends on a whole row.
    m_pagesRoom = new QWidget(this);
    // The layout can resize this room without the sidebar itself changing size, for instance when
    // the card grows, so its own resize events are watched. It has no layout: fitPages() places
    // the scroll area in it by hand.
    m_pagesRoom->installEventFilter(this);
    m_pages = new QScrollArea(m_pagesRoom);
    m_pages->setFrameShape(QFrame::NoFrame);
    m_pages->setWidgetResizable(true);
    m_pages->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On a short screen the rows scroll, and the slim bar says so.
    useSlimScrollBar(*m_pages);
    m_pages->viewport()->setAutoFillBackground(false);
    m_pages->setAutoFillBackground(false);
    // The stretch gives the room all the height that the card and the bottom block leave.
    m_column->addWidget(m_pagesRoom, 1);
    // The tab is drawn behind the scrolled rows: a scroll must redraw it where the row went.
    connect(m_pages->verticalScrollBar(), &QScrollBar::valueChanged, this,
            qOverload<>(&QWidget::update));

    auto* bottom = new QWidget(this);
    m_bottom = bottom;
    auto* bottomColumn = new QVBoxLayout(bottom);
    bottomColumn->setContentsMargins(12, 0, 12, 0);
    bottomColumn->setSpacing(12);
    auto* bottomRows = new QVBoxLayout;
    bottomRows->setSpacing(2);
    for (const Item item : SidebarLayout::kBottomItems)
        bottomRows->addWidget(makeRow(item, bottom));
    m_reportBug = new SidebarRow(Ph::bug, toQString(Strings::BugReport::button()), bottom);
    m_reportBug->setToolTip(
        plainToolTip(toQString(Strings::BugReport::buttonHelp(BugReport::address))));
    connect(m_reportBug, &QAbstractButton::clicked, this, [this] {
        if (m_actions.reportBug) m_actions.reportBug();
    });
    bottomRows->addWidget(m_reportBug);
    bottomColumn->addLayout(bottomRows);
    m_appearance = new AppearanceSwitch(AppearanceChoice::system, bottom);
    auto* switchRow = new QHBoxLayout;
    switchRow->setContentsMargins(4, 0, 0, 0);
    switchRow->addWidget(m_appearance);
    switchRow->addStretch(1);
    bottomColumn->addLayout(switchRow);
    m_column->addWidget(bottom);

    // Runs from 0 to 1 and serves both the slide and the fade; relight() sets its duration and
    // curve before each start.
    m_tabMove = new QVariantAnimation(this);
    m_tabMove->setStartValue(0.0);
    m_tabMove->setEndValue(1.0);
    connect(m_tabMove, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        m_tabProgress = value.toDouble();
        update();
    });
    connect(m_tabMove, &QVariantAnimation::finished, this, [this] {
        m_tabProgress = 1;
        update();
    });

    // The rows come first: fitColumn() returns early until there is a card, and rebuildCard()
    // calls it again once both exist.
    rebuildRows();
    rebuildCard();
}

void SidebarContent::setAppearance(AppearanceChoice choice,
                                   std::function<void(AppearanceChoice)> onChoose)
{
    m_appearance->setChoice(choice);
    m_appearance->setOnChoose(std::move(onChoose));
}

// Equal values return at once, so a caller may pass them after every model change. The new values
// are stored before anything is rebuilt, because the rebuild methods read m_values. If only the
// to-do count changed, for example, rows and card stay and just the figures are set. relight()
// comes last, as it needs the rows of the new layout.
void SidebarContent::setValues(Values values)
{
    if (values == m_values) return;
    const Values previous = std::exchange(m_values, std::move(values));
    if (previous.layout != m_values.layout) rebuildRows();
    if (previous.card != m_values.card || previous.switcher != m_values.switcher ||
        previous.opensSwitcher != m_values.opensSwitcher)
        rebuildCard();
    recount();
    if (previous.lit != m_values.lit) relight(previous.lit);
}

// Gives null for an item the present layout does not show, so callers must test the result.
SidebarRow* SidebarContent::row(Item item) const
{
    const auto found = m_rowOf.find(item);
    return found == m_rowOf.end() ? nullptr : found->second;
}

QStringList SidebarContent::headings() const
{
    QStringList out;
    if (m_rows == nullptr) return out;
    for (auto* label : m_rows->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly))
        out.append(label->text());
    return out;
}

// Also registers the row in m_rowOf, through which counts, the chosen state and the tab find it. A
// later row for the same item takes over the entry.
SidebarRow* SidebarContent::makeRow(Item item, QWidget* parent)
{
    auto* row = new SidebarRow(sidebarGlyph(item), toQString(SidebarLayout::title(item)), parent);
    row->setToolTip(plainToolTip(toQString(SidebarLayout::title(item))));
    if (item == Item::toDo) row->setFigure(SidebarRow::Figure::capsule, 0);
    connect(row, &QAbstractButton::clicked, this, [this, item] {
        if (m_actions.open) m_actions.open(item);
    });
    m_rowOf[item] = row;
    return row;
}

// Replaces the whole scrolled list with one for the current layout, then restores what new rows
// lack: their figures, the chosen state and the fit to the height.
void SidebarContent::rebuildRows()
{
    // The rows of the bottom block are not part of the list and live on, so their entries stay.
    // The others are dropped before their widgets go, or the map would keep pointers to deleted
    // rows.
    for (auto it = m_rowOf.begin(); it != m_rowOf.end();) {
        const bool bottom = it->first == Item::apps || it->first == Item::settings;
        it = bottom ? std::next(it) : m_rowOf.erase(it);
    }
    // The note belongs to the old list and goes with it; it is made again below only if the layout
    // needs it.
    m_note = nullptr;
    m_rows = new QWidget;
    m_rows->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(m_rows);
    column->setContentsMargins(12, 0, 12, 0);
    column->setSpacing(2);
    for (const Item item : m_values.layout.top())
        column->addWidget(makeRow(item, m_rows));
    column->addWidget(sidebarGroupHeading(Strings::Nav::improve(), m_rows));
    for (const Item item : m_values.layout.improve())
        column->addWidget(makeRow(item, m_rows));
    if (m_values.layout.notOut) {
        m_note =
            new ToneLabel(toQString(Strings::SideNav::notOutNote()), Palette::graphite, m_rows);
        m_note->setFont(Typeface::system(11.5));
        m_note->setWordWrap(true);
        m_note->setContentsMargins(10, 8, 10, 0);
        column->addWidget(m_note);
    }
    column->addWidget(sidebarGroupHeading(Strings::SideNav::newApp(), m_rows));
    for (const Item item : SidebarLayout::kResearchItems)
        column->addWidget(makeRow(item, m_rows));
    // Takes up spare height below, so that the rows keep their own heights at the top.
    column->addStretch(1);
    // A row of the previous ones may be the sender of this rebuild: they go once its event is over.
    discard(m_pages->takeWidget());
    m_pages->setWidget(m_rows);
    // The scroll area fills what it holds; the rows must let the tab behind them show.
    m_rows->setAutoFillBackground(false);
    recount();
    for (const auto& [item, row] : m_rowOf)
        row->setChosen(item == m_values.lit);
    // After a rebuild the tab is put straight at its row.
    m_tabProgress = 1;
    // fitColumn() may change the top margin. If that resizes the pages' room, the event filter
    // runs fitPages() once more with the final size.
    fitColumn();
    fitPages();
    update();
}

bool SidebarContent::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_pagesRoom && event->type() == QEvent::Resize) fitPages();
    return QWidget::eventFilter(watched, event);
}

// Gives the height for the list within `room`. With rows 30 high, a spacing of 2 and no top
// margin, rows end at 30, 62, 94 and 126; a room of 100 gives 94 and leaves 6 empty below. A list
// that fits entirely gets the full room.
int SidebarContent::wholeRowsHeight(int room) const
{
    auto* column = m_rows == nullptr ? nullptr : m_rows->layout();
    if (column == nullptr) return room;
    const int width = m_pagesRoom->width();
    const int whole = column->hasHeightForWidth() ? column->totalHeightForWidth(width)
                                                  : column->totalSizeHint().height();
    if (whole <= room) return room;
    // Too short for every row: end on the bottom of the last row that fits whole, so that no row
    // shows cut and a heading never shows without a row under it. The rest scrolls.
    const int spacing = column->spacing();
    int top = column->contentsMargins().top();
    int fits = 0;
    for (int index = 0; index < column->count(); ++index) {
        QLayoutItem* item = column->itemAt(index);
        // The closing stretch and hidden items take no part in the sum.
        if (item->spacerItem() != nullptr || item->isEmpty()) continue;
        const int height =
            item->hasHeightForWidth() ? item->heightForWidth(width) : item->sizeHint().height();
        const int bottom = top + height;
        if (bottom > room) break;
        // Only a page row moves the end. A heading or the note adds to the height but is shown
        // only if a row after it fits too.
        if (dynamic_cast<SidebarRow*>(item->widget()) != nullptr) fits = bottom;
        top = bottom + spacing;
    }
    // When not even the first row fits, the list takes all the room, since a cut row is better
    // than an empty list.
    return fits > 0 ? fits : room;
}

void SidebarContent::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumn();
}

// Shares out the height between the card, the top margin and the rows. It starts from the roomy
// card each time, so a sidebar that grows again gets its spare line and margin back.
void SidebarContent::fitColumn()
{
    if (m_card == nullptr || m_rows == nullptr || m_rows->layout() == nullptr) return;
    const int room = height();
    const int width = this->width();
    // A lambda because it is measured twice: the card's height depends on whether it keeps its
    // stage room. The top margin is left out, being the part that is adjusted.
    const auto needed = [&] {
        const int card = m_cardHolder->layout()->totalHeightForWidth(width);
        const QLayout& column = *m_rows->layout();
        const int rows = column.hasHeightForWidth() ? column.totalHeightForWidth(width)
                                                    : column.totalSizeHint().height();
        return card + rows + m_bottom->sizeHint().height() + kSidebarBottomMargin;
    };
    // Every page row in sight comes first: the spare line of the card goes, then the margin above
    // it, as far as the rows need; a sidebar shorter still scrolls its rows.
    m_card->setKeepsStageRoom(true);
    int spare = room - needed() - kSidebarTopMargin;
    if (spare < 0) {
        m_card->setKeepsStageRoom(false);
        spare = room - needed() - kSidebarTopMargin;
    }
    // The margin shrinks by just what is missing: a spare of -5 leaves 7, -20 leaves 0, and zero
    // or more keeps the full 12.
    const int top = std::clamp(kSidebarTopMargin + std::min(spare, 0), 0, kSidebarTopMargin);
    const QMargins margins = m_column->contentsMargins();
    // Set only when it differs, as new margins make the layout run again.
    if (margins.top() != top)
        m_column->setContentsMargins(margins.left(), top, margins.right(), margins.bottom());
}

void SidebarContent::fitPages()
{
    const QSize room = m_pagesRoom->size();
    m_pages->setGeometry(0, 0, room.width(), wholeRowsHeight(room.height()));
}

// The card receives its values only when constructed, so a change means a new card, closed unless
// the values ask for an open switcher. The fit is worked out again because the new card may differ
// in height.
void SidebarContent::rebuildCard()
{
    discard(m_card);
    m_card = new AppCard(m_values.card, m_values.switcher, m_actions, m_values.opensSwitcher,
                         m_icons, m_cardHolder);
    m_cardHolder->layout()->addWidget(m_card);
    fitColumn();
}

// Runs after every change of values and after a rebuild, since new rows start without their
// counts. Either row may be absent from the layout.
void SidebarContent::recount()
{
    if (auto* keywords = row(Item::keywords))
        keywords->setFigure(SidebarRow::Figure::plain, m_values.keywordCount);
    if (auto* toDo = row(Item::toDo))
        toDo->setFigure(SidebarRow::Figure::capsule, m_values.toDoCount);
    if (auto* keywords = row(Item::keywords))
        keywords->setToolTip(
            plainToolTip(toQString(Strings::Nav::keywordsHelp(m_values.keywordCount))));
    if (auto* toDo = row(Item::toDo))
        toDo->setToolTip(plainToolTip(toQString(Strings::Nav::toDoHelp(m_values.toDoCount))));
}

// Worked out from the row's position at each call, so the tab follows scrolling and layout
// changes. It is empty when nothing is lit or when the lit row is absent or hidden.
QRectF SidebarContent::restingTab() const
{
    if (!m_values.lit) return {};
    const SidebarRow* lit = row(*m_values.lit);
    if (lit == nullptr || !lit->isVisibleTo(this)) return {};
    return QRectF(QRect(lit->mapTo(this, QPoint(0, 0)), lit->size()));
}

// Called once m_values.lit holds the new item, which is why the old one is passed in. The old row
// may have gone with a rebuild; then there is no starting point and the tab fades in.
void SidebarContent::relight(std::optional<Item> previous)
{
    const QRectF from =
        previous && row(*previous)
            ? QRectF(QRect(row(*previous)->mapTo(this, QPoint()), row(*previous)->size()))
            : QRectF();
    for (const auto& [item, row] : m_rowOf)
        row->setChosen(item == m_values.lit);
    m_tabMove->stop();
    // Without a row to slide from, or with reduce motion, the tab fades in where it stands.
    m_tabFades = Motion::reduceMotion() || from.isEmpty() || !isVisible();
    m_tabFrom = from;
    // Nobody sees a hidden sidebar, so the tab goes straight to its end state and no animation
    // runs.
    if (!isVisible()) {
        m_tabProgress = 1;
        update();
        return;
    }
    if (m_tabFades) {
        m_tabMove->setDuration(kSidebarTabFadeMilliseconds);
        m_tabMove->setEasingCurve(Motion::easeOut());
    } else {
        // The spring's settling time is in seconds and the animation wants whole milliseconds:
        // 0.45 would become 450.
        m_tabMove->setDuration(
            int(std::lround(Motion::Spring{kSidebarTabSpringResponse}.settleSeconds() * 1000)));
        m_tabMove->setEasingCurve(Motion::springCurve());
    }
    // Reset before the start, so a repaint ahead of the first step does not show the tab already
    // arrived.
    m_tabProgress = 0;
    m_tabMove->start();
    update();
}

// Only the starting point is fixed; the target is read afresh, so a slide still ends on its row if
// the row moves meanwhile. A progress of 1 or more counts as arrived.
QRectF SidebarContent::tabRect() const
{
    const QRectF resting = restingTab();
    if (resting.isEmpty()) return {};
    if (m_tabFades || m_tabProgress >= 1) return resting;
    return sidebarTabBetween(m_tabFrom, resting, m_tabProgress);
}

// A fading tab is as opaque as its progress, half at 0.5; a sliding one is opaque all the way.
double SidebarContent::tabOpacity() const
{
    if (restingTab().isEmpty()) return 0;
    return m_tabFades ? m_tabProgress : 1;
}

// Paints from back to front: background, shadow, tab, outline. Qt paints the child widgets
// afterwards, so the row's icon and text come out on top of the tab.
void SidebarContent::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), resolve(Palette::sidebar, *this));
    const QRectF tab = tabRect();
    if (tab.isEmpty()) return;
    painter.setRenderHint(QPainter::Antialiasing);
    // A page row scrolled out of the list takes its tab with it.
    if (m_values.lit && m_rows != nullptr && row(*m_values.lit) != nullptr &&
        m_rows->isAncestorOf(row(*m_values.lit)))
        painter.setClipRect(
            QRect(m_pages->viewport()->mapTo(this, QPoint()), m_pages->viewport()->size()));
    painter.setOpacity(tabOpacity());
    QPainterPath shadow;
    shadow.addRoundedRect(tab.translated(0, 1), kTabRadius, kTabRadius);
    painter.fillPath(shadow, QColor(0, 0, 0, 15));
    QPainterPath shape;
    // Inset by half the width of the 0.5 pen, so the outer edge of the outline falls exactly on
    // the tab's bounds.
    shape.addRoundedRect(tab.adjusted(0.25, 0.25, -0.25, -0.25), kTabRadius, kTabRadius);
    painter.fillPath(shape, resolve(Palette::surface, *this));
    QColor rule = resolve(Palette::rule, *this);
    rule.setAlphaF(0.9f);
    painter.setPen(QPen(rule, 0.5));
    painter.drawPath(shape);
}

} // namespace tallisk
