#include "ToDoScreen/ToDoPageView.h"

#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Motion/Motion.h"
#include "Rows/HelpMark.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"
#include "Strings/Work.h"
#include "PanelRows/BaselineRow.h"
#include "Switches/StoreChoices.h"
#include "Theme/FocusInView.h"
#include "Theme/Panel.h"
#include "Theme/PageTitle.h"
#include "Theme/QtText.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "ToDoScreen/BetterKeywordCard.h"
#include "ToDoScreen/ToDoRowView.h"

#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <algorithm>
#include <set>

namespace tallisk {

namespace {

// The cards' column: each card keeps 16 points under it, and the column takes back those of the
// last one, so the section ends at the last card's edge. It is still laid out 16 points taller,
// over the gap that follows, so a card folding away at the end closes smoothly.
class CardColumn final : public QVBoxLayout {
public:
    // Must equal the bottom margin syncCards puts under each card; the 24-point spacing of
    // m_column leaves room for the overlap.
    static constexpr int kTakeBack = 16;

    QSize sizeHint() const override { return lessened(QVBoxLayout::sizeHint()); }
    QSize minimumSize() const override { return lessened(QVBoxLayout::minimumSize()); }
    int heightForWidth(int width) const override
    {
        return lessened(QVBoxLayout::heightForWidth(width));
    }
    int minimumHeightForWidth(int width) const override
    {
        return lessened(QVBoxLayout::minimumHeightForWidth(width));
    }
    // The heights reported above are 16 less than the cards need, so the rectangle is made taller
    // again here. Two cards of 100 with their margins need 232; the column reports 216 and, given
    // 216, lays them out in 232. An empty column took nothing back, so nothing is added.
    void setGeometry(const QRect& rect) override
    {
        QVBoxLayout::setGeometry(isEmpty() ? rect : rect.adjusted(0, 0, 0, kTakeBack));
    }

private:
    QSize lessened(QSize size) const
    {
        if (!isEmpty()) size.setHeight(std::max(0, size.height() - kTakeBack));
        return size;
    }
    int lessened(int height) const
    {
        // A negative height is Qt's answer for a layout without height-for-width and must pass
        // through; clamped to 0 it would read as a real height.
        if (height < 0 || isEmpty()) return height;
        return std::max(0, height - kTakeBack);
    }
};

// A place in the page's column that holds one part or none; empty, it takes no room.
QWidget* makeSlot(QWidget* parent)
{
    auto* slot = new QWidget(parent);
    auto* column = new QVBoxLayout(slot);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Starts hidden, because a box layout gives a hidden widget neither height nor spacing.
    slot->hide();
    return slot;
}

// Swaps the slot's content for `part`, which the slot then owns; null leaves the slot empty and
// hidden. Old parts are taken out and hidden at once but deleted later, because a press on a link
// inside one of them may be what led here.
void fill(QWidget* slot, QWidget* part)
{
    const auto old = slot->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : old) {
        slot->layout()->removeWidget(child);
        child->hide();
        child->deleteLater();
    }
    if (part) {
        part->setParent(slot);
        slot->layout()->addWidget(part);
        part->show();
    }
    slot->setVisible(part != nullptr);
}

// The help mark belongs to the detail line, so without `detail` a given `help` is not shown.
QWidget* heading(const std::string& title, const std::optional<std::string>& detail,
                 const std::optional<std::string>& help)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    QFont titleFont = Typeface::title(18);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.43);
    auto* titleText = new WrappedText(toQString(title), titleFont, Palette::ink, 0, box);
    titleText->setAccessibleDescription(QStringLiteral("header"));
    column->addWidget(titleText);
    if (detail) {
        auto* line = new BaselineRow(4, box);
        line->addText(
            new WrappedText(toQString(*detail), Typeface::system(13), Palette::graphite, 0, line),
            !help);
        if (help) {
            auto* mark = new HelpMark(toQString(*help), line);
            line->addFixed(mark, mark->sizeHint().height() * 0.8);
            line->addSpacer(0);
        }
        column->addWidget(line);
    }
    return box;
}

