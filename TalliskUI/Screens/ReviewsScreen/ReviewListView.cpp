#include "ReviewsScreen/ReviewListView.h"

#include "Controls/FocusMark.h"
#include "Controls/InkButton.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "ReviewsScreen/ReviewComposer.h"
#include "ReviewsScreen/ReviewListModel.h"
#include "Strings/Reviews.h"
#include "Theme/Discard.h"
#include "Theme/FocusInView.h"
#include "Theme/QtText.h"

#include <QAbstractButton>
#include <QEvent>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolTip>

#include <algorithm>

namespace tallisk {

namespace {

// The rows measured at once, before they are drawn: the first screenful and some, so the first
// picture of the list stands exactly where it will stay.
constexpr int kMeasuredAtOnce = 30;
// The drawings kept for the next frame: more than a screenful of rows.
constexpr std::size_t kDrawingsKept = 64;

class ReviewRowDelegate final : public QAbstractItemDelegate {
public:
    explicit ReviewRowDelegate(ReviewListView& view) : QAbstractItemDelegate(&view), m_view(view) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override
    {
        m_view.paintRow(*painter, option.rect, index.row());
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return {std::max(1, m_view.viewport()->width()), m_view.rowHeight(index.row())};
    }

private:
    ReviewListView& m_view;
};

} // namespace

ReviewListView::ReviewListView(ReviewsModel& model, ReviewListModel& list, Store store,
                               ReviewsClock clock, QWidget* parent)
    : QListView(parent), m_model(model), m_list(list), m_store(store), m_clock(clock),
      m_delegate(new ReviewRowDelegate(*this))
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The keyboard comes in by Tab alone, onto a row's part; a click presses the part instead.
    setFocusPolicy(Qt::TabFocus);
    // The list rings the part that holds the keyboard, not itself, and brings that part into view.
    FocusMark::leaveToItself(*this);
    FocusInView::leaveToItself(*this);
    setUniformItemSizes(false);
    setMouseTracking(true);
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    viewport()->setMouseTracking(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setItemDelegate(m_delegate);
    setModel(&m_list);

    connect(&m_list, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                for (int row = from.row(); row <= to.row(); ++row)
                    forget(m_list.review(row).id);
                relayout();
            });
    // A drawing refers to its review in the list: rows added or taken away may move them all.
    const auto moved = [this] {
        m_drawn.clear();
        syncComposer();
        relayout();
    };
    for (const auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(&m_list, signal, this, moved);
    connect(&m_list, &QAbstractItemModel::modelReset, this, moved);
    connect(&m_model, &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        using Field = ReviewsModel::Field;
        if (field == Field::composing || field == Field::deleting || field == Field::errors)
            followMarks();
    });
    followMarks();
}

ReviewListView::~ReviewListView() = default;

std::shared_ptr<const ReviewRowDrawing> ReviewListView::drawing(int row) const
{
    const StoreReview& review = m_list.review(row);
    const int width = std::max(1, viewport()->width());
    const ReviewRowState state = stateOf(review);
    const int composer = composerHeight(review);
    // The rows in sight are drawn frame after frame: laid out once while nothing of theirs
    // changes.
    if (const auto drawn = m_drawn.find(review.id); drawn != m_drawn.end()) {
        const Drawn& held = drawn->second;
        if (held.width == width && held.state == state && held.composer == composer)
            return held.drawing;
    }
    if (m_drawn.size() >= kDrawingsKept) m_drawn.clear();
    auto words = m_words.find(review.id);
    if (words == m_words.end())
        words = m_words.emplace(review.id, ReviewRowDrawing::words(review, m_store, m_clock)).first;
    auto made = std::make_shared<const ReviewRowDrawing>(review, m_store, words->second, state,
                                                         width, composer);
    m_drawn[review.id] = Drawn{width, state, composer, made};
    return made;
}

QRect ReviewListView::rowRect(int row) const
{
    return visualRect(m_list.index(row));
}

