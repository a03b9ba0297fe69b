/*
 * Shows a search field above a scrolling list and reports the id the user picks. Typing goes
 * through rebuild(), as does an arrow key while there are entries; it asks the owner's function
 * for the entries, throws the old rows away and makes new ones. The highlight is kept as an id and
 * not as a row, so it outlasts these rebuilds, while row pointers hold just until the next one.
 * centre() measures the rows that rebuild() made, so it has to come after it.
 */
#include "NicheScreen/NicheSearchList.h"

#include "Controls/CharterField.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Motion/HoverWash.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/RuleLine.h"
#include "Theme/SlimScrollBar.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/PointingHand.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace tallisk {

namespace {

// Used for both the keyboard wash and the hover wash, so that the two have the same corners.
constexpr double kRowRadius = 6;

// The face of one entry: its text, a check when it is the chosen one, and a soft ink wash when the
// keyboard points at it.
class SearchRowFace final : public QWidget {
public:
    // Both states are fixed when the face is made; showing another highlight or choice takes a new
    // face, which is why move() rebuilds the list.
    SearchRowFace(const NicheSearchList::Item& item, bool chosen, bool highlighted)
        : m_highlighted(highlighted)
    {
        setFixedHeight(NicheSearchList::kRowHeight);
        auto* line = BareLayout::row(this, 8);
        line->setContentsMargins(item.indented ? 24 : 12, 0, 12, 0);
        auto* text = new ToneLabel(toQString(item.text), Palette::ink, this);
        text->setFont(Typeface::system(13));
        // Ignoring the text's own width keeps a long name from widening the row or pushing the
        // check out of it.
        text->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        line->addWidget(text, 1);
        if (chosen) {
            auto* check = new PhIcon(Ph::check, 12, PhWeight::bold, this);
            check->setTone(Palette::ink);
            line->addWidget(check, 0, Qt::AlignVCenter);
        }
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_highlighted) return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kRowRadius, kRowRadius);
        painter.fillPath(shape, faded(resolve(Palette::ink, *this), 0.07));
    }

private:
    bool m_highlighted;
};

} // namespace

NicheSearchList::NicheSearchList(const QString& placeholder, const QString& empty, Items items,
                                 std::optional<std::string> chosen, Pick pick, QWidget* parent)
    : QWidget(parent), m_empty(empty), m_items(std::move(items)), m_chosen(std::move(chosen)),
      m_pick(std::move(pick)), m_field(new CharterField), m_scroll(new QScrollArea)
{
    setFixedSize(kWidth, kHeight);
    auto* column = BareLayout::column(this, 0);
    m_field->setPlaceholderText(placeholder);
    m_field->setFont(Typeface::system(13));
    // The filter sees the arrow keys before the field does, so the focus can stay in the field
    // while the highlight moves.
    m_field->installEventFilter(this);
    auto* fieldBox = new QWidget;
    BareLayout::column(fieldBox, 0)->addWidget(m_field);
    fieldBox->layout()->setContentsMargins(10, 10, 10, 10);
    column->addWidget(fieldBox);

    column->addWidget(new RuleLine);

    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    useSlimScrollBar(*m_scroll);
    column->addWidget(m_scroll, 1);

    connect(m_field, &QLineEdit::textChanged, this, [this] { rebuild(); });
    connect(m_field, &QLineEdit::returnPressed, this, [this] { submit(); });
    rebuild();
}

// Without a highlight, or when the highlighted id is not among the entries, either arrow starts at
// the first entry. Otherwise the step is held within the list: with three entries and the
// highlight at index 2, a step of 1 gives 3, which is clamped back to 2.
NicheSearchList::KeyAnswer NicheSearchList::move(int step, const std::vector<Item>& entries)
{
    if (entries.empty()) return KeyAnswer::ignored;
    const auto at =
        m_highlighted ? std::find_if(entries.begin(), entries.end(),
                                     [this](const Item& item) { return item.id == *m_highlighted; })
                      : entries.end();
    const std::ptrdiff_t last = std::ptrdiff_t(entries.size()) - 1;
    const std::ptrdiff_t position =
        at == entries.end() ? 0 : std::clamp<std::ptrdiff_t>(at - entries.begin() + step, 0, last);
    // The id is copied out before rebuild(), because `entries` is m_shown itself when a key led
    // here, and rebuild() replaces m_shown. Neither `entries` nor `at` may be used after that
    // call.
    m_highlighted = entries[std::size_t(position)].id;
    rebuild();
    centre(*m_highlighted);
    return KeyAnswer::handled;
}

void NicheSearchList::submit()
{
    // Typing does not clear m_highlighted, so it comes before whatever the current query shows.
    if (m_highlighted) {
        if (m_pick) m_pick(*m_highlighted);
    } else if (!m_shown.empty()) {
        if (m_pick) m_pick(m_shown.front().id);
    }
}