QWidget* emptyPanel(const ToDoEmpty& empty)
{
    auto* panel = new Panel(20);
    auto* body = new QWidget(panel);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* title = new ToneLabel(toQString(empty.title), Palette::ink, body);
    title->setFont(Typeface::system(15, QFont::DemiBold));
    title->setWordWrap(true);
    column->addWidget(title);
    for (const auto& line : empty.lines)
        column->addWidget(
            new WrappedText(toQString(line), Typeface::system(13), Palette::graphite, 0, body));
    panel->setContent(body);
    return panel;
}

// The loading stand-in: bars and two placeholder panels in the shape of the page.
class ToDoSkeleton final : public QWidget {
public:
    explicit ToDoSkeleton(QWidget* parent = nullptr) : QWidget(parent)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(16);
        column->addWidget(new Bar(260, 14, 4, 0.7, this));
        for (int i = 0; i < 2; ++i) {
            auto* panel = new Panel(20, this);
            auto* body = new QWidget(panel);
            auto* inner = new QVBoxLayout(body);
            inner->setContentsMargins(0, 0, 0, 0);
            inner->setSpacing(16);
            inner->addWidget(new Bar(200, 16, 4, 0.7, body));
            auto* blocks = new QHBoxLayout;
            blocks->setSpacing(28);
            // Width 0 fixes only the height, and equal stretch shares the row: in a body 596 wide,
            // each block gets (596 - 2 * 28) / 3 = 180.
            for (int b = 0; b < 3; ++b)
                blocks->addWidget(new Bar(0, 44, 3, 0.5, body), 1);
            inner->addLayout(blocks);
            inner->addWidget(new Bar(420, 10, 4, 0.5, body));
            panel->setContent(body);
            column->addWidget(panel);
        }
        setAccessibleName(toQString(Strings::Work::working()));
    }

private:
    class Bar final : public QWidget {
    public:
        Bar(int width, int height, double radius, double opacity, QWidget* parent)
            : QWidget(parent), m_radius(radius), m_opacity(opacity)
        {
            if (width > 0)
                setFixedSize(width, height);
            else
                setFixedHeight(height);
        }

    protected:
        void paintEvent(QPaintEvent*) override
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(faded(resolve(Palette::rule, *this), m_opacity));
            painter.drawRoundedRect(QRectF(rect()), m_radius, m_radius);
        }

    private:
        double m_radius;
        double m_opacity;
    };
};

// The undo notice: its sentence and Undo in a capsule on the surface, with a soft shadow.
class NoticeCapsule final : public QWidget {
public:
    NoticeCapsule(const ToDoNotice& notice, std::function<void()> undo, QWidget* parent)
        : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        // The widget is kShadow larger than the capsule on every side, since it cannot paint
        // outside its own rectangle. capsule() takes the same margin off again, and noticeRest
        // allows for it.
        row->setContentsMargins(16 + kShadow, 10 + kShadow, 16 + kShadow, 10 + kShadow);
        row->setSpacing(12);
        auto* text = new WrappedText(toQString(notice.text), Typeface::system(12.5, QFont::Medium),
                                     Palette::ink, 0, this);
        row->addWidget(text, 1);
        auto* button = new TextLinkButton(toQString(notice.undo), this);
        button->setFont(Typeface::system(12.5));
        QObject::connect(button, &QAbstractButton::clicked, this, [undo = std::move(undo)] {
            if (undo) undo();
        });
        row->addWidget(button);
        m_button = button;
    }
    TextLinkButton* button() const { return m_button; }
    // The capsule's own rectangle inside the room kept for its shadow.
    QRect capsule() const { return rect().adjusted(kShadow, kShadow, -kShadow, -kShadow); }
    static constexpr int kShadow = 12;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Moved in by half a pixel so that the 1-pixel outline, centred on the path, stays within
        // capsule().
        const QRectF shape = QRectF(capsule()).adjusted(0.5, 0.5, -0.5, -0.5);
        const double radius = shape.height() / 2;
        // A soft shadow, 3 points down: a few widening strokes of faint black.
        for (int i = 10; i >= 1; --i) {
            QPainterPath halo;
            halo.addRoundedRect(shape.translated(0, 3).adjusted(-i, -i, i, i), radius + i,
                                radius + i);
            // 255 * 0.08 / 10 is 2.04, cut to an alpha of 2 for each layer. Where all ten layers
            // overlap they add up to about 20 of 255, and the shadow thins outwards as fewer
            // layers reach that far.
            painter.fillPath(halo, QColor(0, 0, 0, static_cast<int>(255 * 0.08 / 10)));
        }
        QPainterPath path;
        path.addRoundedRect(shape, radius, radius);
        painter.fillPath(path, resolve(Palette::surface, *this));
        painter.strokePath(path, QPen(resolve(Palette::rule, *this), 1));
    }

