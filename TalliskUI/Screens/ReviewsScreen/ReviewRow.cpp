/*
 * Builds one review as a column of widgets. The constructor makes the header, body and author
 * once; below them hangs a tail that shows the reply button, the reply box or the composer. The
 * model's changed signal drives what follows: a change of composing, deletion or error rebuilds
 * the tail if this review's own state differs, while a change of draft or sending adjusts the open
 * composer in place. Typed text goes the other way, from the editor into the model's drafts.
 * Sending and deleting pass through a confirmation box before the model is called.
 */
#include "ReviewsScreen/ReviewRow.h"

#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Instruments/Eyebrow.h"
#include "PageModels/ReviewsModel.h"
#include "Records/ReviewLimits.h"
#include "ReviewsScreen/ReviewControls.h"
#include "ReviewsScreen/ReviewsLayout.h"
#include "Strings/AlertEmail.h"
#include "Strings/Reviews.h"
#include "Strings/TextHelpers.h"
#include "Theme/FieldFrame.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// Review and reply texts: wrapped, never cut, selectable for copying.
ToneLabel* bodyLabel(const std::string& text, QWidget* parent)
{
    auto* label = ReviewsLayout::text(text, Palette::ink, 13, parent);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

// TODO: take the design system's quiet button once it has one; until then a text link of the
// same size stands in.
QAbstractButton* quietButton(const QString& title, QWidget* parent)
{
    auto* button = new TextLinkButton(title, parent);
    button->setFont(Typeface::system(13));
    return button;
}

} // namespace

ReplyEditor::ReplyEditor(const QString& text, const QString& placeholder, QWidget* parent)
    : QWidget(parent), m_field(new QPlainTextEdit(this))
{
    auto* column = ReviewsLayout::column(this, 0);
    column->setContentsMargins(5, 8, 5, 8);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setFont(Typeface::system(13));
    m_field->setPlaceholderText(placeholder);
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
    // Neither the viewport nor the field fills its background, so the rounded surface drawn in
    // paintEvent shows through.
    m_field->viewport()->setAutoFillBackground(false);
    m_field->setAutoFillBackground(false);
    m_field->setTabChangesFocus(true);
    // Focus events go to the field, not to this widget, yet the border depends on them; the filter
    // lets eventFilter see them.
    m_field->installEventFilter(this);
    recolour();
    column->addWidget(m_field);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(kMaxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

QString ReplyEditor::text() const
{
    return m_field->toPlainText();
}

void ReplyEditor::setText(const QString& text)
{
    // Needed for typing: an edit goes to the model as a draft, and showDraft hands the draft back
    // through here. With equal text nothing happens, so the cursor stays where the user is typing,
    // the undo history survives and no further textChanged starts a loop.
    if (m_field->toPlainText() == text) return;
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
}

void ReplyEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_field->hasFocus();
    const double width = focused ? 1.5 : 1;
    QPainterPath path;
    // The pen straddles its path, so the path is drawn in by half the pen's width to keep the
    // whole border inside the widget: 0.75 on each side for the focused 1.5, 0.5 for the resting
    // 1.
    path.addRoundedRect(QRectF(rect()).adjusted(width / 2, width / 2, -width / 2, -width / 2), 8,
                        8);
    painter.fillPath(path, resolve(Palette::surface, *this));
    QColor border = resolve(focused ? Palette::ink : Palette::rule, *this);
    if (focused) border.setAlphaF(0.75f);
    painter.setPen(QPen(border, width));
    painter.drawPath(path);
}

void ReplyEditor::recolour()
{
    const QColor ink = resolve(Palette::ink, *this);
    const QColor graphite = resolve(Palette::graphite, *this);
    QPalette colours = m_field->palette();
    if (colours.color(QPalette::Text) == ink &&
        colours.color(QPalette::PlaceholderText) == graphite)
        return;
    colours.setColor(QPalette::PlaceholderText, graphite);
    colours.setColor(QPalette::Text, ink);
    m_field->setPalette(colours);
}

void ReplyEditor::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
        recolour();
    QWidget::changeEvent(event);
}

void ReplyEditor::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    recolour();
    if (m_focusTaken) return;
    m_focusTaken = true;
    m_field->setFocus(Qt::OtherFocusReason);
}

bool ReplyEditor::eventFilter(QObject* watched, QEvent* event)
{
    // Watches without consuming: the base class's answer lets the field handle the event as usual.
    // The repaint is queued, so by the time paintEvent asks hasFocus the field has its new state.
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    return QWidget::eventFilter(watched, event);
}