// The pointer is good until the next rebuild(), which replaces all the rows.
PlainHandButton* NicheSearchList::rowOf(const std::string& id) const
{
    const auto found = std::find_if(m_rowViews.begin(), m_rowViews.end(),
                                    [&id](const auto& each) { return each.first == id; });
    return found == m_rowViews.end() ? nullptr : found->second;
}

std::optional<QString> NicheSearchList::emptyText() const
{
    if (!m_shown.empty()) return std::nullopt;
    return m_empty;
}

// Returning true keeps the key from the field; other keys go on to it, so typing works as usual.
bool NicheSearchList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Arrows that move nothing stay with the field.
        if (key == Qt::Key_Down || key == Qt::Key_Up)
            return move(key == Qt::Key_Down ? 1 : -1, m_shown) == KeyAnswer::handled;
    }
    return QWidget::eventFilter(watched, event);
}

void NicheSearchList::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_field->setFocus(Qt::PopupFocusReason);
    // Brings the current choice into view without highlighting it, so Return still picks the first
    // entry shown until an arrow key is used.
    if (m_chosen) centre(*m_chosen);
}

void NicheSearchList::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::surface, *this));
}

// Makes the rows anew for the present query; an unset items function counts as no entries.
void NicheSearchList::rebuild()
{
    m_shown = m_items ? m_items(m_field->text().toStdString()) : std::vector<Item>{};
    // Read before the swap, since setWidget() puts the scroll bar back to 0.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // Emptied before the old rows go, so rowOf() cannot hand out one of them.
    m_rowViews.clear();
    m_rows = new QWidget;
    m_rows->setAutoFillBackground(false);
    auto* rows = BareLayout::column(m_rows, 0);
    rows->setContentsMargins(0, 4, 0, 4);
    if (m_shown.empty()) {
        auto* none = new ToneLabel(m_empty, Palette::graphite, m_rows);
        none->setFont(Typeface::system(12.5));
        none->setWordWrap(true);
        none->setContentsMargins(12, 12, 12, 12);
        rows->addWidget(none);
    }
    for (const Item& item : m_shown) {
        auto* button = new PlainHandButton(m_rows);
        // An unset m_chosen or m_highlighted equals no id, so no row is then marked.
        button->setLabel(new SearchRowFace(item, item.id == m_chosen, item.id == m_highlighted));
        button->setAccessibleName(toQString(item.text));
        button->setCheckable(true);
        button->setChecked(item.id == m_chosen);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        HoverWash::apply(*button, kRowRadius);
        // The click handler needs its own copy, as `item` refers into m_shown, which the next
        // rebuild replaces.
        const std::string id = item.id;
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            if (m_pick) m_pick(id);
        });
        // The inset keeps the washes 4 points off the list's sides. centre() relies on it being
        // the button's parent.
        auto* inset = new QWidget(m_rows);
        BareLayout::row(inset, 0)->addWidget(button);
        inset->layout()->setContentsMargins(4, 0, 4, 0);
        rows->addWidget(inset);
        m_rowViews.emplace_back(item.id, button);
    }
    rows->addStretch(1);
    // A row of the previous list may be the sender of this rebuild: it goes once its event is over.
    discard(m_scroll->takeWidget());
    // takeWidget() had to come first: setWidget() deletes a widget the area still holds, at once.
    m_scroll->setWidget(m_rows);
    // The scroll area fills what it is given; the list shows on the picker's surface.
    m_rows->setAutoFillBackground(false);
    m_scroll->verticalScrollBar()->setValue(scrolled);
}

// Scrolls so that the middle of the row meets the middle of the viewport. With rows 26 high, index
// 10 starts at 4 + 260 = 264 and has its middle at 277; in a viewport 290 high the bar goes to 277
// - 145 = 132. Near either end the bar's range holds the value. An id without a row changes
// nothing.
void NicheSearchList::centre(const std::string& id)
{
    PlainHandButton* row = rowOf(id);
    if (row == nullptr) return;
    m_rows->adjustSize();
    if (m_rows->layout() != nullptr) m_rows->layout()->activate();
    // Fresh rows have no final geometry until the layout has run, so size and layout are forced
    // here; otherwise the row's y() below could not be relied on.
    m_scroll->widget()->resize(
        m_scroll->viewport()->width(),
        std::max(m_rows->sizeHint().height(), m_scroll->viewport()->height()));
    m_rows->layout()->activate();
    const QWidget* inset = row->parentWidget();
    const int middle = inset->y() + inset->height() / 2;
    QScrollBar* bar = m_scroll->verticalScrollBar();
    // The range is set by hand because the bar may still have that of the previous rows, which
    // would cut the new value short.
    bar->setRange(0, std::max(0, m_rows->height() - m_scroll->viewport()->height()));
    bar->setValue(middle - m_scroll->viewport()->height() / 2);
}

} // namespace tallisk