private:
    TextLinkButton* m_button;
};

} // namespace

// Builds the frame of the page once; later pages change only what the slots and folds hold. The
// calls at the end put the first page in place without animation.
ToDoPageView::ToDoPageView(ToDoPage page, bool scrolls, ToDoActions actions, bool reduceMotion,
                           QWidget* parent)
    : QWidget(parent), m_page(std::move(page)), m_scrolls(scrolls), m_actions(std::move(actions)),
      m_reduceMotion(reduceMotion)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto* frame = new QWidget;
    auto* centred = new QHBoxLayout(frame);
    centred->setContentsMargins(0, 0, 0, 0);
    m_content = new QWidget(frame);
    m_content->setMaximumWidth(kMaxWidth);
    centred->addWidget(m_content, 1, Qt::AlignTop);
    m_column = new QVBoxLayout(m_content);
    m_column->setContentsMargins(32, 32, 32, 72);
    m_column->setSpacing(24);

    m_header = makeSlot(m_content);
    m_skeleton = makeSlot(m_content);
    m_problem = makeSlot(m_content);
    m_column->addWidget(m_header);
    m_column->addWidget(m_skeleton);
    m_column->addWidget(m_problem);

    // The better section is laid out by layouts alone, without a widget of its own: its cards'
    // folds are children of the column itself, so nothing narrower cuts their shadows.
    auto* betterColumn = new QVBoxLayout;
    betterColumn->setContentsMargins(0, 0, 0, 0);
    betterColumn->setSpacing(16);
    m_betterHeading = makeSlot(m_content);
    m_betterEmpty = makeSlot(m_content);
    m_cardColumn = new CardColumn;
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    // No spacing here: each card carries its gap inside its fold, so the gap closes together with
    // the card.
    m_cardColumn->setSpacing(0);
    betterColumn->addWidget(m_betterHeading);
    betterColumn->addWidget(m_betterEmpty);
    betterColumn->addLayout(m_cardColumn);
    m_column->addLayout(betterColumn);

    auto* changes = new QWidget(m_content);
    changes->setObjectName("changes");
    auto* changesColumn = new QVBoxLayout(changes);
    changesColumn->setContentsMargins(0, 0, 0, 0);
    changesColumn->setSpacing(16);
    m_changesHeading = makeSlot(changes);
    m_changesEmpty = makeSlot(changes);
    auto* rowsPanel = new Panel(0, changes);
    auto* rowsBody = new QWidget(rowsPanel);
    m_rowColumn = new QVBoxLayout(rowsBody);
    // The rows' hover wash reaches 12 points past their text, which stands 20 points in.
    m_rowColumn->setContentsMargins(8, 4, 8, 4);
    m_rowColumn->setSpacing(0);
    rowsPanel->setContent(rowsBody);
    m_rowsPanel = rowsPanel;
    m_showMore = makeSlot(changes);
    changesColumn->addWidget(m_changesHeading);
    changesColumn->addWidget(m_changesEmpty);
    changesColumn->addWidget(m_rowsPanel);
    changesColumn->addWidget(m_showMore);
    m_column->addWidget(changes);

    m_hidden = makeSlot(m_content);
    m_column->addWidget(m_hidden);
    m_column->addStretch(1);

    // Scrolling moves only `frame`; the notice is a child of the view itself and stays where it
    // is.
    if (m_scrolls) {
        auto* scroll = new QScrollArea(this);
        FocusInView::follow(*scroll);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        scroll->viewport()->setAutoFillBackground(false);
        useSlimScrollBar(*scroll);
        scroll->setWidget(frame);
        outer->addWidget(scroll);
    } else {
        outer->addWidget(frame, 1);
    }

    rebuildStatic();
    syncCards(false);
    syncRows(false);
    syncNotice(false);
}