int ReviewListView::measuredRows() const
{
    const int width = std::max(1, viewport()->width());
    return static_cast<int>(
        std::count_if(m_heights.begin(), m_heights.end(), [width](const auto& each) {
            return each.second.exact && each.second.width == width;
        }));
}

ReviewRowState ReviewListView::stateOf(const StoreReview& review) const
{
    ReviewRowState state;
    state.composing = m_composer != nullptr && m_composer->review().id == review.id;
    state.deleting = m_model.deleting().contains(review.id);
    // While the composer is open the error shows inside it.
    if (!state.composing) {
        if (const auto error = m_model.errors().find(review.id); error != m_model.errors().end())
            state.error = error->second;
    }
    return state;
}

int ReviewListView::composerHeight(const StoreReview& review) const
{
    if (m_composer == nullptr || m_composer->review().id != review.id) return 0;
    return m_composer->heightForWidth(std::max(1, viewport()->width()));
}

int ReviewListView::rowHeight(int row) const
{
    const StoreReview& review = m_list.review(row);
    const int width = std::max(1, viewport()->width());
    auto& known = m_heights[review.id];
    if (known.width == width && (known.exact || row >= kMeasuredAtOnce)) return known.height;
    if (row >= kMeasuredAtOnce && composerHeight(review) == 0) {
        known = Height{width, ReviewRowDrawing::estimate(review, width), false};
        return known.height;
    }
    known = Height{width, drawing(row)->height(), true};
    return known.height;
}

void ReviewListView::paintRow(QPainter& painter, const QRect& rect, int row) const
{
    const auto drawn = drawing(row);
    const StoreReview& review = m_list.review(row);
    m_heights[review.id] = Height{std::max(1, viewport()->width()), drawn->height(), true};
    if (drawn->height() != rect.height() && !m_relayoutAsked) {
        // The estimate was off: lay the rows out again with the true height, after this frame.
        m_relayoutAsked = true;
        auto* self = const_cast<ReviewListView*>(this);
        QMetaObject::invokeMethod(
            self,
            [self] {
                self->m_relayoutAsked = false;
                self->relayout();
            },
            Qt::QueuedConnection);
    }
    std::optional<ReviewPart> hovered;
    if (m_hovered && m_hovered->row == row) hovered = m_hovered->part;
    painter.save();
    painter.setClipRect(rect);
    drawn->paint(painter, rect.topLeft(), *this, hovered, row > 0);
    painter.restore();
}

QRect ReviewListView::keyedRing() const
{
    if (!m_keyed || m_keyed->row >= m_list.rowCount()) return {};
    const QRect part = drawing(m_keyed->row)->partRect(m_keyed->part);
    if (part.isEmpty()) return {};
    const int outset = FocusMark::kOutset;
    return part.translated(rowRect(m_keyed->row).topLeft())
        .adjusted(-outset, -outset, outset, outset);
}

int ReviewListView::contentHeight() const
{
    // An empty view answers -1.
    return std::max(0, contentsSize().height());
}

QSize ReviewListView::sizeHint() const
{
    return {QListView::sizeHint().width(), contentHeight()};
}

QSize ReviewListView::minimumSizeHint() const
{
    return {0, contentHeight()};
}

void ReviewListView::relayout()
{
    doItemsLayout();
    viewport()->update();
}

void ReviewListView::updateGeometries()
{
    QListView::updateGeometries();
    const int height = contentHeight();
    if (height != this->height() || minimumHeight() != height) setFixedHeight(height);
    placeComposer();
    placeRing();
}

void ReviewListView::resizeEvent(QResizeEvent* event)
{
    const bool wider = event->size().width() != event->oldSize().width();
    QListView::resizeEvent(event);
    // Rows are as wide as the view: a new width lays them out again.
    if (wider) relayout();
}