// The order matters at the end: the tail gets its layout before refresh, because buildTail fills
// that layout, and refresh runs before the signal is connected, so later signals meet a finished
// row.
ReviewRow::ReviewRow(ReviewsModel& model, StoreReview review, Store store, ReviewsClock clock,
                     QWidget* parent)
    : QWidget(parent), m_model(model), m_review(std::move(review)), m_store(store), m_clock(clock)
{
    auto* column = ReviewsLayout::column(this, 8);
    column->setContentsMargins(0, 12, 0, 12);

    auto* header = new QWidget(this);
    auto* headerRow = ReviewsLayout::row(header, 8);
    headerRow->addWidget(new Stars(m_review.rating, 12, header), 0, Qt::AlignVCenter);
    if (!m_review.title.empty()) {
        auto* title =
            ReviewsLayout::text(m_review.title, Palette::ink, 13.5, header, QFont::DemiBold);
        title->setWordWrap(true);
        headerRow->addWidget(title, 1, Qt::AlignVCenter);
    } else {
        headerRow->addStretch(1);
    }
    headerRow->addSpacing(12);
    auto* metaLine =
        ReviewsLayout::text(meta(m_review, m_store, m_clock), Palette::graphite, 11.5, header);
    metaLine->setWordWrap(false);
    headerRow->addWidget(metaLine, 0, Qt::AlignVCenter);
    column->addWidget(header);

    if (!m_review.body.empty()) column->addWidget(bodyLabel(m_review.body, this));
    const std::string author =
        m_review.author.empty() ? std::string(Strings::Reviews::anonymous()) : m_review.author;
    column->addWidget(ReviewsLayout::text(author, Palette::graphite, 11.5, this));

    m_tail = new QWidget(this);
    ReviewsLayout::column(m_tail, 8);
    column->addWidget(m_tail);
    refresh();

    // The row is the connection's context, so the link ends with the row. The signal names a kind
    // of change and no review, which is why refresh, showBusy and showDraft look up this review's
    // id in the model again.
    connect(&m_model, &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        using Field = ReviewsModel::Field;
        // These are the three things a Tail is compared by. Sending and drafts stay out of it: a
        // rebuild on them would replace the editor, and with it the cursor and the undo history,
        // while the user types.
        if (field == Field::composing || field == Field::deleting || field == Field::errors) {
            refresh();
        } else if (field == Field::sending) {
            showBusy();
        } else if (field == Field::drafts) {
            showDraft();
        }
    });
}

std::string ReviewRow::meta(const StoreReview& review, Store store, const ReviewsClock& clock)
{
    std::string place;
    if (store == Store::googlePlay) {
        if (const auto code = review.place()) place = Strings::Reviews::language(*code);
    } else if (review.country) {
        place = Strings::flag(*review.country) + " " + Strings::countryName(*review.country);
    }
    const std::string date = Strings::Reviews::date(review.date, clock.now, clock.calendar);
    return place.empty() ? date : place + " · " + date;
}

ReviewRow::Tail ReviewRow::tailNow() const
{
    Tail tail;
    tail.composing = m_model.composing() == m_review.id;
    tail.deleting = m_model.deleting().contains(m_review.id);
    if (const auto error = m_model.errors().find(m_review.id); error != m_model.errors().end())
        tail.error = error->second;
    return tail;
}

void ReviewRow::refresh()
{
    const Tail now = tailNow();
    // On the first call m_shownTail is empty, which equals no Tail, so the first tail is always
    // built. Later calls end here when the change belonged to another review.
    if (m_shownTail == now) return;
    // Stored before building, because buildTail, replyBox and composer read the state from
    // m_shownTail.
    m_shownTail = now;
    buildTail();
}

void ReviewRow::buildTail()
{
    QLayout* column = m_tail->layout();
    // takeAt hands over the layout item but not its widget, so the two are disposed of apart: the
    // item at once, the widget through deleteLater. Hiding it first keeps the old tail from
    // showing beside the new one until the event loop deletes it.
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* widget = item->widget()) {
            // Later: the button that was clicked may be the one going.
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
    // These pointed into the widgets just dropped. They go back to null so that the accessors
    // report absent parts and showBusy and showDraft, which test m_editor, do nothing without a
    // composer.
    m_replyButton = m_editLink = m_deleteLink = m_cancel = nullptr;
    m_editor = nullptr;
    m_send = nullptr;
    m_sendLabel = nullptr;
    m_counter = nullptr;
    m_error = nullptr;

    const Tail& tail = *m_shownTail;
    // The composer stands in place of the reply box and button even when a reply exists, and it
    // adds the error line itself, hence the early return.
    if (tail.composing) {
        column->addWidget(composer());
        return;
    }
    if (m_review.reply) {
        column->addWidget(replyBox(*m_review.reply));
    } else {
        auto* holder = new QWidget(m_tail);
        auto* row = ReviewsLayout::row(holder, 0);
        row->setContentsMargins(0, 4, 0, 0);
        auto* reply = new OutlineButton(toQString(Strings::Reviews::reply()), true, holder);
        reply->setToolTip(plainToolTip(toQString(Strings::Reviews::publicOn(m_store))));
        connect(reply, &QAbstractButton::clicked, this, [this] { m_model.compose(m_review); });
        row->addWidget(reply);
        row->addStretch(1);
        m_replyButton = reply;
        column->addWidget(holder);
    }
    if (tail.error) {
        m_error = new OutcomeLine(toQString(*tail.error), false, m_tail);
        column->addWidget(m_error);
    }
}