QWidget* ToDoPageView::makeHeader()
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* headline =
        new WrappedText(toQString(m_page.headline), pageTitleFont(30), Palette::ink, 0, box);
    headline->setObjectName("headline");
    column->addWidget(headline);
    auto* intro =
        new WrappedText(toQString(m_page.intro), Typeface::system(14), Palette::graphite, 0, box);
    intro->setMaximumWidth(700);
    column->addWidget(intro);
    if (m_page.waiting) {
        auto* waiting = new PhLabel(toQString(*m_page.waiting), Ph::hourglassMedium, 15,
                                    PhWeight::regular, box);
        waiting->title().setFont(Typeface::system(12));
        setForegroundTone(*waiting, Palette::graphite);
        column->addWidget(waiting, 0, Qt::AlignLeft);
    }
    if (!m_page.elsewhere.empty()) {
        auto* line = new QHBoxLayout;
        line->setContentsMargins(0, 2, 0, 0);
        line->setSpacing(16);
        for (const auto& other : m_page.elsewhere) {
            auto* link = new TextLinkButton(toQString(other.title), box);
            link->setFont(Typeface::system(12.5));
            link->setToolTip(plainToolTip(
                toQString(Strings::ToDo::elsewhereHelp(Strings::storeName(other.store)))));
            link->setObjectName(QStringLiteral("elsewhere"));
            // Copied out, because the click comes long after this loop and `other` is a reference
            // into m_page, which setPage replaces.
            const Store store = other.store;
            QObject::connect(link, &QAbstractButton::clicked, box, [this, store] {
                if (m_actions.switchStore) m_actions.switchStore(store);
            });
            auto* icon = new PhIcon(StoreChoices::glyph(store), 13, PhWeight::regular, box);
            auto* pair = new QHBoxLayout;
            pair->setSpacing(5);
            pair->addWidget(icon);
            pair->addWidget(link);
            line->addLayout(pair);
        }
        line->addStretch(1);
        column->addLayout(line);
    }
    return box;
}