bool ReviewListView::viewportEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::Leave:
        hover(std::nullopt);
        break;
    case QEvent::ToolTip: {
        const auto* help = static_cast<QHelpEvent*>(event);
        const auto hit = hitAt(help->pos());
        if (hit && hit->part == ReviewPart::reply) {
            QToolTip::showText(help->globalPos(),
                               plainToolTip(toQString(Strings::Reviews::publicOn(m_store))),
                               viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    default:
        break;
    }
    return QListView::viewportEvent(event);
}

std::optional<ReviewListView::Hit> ReviewListView::hitAt(QPoint point) const
{
    const QModelIndex index = indexAt(point);
    if (!index.isValid()) return std::nullopt;
    const QRect rect = visualRect(index);
    const auto drawn = drawing(index.row());
    const auto part = drawn->partAt(point - rect.topLeft());
    if (!part || !drawn->enabled(*part)) return std::nullopt;
    return Hit{index.row(), *part};
}

void ReviewListView::hover(std::optional<Hit> hit)
{
    if (hit == m_hovered) return;
    if (m_hovered) viewport()->update(rowRect(m_hovered->row));
    m_hovered = hit;
    if (hit) {
        viewport()->update(rowRect(hit->row));
        viewport()->setCursor(Qt::PointingHandCursor);
    } else {
        viewport()->unsetCursor();
    }
}

void ReviewListView::mousePressEvent(QMouseEvent* event)
{
    m_pressed =
        event->button() == Qt::LeftButton ? hitAt(event->position().toPoint()) : std::nullopt;
    event->accept();
}

void ReviewListView::mouseReleaseEvent(QMouseEvent* event)
{
    const auto pressed = m_pressed;
    m_pressed.reset();
    event->accept();
    if (pressed && hitAt(event->position().toPoint()) == pressed) activate(*pressed);
}

void ReviewListView::mouseMoveEvent(QMouseEvent* event)
{
    hover(hitAt(event->position().toPoint()));
    event->accept();
}

void ReviewListView::keyPressEvent(QKeyEvent* event)
{
    const bool press = event->key() == Qt::Key_Space || event->key() == Qt::Key_Return ||
                       event->key() == Qt::Key_Enter;
    if (press && event->modifiers() == Qt::NoModifier && m_keyed &&
        m_keyed->row < m_list.rowCount() && drawing(m_keyed->row)->enabled(m_keyed->part)) {
        event->accept();
        activate(Hit{m_keyed->row, m_keyed->part});
        return;
    }
    // The rows are no items to move between: the page scrolls with the arrows instead.
    event->ignore();
}

void ReviewListView::focusInEvent(QFocusEvent* event)
{
    QListView::focusInEvent(event);
    // Come in by Tab or Backtab, the keyboard stands on the first or last part of the list.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        const bool forward = event->reason() == Qt::TabFocusReason;
        if (const auto first = placeNext(std::nullopt, forward)) {
            take(*first, forward);
            return;
        }
    }
    keyTo(m_keyed);
}

void ReviewListView::focusOutEvent(QFocusEvent* event)
{
    QListView::focusOutEvent(event);
    placeRing();
}

void ReviewListView::placeRing()
{
    const QRect ring = hasFocus() ? keyedRing() : QRect();
    QWidget* host = parentWidget();
    if (ring.isEmpty() || host == nullptr) {
        if (m_ring) m_ring->hide();
        return;
    }
    // The ring hangs from the list's holder, which has room for it beside the rows' edges.
    if (m_ring && m_ring->parentWidget() != host) discard(m_ring.data());
    if (!m_ring) m_ring = FocusMark::makeRing(*host);
    m_ring->setGeometry(ring.translated(mapTo(host, QPoint(0, 0))));
    m_ring->show();
    m_ring->raise();
}

bool ReviewListView::focusNextPrevChild(bool next)
{
    if (!hasFocus()) return QListView::focusNextPrevChild(next);
    std::optional<Place> from;
    if (m_keyed) from = Place{m_keyed->row, m_keyed->part};
    if (const auto to = placeNext(from, next)) {
        take(*to, next);
    } else {
        leaveList(next);
    }
    return true;
}