QWidget* ReviewRow::replyBox(const ReviewReply& reply)
{
    namespace Texts = Strings::Reviews;
    auto* holder = new QWidget(m_tail);
    auto* outer = ReviewsLayout::column(holder, 0);
    outer->setContentsMargins(0, 4, 0, 0);
    auto* box = new FieldFrame(Palette::paper, 10, holder);
    auto* column = ReviewsLayout::column(box, 6);
    column->setContentsMargins(12, 12, 12, 12);

    auto* line = new QWidget(box);
    auto* row = ReviewsLayout::row(line, 8);
    row->addWidget(makeEyebrow(Texts::yourReply(), line), 0, Qt::AlignVCenter);
    if (reply.date) {
        row->addWidget(ReviewsLayout::text(Texts::date(*reply.date, m_clock.now, m_clock.calendar),
                                           Palette::graphite, 11.5, line),
                       0, Qt::AlignVCenter);
    }
    if (reply.pending) {
        auto* icon = new PhIcon(Ph::hourglassMedium, 12, PhWeight::regular, line);
        icon->setTone(Palette::graphite);
        row->addWidget(icon, 0, Qt::AlignVCenter);
        row->addWidget(ReviewsLayout::text(std::string(Texts::waitingForApple()), Palette::graphite,
                                           11.5, line, QFont::Medium),
                       0, Qt::AlignVCenter);
    }
    row->addStretch(1);
    row->addSpacing(12);
    const bool deleting = m_shownTail->deleting;
    auto* edit = new TextLinkButton(toQString(Texts::editReply()), line);
    edit->setFont(Typeface::system(12));
    edit->setEnabled(!deleting);
    connect(edit, &QAbstractButton::clicked, this, [this] { m_model.compose(m_review); });
    row->addWidget(edit, 0, Qt::AlignVCenter);
    m_editLink = edit;
    // Where the store does not let a reply be deleted, no link is made and deleteLink stays null,
    // so users of the accessor must expect null even when a reply is shown.
    if (ReviewLimits::canDelete(m_store)) {
        row->addSpacing(4);
        auto* remove = new TextLinkButton(
            toQString(deleting ? Texts::deleting() : Texts::deleteReply()), line);
        remove->setFont(Typeface::system(12));
        remove->setEnabled(!deleting);
        setWorking(*remove, deleting);
        connect(remove, &QAbstractButton::clicked, this, [this] {
            confirm(toQString(Strings::Reviews::deleteQuestion()),
                    toQString(Strings::Reviews::deleteMessage()),
                    toQString(Strings::Reviews::deleteReply()), true, &ReviewRow::startDelete);
        });
        row->addWidget(remove, 0, Qt::AlignVCenter);
        m_deleteLink = remove;
    }
    column->addWidget(line);
    column->addWidget(bodyLabel(reply.body, box));
    outer->addWidget(box);
    return holder;
}