// Fills the slots anew from m_page. Cards, rows and the notice are left to the sync methods, since
// their widgets can live on from one page to the next. While the page loads, only the header and
// the skeleton can be seen among the slots.
void ToDoPageView::rebuildStatic()
{
    fill(m_header, makeHeader());
    fill(m_skeleton, m_page.loading ? new ToDoSkeleton : nullptr);

    QWidget* problem = nullptr;
    if (!m_page.loading && m_page.problem) {
        auto* text = new WrappedText(toQString(*m_page.problem),
                                     Typeface::system(13, QFont::Medium), Palette::loss);
        problem = text;
    }
    fill(m_problem, problem);

    const bool showsBetter = !m_page.loading && m_page.better.has_value();
    if (!showsBetter) {
        fill(m_betterHeading, nullptr);
        fill(m_betterEmpty, nullptr);
    } else {
        const auto& better = *m_page.better;
        fill(m_betterHeading,
             heading(better.title,
                     better.detail.empty() ? std::nullopt : std::optional(better.detail),
                     std::nullopt));
        QWidget* empty = nullptr;
        if (better.cards.empty() && better.empty) {
            empty = new QWidget;
            auto* padded = new QVBoxLayout(empty);
            padded->setContentsMargins(0, 0, 0, 0);
            padded->addWidget(emptyPanel(*better.empty));
        }
        fill(m_betterEmpty, empty);
    }

    const bool showsChanges = !m_page.loading;
    // The parent is the `changes` widget, so one call shows or hides the whole section with its
    // heading, rows and link.
    m_changesHeading->parentWidget()->setVisible(showsChanges);
    const auto& changes = m_page.changes;
    fill(m_changesHeading, heading(changes.title, changes.detail, m_page.order));
    const bool emptyChanges = changes.rows.empty() && changes.empty;
    fill(m_changesEmpty, emptyChanges ? emptyPanel(*changes.empty) : nullptr);
    m_rowsPanel->setVisible(!emptyChanges);
    QWidget* more = nullptr;
    if (changes.showMore) {
        auto* link = new TextLinkButton(toQString(*changes.showMore));
        link->setObjectName("showMore");
        QObject::connect(link, &QAbstractButton::clicked, link, [this] {
            if (m_actions.showMore) m_actions.showMore();
        });
        auto* box = new QWidget;
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->addWidget(link);
        line->addStretch(1);
        more = box;
    }
    fill(m_showMore, showsChanges ? more : nullptr);

    QWidget* hidden = nullptr;
    if (!m_page.loading && m_page.hidden) {
        auto* box = new QWidget;
        auto* line = new QHBoxLayout(box);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(12);
        auto* eye = new PhIcon(Ph::eyeSlash, 15, PhWeight::regular, box);
        eye->setTone(Palette::graphite);
        line->addWidget(eye);
        auto* text = new ToneLabel(toQString(m_page.hidden->text), Palette::graphite, box);
        text->setFont(Typeface::system(12.5));
        line->addWidget(text);
        auto* again = new TextLinkButton(toQString(m_page.hidden->showAgain), box);
        again->setObjectName("showAgain");
        QObject::connect(again, &QAbstractButton::clicked, box, [this] {
            if (m_actions.showHidden) m_actions.showHidden();
        });
        line->addWidget(again);
        line->addStretch(1);
        hidden = box;
    }
    fill(m_hidden, hidden);
}