std::vector<ReviewListView::Place> ReviewListView::placesOf(int row) const
{
    std::vector<Place> places;
    const auto drawn = drawing(row);
    for (const ReviewPart part : {ReviewPart::reply, ReviewPart::edit, ReviewPart::remove}) {
        if (drawn->enabled(part)) places.push_back(Place{row, part});
    }
    if (m_composer != nullptr && m_composer->review().id == m_list.review(row).id)
        places.push_back(Place{row, std::nullopt});
    return places;
}

std::optional<ReviewListView::Place> ReviewListView::placeNext(std::optional<Place> from,
                                                               bool forward) const
{
    const int rows = m_list.rowCount();
    if (rows == 0) return std::nullopt;
    int row = from ? std::clamp(from->row, 0, rows - 1) : (forward ? 0 : rows - 1);
    std::vector<Place> places = placesOf(row);
    auto at = from ? std::find(places.begin(), places.end(), *from) : places.end();
    if (from && at != places.end()) {
        if (forward && std::next(at) != places.end()) return *std::next(at);
        if (!forward && at != places.begin()) return *std::prev(at);
    } else if (!from && !places.empty()) {
        return forward ? places.front() : places.back();
    }
    // On to the rows beyond: the first (or last) place of the next row that has one.
    for (row += forward ? 1 : -1; row >= 0 && row < rows; row += forward ? 1 : -1) {
        places = placesOf(row);
        if (!places.empty()) return forward ? places.front() : places.back();
    }
    return std::nullopt;
}