QWidget* ReviewRow::composer()
{
    namespace Texts = Strings::Reviews;
    auto* holder = new QWidget(m_tail);
    auto* column = ReviewsLayout::column(holder, 8);
    column->setContentsMargins(0, 4, 0, 0);

    // The text comes from the model, not from the editor that may have stood here before, so a
    // rebuild, say for a new error, brings back what was typed.
    const auto draft = m_model.drafts().find(m_review.id);
    m_editor =
        new ReplyEditor(toQString(draft != m_model.drafts().end() ? draft->second : std::string()),
                        toQString(Texts::placeholder()), holder);
    // Connected after the editor has its text, so filling it does not write a draft; from here on
    // an edit does.
    connect(&m_editor->field(), &QPlainTextEdit::textChanged, this,
            [this] { m_model.setDraft(m_review.id, m_editor->text().toStdString()); });
    column->addWidget(m_editor);

    auto* info = new QWidget(holder);
    auto* infoRow = ReviewsLayout::row(info, 6);
    auto* globe = new PhIcon(Ph::globeHemisphereWest, 13, PhWeight::regular, info);
    globe->setTone(Palette::graphite);
    infoRow->addWidget(globe, 0, Qt::AlignVCenter);
    auto* notice =
        ReviewsLayout::text(std::string(Texts::publicOn(m_store)), Palette::graphite, 11.5, info);
    notice->setWordWrap(true);
    infoRow->addWidget(notice, 1, Qt::AlignVCenter);
    infoRow->addSpacing(12);
    m_counter = ReviewsLayout::text("", Palette::graphite, 11.5, info);
    infoRow->addWidget(m_counter, 0, Qt::AlignVCenter);
    column->addWidget(info);

    auto* buttons = new QWidget(holder);
    auto* buttonRow = ReviewsLayout::row(buttons, 8);
    buttonRow->addStretch(1);
    m_cancel = quietButton(toQString(Strings::AlertEmail::cancel()), buttons);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_model.cancelReply(m_review); });
    buttonRow->addWidget(m_cancel, 0, Qt::AlignVCenter);
    m_send = new InkButton(QString(), false, buttons);
    m_sendLabel = new WorkLabel(toQString(Texts::send()), Ph::paperPlaneTilt, false,
                                toQString(Strings::AlertEmail::sendingCode()));
    m_send->setLabel(m_sendLabel);
    m_send->setToolTip(plainToolTip(toQString(Texts::sendMessage(m_store))));
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        confirm(toQString(Strings::Reviews::sendQuestion()),
                toQString(Strings::Reviews::sendMessage(m_store)),
                toQString(Strings::Reviews::send()), false, &ReviewRow::startSend);
    });
    buttonRow->addWidget(m_send, 0, Qt::AlignVCenter);
    column->addWidget(buttons);

    if (m_shownTail->error) {
        m_error = new OutcomeLine(toQString(*m_shownTail->error), false, holder);
        column->addWidget(m_error);
    }
    // Called last, since showDraft and showBusy use the counter, the cancel button and the send
    // button, which must exist by now.
    showDraft();
    showBusy();
    return holder;
}

void ReviewRow::showDraft()
{
    if (!m_editor) return;
    const auto draft = m_model.drafts().find(m_review.id);
    const std::string text = draft != m_model.drafts().end() ? draft->second : std::string();
    m_editor->setText(toQString(text));
    const auto length = static_cast<std::int64_t>(ReviewLimits::length(text));
    const std::int64_t limit = ReviewLimits::replyLength(m_store);
    // A text exactly at the limit is still within it, matching the test in showBusy: with a limit
    // of 100, a length of 100 keeps the plain counter and 101 turns it bold and loss-toned.
    const bool over = length > limit;
    m_counter->setText(toQString(Strings::Reviews::counter(length, limit)));
    m_counter->setTone(over ? Palette::loss : Palette::graphite);
    m_counter->setFont(Typeface::system(11.5, over ? QFont::DemiBold : QFont::Normal));
    showBusy();
}

void ReviewRow::showBusy()
{
    if (!m_editor) return;
    const bool sending = m_model.sending().contains(m_review.id);
    // Measured from the editor's current text. Length 0 keeps Send disabled, as does one above the
    // store's limit.
    const auto length =
        static_cast<std::int64_t>(ReviewLimits::length(m_editor->text().toStdString()));
    const bool allowed = length >= 1 && length <= ReviewLimits::replyLength(m_store);
    m_editor->setEnabled(!sending);
    m_cancel->setEnabled(!sending);
    m_sendLabel->setBusy(sending);
    setWorking(*m_send, sending);
    m_send->setEnabled(!sending && allowed);
}

// Opens the question without blocking: it returns at once, and `start` is called later from the
// button's signal. The box is a child of the row, so it goes with the row, and the row is the
// connection's context, so `start` never runs on a deleted row.
void ReviewRow::confirm(const QString& title, const QString& message, const QString& action,
                        bool destructive, void (ReviewRow::*start)())
{
    // One question at a time: a second click while a box is open is ignored. The QPointer turns
    // null when the box deletes itself on closing, which lets the next question through.
    if (m_confirmation) return;
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* go = box->addButton(action, destructive ? QMessageBox::DestructiveRole
                                                         : QMessageBox::AcceptRole);
    box->addButton(toQString(Strings::AlertEmail::cancel()), QMessageBox::RejectRole);
    connect(box, &QMessageBox::buttonClicked, this, [this, go, start](QAbstractButton* clicked) {
        if (clicked == go) (this->*start)();
    });
    m_confirmation = box;
    box->open();
}

// The review is passed but not the reply's text: the model has that already as this review's
// draft. The result is dropped here because the row follows progress and errors through the
// changed signal.
void ReviewRow::startSend()
{
    static_cast<void>(m_model.send(m_review));
}

void ReviewRow::startDelete()
{
    static_cast<void>(m_model.deleteReply(m_review));
}

} // namespace tallisk