namespace {

using Folds = std::vector<std::pair<std::string, QPointer<QWidget>>>;

// The fold standing for `id` and not leaving, or null.
ToDoFold* keptFold(const Folds& folds, const std::string& id)
{
    const auto at = std::find_if(folds.begin(), folds.end(),
                                 [&](const auto& each) { return each.first == id; });
    // The pointer can be null: a closed fold deletes itself while its entry stays in the list
    // until the next arrange. A fold already leaving is not turned back, so an id that returns in
    // that time gets a new fold. On other folds the property is unset and reads as false.
    if (at == folds.end() || !at->second || at->second->property("leaving").toBool())
        return nullptr;
    return static_cast<ToDoFold*>(at->second.data());
}

// A new fold opens from nothing when the change is animated.
void unfold(ToDoFold& fold, bool animate, bool reduceMotion)
{
    if (!animate) return;
    // foldTo runs from the present state, so the fold must be closed first; otherwise it would run
    // from 0 to 0 and simply appear.
    fold.setFolded(1);
    fold.foldTo(0, reduceMotion);
}

// Closes, then deletes, the folds whose id is no longer in `ids` (at once when the change is not
// animated); answers their ids.
std::set<std::string> foldAway(Folds& folds, const std::set<std::string>& ids, bool animate,
                               bool reduceMotion)
{
    std::set<std::string> leaving;
    for (auto& [id, fold] : folds) {
        if (!fold || ids.contains(id)) continue;
        // Recorded before the check below, so a fold that began closing on an earlier page is
        // still answered, and arrange keeps its place in the column until it is gone.
        leaving.insert(id);
        if (fold->property("leaving").toBool()) continue;
        // Read by keptFold, cards and rows, which pass over the fold from now on though it is
        // still on the page.
        fold->setProperty("leaving", true);
        auto* folding = static_cast<ToDoFold*>(fold.data());
        if (animate)
            folding->foldTo(1, reduceMotion, [folding] { folding->deleteLater(); });
        else
            folding->deleteLater();
    }
    return leaving;
}

// Lines up the folds in `column` in the new order: the ids of `next`, each leaving fold kept after
// the one it followed before.
void arrange(QVBoxLayout& column, Folds& folds,
             const std::vector<std::pair<std::string, QWidget*>>& next,
             const std::set<std::string>& leaving)
{
    // Merges the old order into the new one. With A, X, B in `folds`, X leaving and A, N, B in
    // `next`: A is placed, N is new and is placed, then finding B at index 2 flushes X first,
    // which gives A, N, X, B.
    Folds ordered;
    std::set<std::string> placed;
    // Leaving folds that stood before any kept one go first.
    std::size_t old = 0;
    // Adds the leaving folds of the old list up to `until`. `old` only moves forward, so when kept
    // folds have changed order, a step back to an earlier one flushes nothing.
    auto flushLeaving = [&](std::size_t until) {
        for (; old < until && old < folds.size(); ++old) {
            const auto& [id, fold] = folds[old];
            if (fold && leaving.contains(id) && !placed.contains(id)) {
                ordered.emplace_back(id, fold);
                placed.insert(id);
            }
        }
    };
    for (const auto& [id, fold] : next) {
        const auto at = std::find_if(folds.begin(), folds.end(),
                                     [&](const auto& each) { return each.first == id; });
        // The added 1 takes the cursor past the kept fold itself; an id new to the list moves
        // nothing.
        if (at != folds.end()) flushLeaving(static_cast<std::size_t>(at - folds.begin()) + 1);
        ordered.emplace_back(id, fold);
        placed.insert(id);
    }
    flushLeaving(folds.size());
    // The folds are all taken out and put back, which is how the new order reaches the layout.
    // removeWidget drops the layout item but neither the fold nor its place, which the fold stores
    // itself.
    for (const auto& [id, fold] : folds)
        if (fold) column.removeWidget(fold);
    for (const auto& [id, fold] : ordered) {
        // Unlike addWidget, addItem gives the fold no parent, so the fold must already be a child
        // of the column's widget, as syncCards and syncRows make it. layoutItem keeps the shadow
        // room out of the place the layout counts.
        column.addItem(ToDoFold::layoutItem(*static_cast<ToDoFold*>(fold.data())));
        fold->show();
    }
    folds = std::move(ordered);
}

} // namespace

// Brings the card folds in line with m_page. A card whose id is still there gets its new data in
// the same widget, and a new id gets a new fold. While loading, or without a better section, `ids`
// stays empty and all cards leave.
void ToDoPageView::syncCards(bool animate)
{
    std::vector<std::pair<std::string, QWidget*>> next;
    std::set<std::string> ids;
    if (!m_page.loading && m_page.better) {
        for (const auto& card : m_page.better->cards) {
            ids.insert(card.id);
            if (auto* fold = keptFold(m_cardFolds, card.id)) {
                // The fold's content is the padding widget, whose children include its layout as
                // well, so the card is found by type.
                for (QObject* child : fold->content()->children())
                    if (auto* view = dynamic_cast<BetterKeywordCard*>(child)) view->setCard(card);
                next.emplace_back(card.id, fold);
                continue;
            }
            auto* padded = new QWidget;
            auto* column = new QVBoxLayout(padded);
            column->setContentsMargins(0, 0, 0, 16);
            // The card and the fold must be given the same kShadowRoom: the card keeps that room
            // empty on its edges, and the fold reaches past its place by it.
            column->addWidget(
                new BetterKeywordCard(card, m_actions, m_reduceMotion, padded, kShadowRoom));
            auto* fold = new ToDoFold(padded, m_content, kShadowRoom);
            unfold(*fold, animate, m_reduceMotion);
            next.emplace_back(card.id, fold);
        }
    }
    const auto leaving = foldAway(m_cardFolds, ids, animate, m_reduceMotion);
    // Without animation the leaving folds are only waiting to be deleted, so they are not laid out
    // again.
    arrange(*m_cardColumn, m_cardFolds, next, animate ? leaving : std::set<std::string>{});
}