void ReviewListView::take(const Place& place, bool forward)
{
    if (place.part) {
        keyTo(Stop{place.row, *place.part});
        // Handed on within the list: not the way in from outside, which starts at an end.
        if (!hasFocus()) setFocus(Qt::OtherFocusReason);
        return;
    }
    if (m_composer == nullptr) return;
    keyTo(std::nullopt);
    // Into the composer at its first control, or from below at its last one that takes the keys.
    std::vector<QWidget*> controls{&m_composer->editor()->field(), m_composer->cancelButton(),
                                   m_composer->sendButton()};
    if (!forward) std::reverse(controls.begin(), controls.end());
    for (QWidget* control : controls) {
        if (control->isEnabled() && control->isVisible()) {
            control->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

void ReviewListView::keyTo(std::optional<Stop> stop)
{
    m_keyed = stop;
    placeRing();
    const QRect ring = hasFocus() ? keyedRing() : QRect();
    if (!ring.isEmpty()) FocusInView::bringIntoView(*this, ring);
}

void ReviewListView::activate(const Hit& hit)
{
    const StoreReview review = m_list.review(hit.row);
    if (hit.part != ReviewPart::remove) {
        m_model.compose(review);
        return;
    }
    if (m_confirmation) return;
    m_confirmation = confirmReviewAction(
        *this, toQString(Strings::Reviews::deleteQuestion()),
        toQString(Strings::Reviews::deleteMessage()), toQString(Strings::Reviews::deleteReply()),
        true, [this, review] { static_cast<void>(m_model.deleteReply(review)); });
}

void ReviewListView::followMarks()
{
    syncComposer();
    std::map<std::string, ReviewRowState> marks;
    const auto mark = [&](const std::string& id) {
        if (const auto row = m_list.rowOf(id)) marks[id] = stateOf(m_list.review(*row));
    };
    if (const auto& composing = m_model.composing()) mark(*composing);
    for (const std::string& id : m_model.deleting())
        mark(id);
    for (const auto& [id, error] : m_model.errors())
        mark(id);
    bool changed = false;
    for (const auto& [id, state] : marks) {
        const auto held = m_marks.find(id);
        if (held == m_marks.end() || held->second != state) {
            forget(id);
            changed = true;
        }
    }
    for (const auto& [id, state] : m_marks) {
        if (!marks.contains(id)) {
            forget(id);
            changed = true;
        }
    }
    m_marks = std::move(marks);
    if (changed) relayout();
}

void ReviewListView::syncComposer()
{
    const auto& composing = m_model.composing();
    const std::optional<int> row = composing ? m_list.rowOf(*composing) : std::nullopt;
    if (m_composer != nullptr && (!row || m_composer->review().id != *composing)) {
        forget(m_composer->review().id);
        // A composer hidden with the keyboard in it hands the focus on down the window's chain,
        // and the page's scroll view follows it wherever it lands, far from this review: the
        // list, which stays where it is, takes the focus first.
        // The keyboard goes back to what opened the composer: its row's reply button.
        const QWidget* focused = window()->focusWidget();
        if (focused != nullptr && (focused == m_composer || m_composer->isAncestorOf(focused))) {
            std::optional<Stop> reply;
            if (const auto closed = m_list.rowOf(m_composer->review().id))
                reply = Stop{*closed, ReviewPart::reply};
            m_keyed = reply;
            setFocus(Qt::OtherFocusReason);
        }
        // Later: its Cancel button may be the sender of the change.
        m_composer->hide();
        m_composer->deleteLater();
        m_composer = nullptr;
        // Its row closes up, and the rows below move up with it.
        relayout();
        // The reply button shows again where the composer stood, ringed and in view.
        if (hasFocus()) keyTo(m_keyed);
    }
    if (row && m_composer == nullptr) {
        m_composer = new ReviewComposer(m_model, m_list.review(*row), m_store, viewport());
        m_composer->installEventFilter(this);
        // A new widget joins the window's keyboard order at its end: the composer's editor goes
        // right after the list instead, and past its controls the keyboard goes on from the list,
        // to what follows it or what comes before it.
        setTabOrder(this, &m_composer->editor()->field());
        m_composer->setLeaving([this](bool forward) { leaveComposer(forward); });
        forget(*composing);
        // Laid out before it shows, so it opens at its height in its place.
        doItemsLayout();
        m_composer->show();
    }
}

void ReviewListView::leaveComposer(bool forward)
{
    if (m_composer != nullptr) {
        if (const auto row = m_list.rowOf(m_composer->review().id)) {
            if (const auto to = placeNext(Place{*row, std::nullopt}, forward)) {
                take(*to, forward);
                return;
            }
        }
    }
    leaveList(forward);
}

void ReviewListView::leaveList(bool forward)
{
    // The first control of the window's chain on that side of the list, the list and what it
    // holds left out.
    for (QWidget* at = forward ? nextInFocusChain() : previousInFocusChain(); at != this;
         at = forward ? at->nextInFocusChain() : at->previousInFocusChain()) {
        if (isAncestorOf(at) || !at->isEnabled() || !at->isVisible() ||
            !(at->focusPolicy() & Qt::TabFocus))
            continue;
        // The page's scroll view brings it into sight.
        at->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
        return;
    }
}

void ReviewListView::placeComposer()
{
    if (m_composer == nullptr) return;
    const auto row = m_list.rowOf(m_composer->review().id);
    if (!row) return;
    const QRect composer = drawing(*row)->composerRect().translated(rowRect(*row).topLeft());
    if (m_composer->geometry() != composer) m_composer->setGeometry(composer);
}

void ReviewListView::forget(const std::string& id)
{
    m_heights.erase(id);
    m_words.erase(id);
    m_drawn.erase(id);
}

void ReviewListView::changeEvent(QEvent* event)
{
    QListView::changeEvent(event);
    if (event->type() == QEvent::ParentChange) placeRing();
}

bool ReviewListView::eventFilter(QObject* watched, QEvent* event)
{
    // The composer grew or shrank (an error line, a longer reply): its row follows.
    if (watched == m_composer && event->type() == QEvent::LayoutRequest) {
        const auto row = m_list.rowOf(m_composer->review().id);
        if (row && rowRect(*row).height() != drawing(*row)->height()) {
            forget(m_composer->review().id);
            QMetaObject::invokeMethod(
                this, [this] { relayout(); }, Qt::QueuedConnection);
        }
    }
    return QListView::eventFilter(watched, event);
}

} // namespace tallisk