// Does for rows what syncCards does for cards, with two differences: the row is itself the fold's
// content, so it is cast directly, and the folds have no shadow room. While loading, the loop ends
// before the first row and all rows leave.
void ToDoPageView::syncRows(bool animate)
{
    std::vector<std::pair<std::string, QWidget*>> next;
    std::set<std::string> ids;
    const auto& rows = m_page.changes.rows;
    for (std::size_t i = 0; i < rows.size() && !m_page.loading; ++i) {
        const auto& row = rows[i];
        ids.insert(row.id);
        if (auto* fold = keptFold(m_rowFolds, row.id)) {
            // The first-row flag is passed again for kept rows, since a row arriving or leaving
            // above changes which one is first.
            static_cast<ToDoRowView*>(fold->content())->setRow(row, i == 0);
            next.emplace_back(row.id, fold);
            continue;
        }
        auto* fold = new ToDoFold(new ToDoRowView(row, i == 0, m_actions, m_reduceMotion),
                                  m_rowColumn->parentWidget());
        unfold(*fold, animate, m_reduceMotion);
        next.emplace_back(row.id, fold);
    }
    const auto leaving = foldAway(m_rowFolds, ids, animate, m_reduceMotion);
    arrange(*m_rowColumn, m_rowFolds, next, animate ? leaving : std::set<std::string>{});
}

// Replaces the notice when its serial changes. The serial alone decides: equal serials, or none on
// both sides, leave the notice as it is even if its text differs.
void ToDoPageView::syncNotice(bool animate)
{
    std::optional<std::int64_t> serial;
    if (m_page.notice) serial = m_page.notice->serial;
    std::optional<std::int64_t> shown;
    if (m_notice) shown = m_notice->property("serial").toLongLong();
    if (serial == shown) return;
    const auto animation = toDoAnimation(m_reduceMotion);
    if (m_notice) {
        QWidget* old = m_notice;
        // Cleared before the old capsule slides out, so that noticeRest and resizeEvent deal with
        // its successor only.
        m_notice = nullptr;
        old->setProperty("leaving", true);
        if (animate) {
            const int from = old->y();
            auto* fade = new QGraphicsOpacityEffect(old);
            // Replacing the effect deletes the one an entrance may still write to: that entrance
            // stops with it.
            old->setGraphicsEffect(fade);
            auto* run = Motion::animate(
                *old, {fade}, 0, animation.milliseconds,
                [old, fade, from, this](double t) {
                    // The height is read on each step, so the slide ends at the bottom edge even
                    // if the view is resized. From 500 in a view 600 high, half way is 550.
                    old->move(old->x(), from + static_cast<int>((height() - from) * t));
                    fade->setOpacity(1 - t);
                },
                animation.curve);
            QObject::connect(run, &QVariantAnimation::finished, old, &QObject::deleteLater);
        } else {
            old->deleteLater();
        }
    }
    if (!m_page.notice) return;
    auto* notice = new NoticeCapsule(*m_page.notice, m_actions.undo, this);
    notice->setProperty("serial", QVariant::fromValue<qlonglong>(m_page.notice->serial));
    // Set before noticeRest is called, as that measures m_notice.
    m_notice = notice;
    notice->show();
    notice->raise();
    const QRect rest = noticeRest();
    // Gives the capsule its size; the steps below only move it.
    notice->setGeometry(rest);
    if (animate) {
        // In from the bottom edge, fading in.
        auto* fade = new QGraphicsOpacityEffect(notice);
        notice->setGraphicsEffect(fade);
        const int from = height();
        auto* run = Motion::animate(
            *notice, {fade}, 0, animation.milliseconds,
            [this, notice, fade, from](double t) {
                // Worked out anew on each step, because resizeEvent leaves the capsule alone while
                // it has an effect.
                const QRect target = noticeRest();
                notice->move(target.x(), from + static_cast<int>((target.y() - from) * t));
                fade->setOpacity(t);
            },
            animation.curve);
        QObject::connect(run, &QVariantAnimation::finished, notice, [this, notice] {
            // Taking the effect off hands the capsule over to resizeEvent; setting the full
            // geometry then catches up with a width that changed during the run.
            notice->setGraphicsEffect(nullptr);
            notice->setGeometry(noticeRest());
        });
    }
}

// Where the notice stands at rest, its shadow room included; an empty rectangle without a notice.
QRect ToDoPageView::noticeRest() const
{
    if (!m_notice) return {};
    auto* capsule = static_cast<NoticeCapsule*>(m_notice.data());
    const int shadow = NoticeCapsule::kShadow;
    // The capsule keeps 32 from each side, and its shadow room may lie in that margin. In a view
    // 800 wide the widget may take 800 - 64 + 24 = 760, and the capsule inside it 736.
    const int room = std::max(0, width() - 2 * 32 + 2 * shadow);
    const QSize hint = capsule->sizeHint();
    const int w = std::min(hint.width(), room);
    const int h = capsule->hasHeightForWidth() ? capsule->heightForWidth(w) : hint.height();
    // Adding `shadow` lowers the widget so that the capsule's own edge, not that of its shadow
    // room, ends kNoticeBottom above the view's bottom.
    return {(width() - w) / 2, height() - kNoticeBottom - h + shadow, w, h};
}

void ToDoPageView::setPage(ToDoPage page)
{
    // An equal page costs no rebuild and starts no animation.
    if (page == m_page) return;
    const std::int64_t count = m_page.count;
    m_page = std::move(page);
    rebuildStatic();
    // The headline's count rolls: a larger one comes up from below, a smaller one down from above.
    if (m_page.count != count) {
        if (auto* headline = m_header->findChild<QWidget*>(QStringLiteral("headline"))) {
            const double from = m_page.count > count ? kCountRoll : -kCountRoll;
            ToDoEntrance::enter(*headline, QPointF(0, from), 1, m_reduceMotion);
        }
    }
    syncCards(true);
    syncRows(true);
    syncNotice(true);
}

// Answers the cards that stay, in page order, without those folding away. The pointers last only
// as long as their folds, which a later setPage may send away.
std::vector<BetterKeywordCard*> ToDoPageView::cards() const
{
    std::vector<BetterKeywordCard*> found;
    for (const auto& [id, fold] : m_cardFolds) {
        if (!fold || fold->property("leaving").toBool()) continue;
        for (QObject* child : static_cast<ToDoFold*>(fold.data())->content()->children())
            if (auto* view = dynamic_cast<BetterKeywordCard*>(child)) found.push_back(view);
    }
    return found;
}

std::vector<ToDoRowView*> ToDoPageView::rows() const
{
    std::vector<ToDoRowView*> found;
    for (const auto& [id, fold] : m_rowFolds) {
        if (!fold || fold->property("leaving").toBool()) continue;
        found.push_back(static_cast<ToDoRowView*>(static_cast<ToDoFold*>(fold.data())->content()));
    }
    return found;
}

// Unlike cards() and rows(), this also answers a fold that is leaving, until it is deleted. Cards
// are searched before rows, and an unknown id gives null.
QWidget* ToDoPageView::foldOf(const std::string& id) const
{
    for (const auto* folds : {&m_cardFolds, &m_rowFolds})
        for (const auto& [each, fold] : *folds)
            if (each == id && fold) return fold;
    return nullptr;
}

void ToDoPageView::paintEvent(QPaintEvent*)
{
    // Paper to the edges, in the appearance the page is drawn in.
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

void ToDoPageView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_notice && !m_notice->graphicsEffect()) m_notice->setGeometry(noticeRest());
}

} // namespace tallisk
