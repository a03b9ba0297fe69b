/*
 * Lets the user write and send a reply to one review, with the text kept in the page model and not
 * only in the widget. Typing flows from the editor into the model's drafts, and the model's
 * `changed` signal flows back, refreshing the counter, the buttons or the error line by the field
 * it names. A flag stops the model's own text from being written back as an edit. Cancel acts on
 * the model at once, Send only after a confirmation. The composer holds the model by reference, so
 * the model must outlive it.
 */
#include "ReviewsScreen/ReviewComposer.h"

#include "Controls/FocusMark.h"
#include "Controls/InkButton.h"
#include "Controls/QuietButton.h"
#include "Glyphs/PhIcon.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Records/ReviewLimits.h"
#include "ReviewsScreen/ReviewsLayout.h"
#include "Strings/AlertEmail.h"
#include "Strings/Reviews.h"
#include "Theme/Discard.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <cmath>
#include <vector>

namespace tallisk {

namespace {

constexpr int kEditorSidePadding = 5;
// Counted twice over in `ReplyEditor::sizeHint` as well as in the layout's margins, so the two
// must stay in step.
constexpr int kEditorEndPadding = 8;

} // namespace

ReplyEditor::ReplyEditor(const QString& text, const QString& placeholder, QWidget* parent)
    : QWidget(parent), m_field(new QPlainTextEdit(this))
{
    auto* column = ReviewsLayout::column(this, 0);
    column->setContentsMargins(kEditorSidePadding, kEditorEndPadding, kEditorSidePadding,
                               kEditorEndPadding);
    m_field->setFrameShape(QFrame::NoFrame);
    m_field->setFont(Typeface::system(13));
    m_field->setPlaceholderText(placeholder);
    m_field->setPlainText(text);
    // Setting the text leaves the cursor at the start; at the end, the user carries on where the
    // draft stops.
    m_field->moveCursor(QTextCursor::End);
    // Neither the field nor its viewport fills its background, so the rounded box drawn in
    // `paintEvent` shows through instead of being covered by a square.
    m_field->viewport()->setAutoFillBackground(false);
    m_field->setAutoFillBackground(false);
    // Tab moves on instead of typing a tab character. The request climbs to the parents, which is
    // how it reaches `ReviewComposer::focusNextPrevChild`.
    m_field->setTabChangesFocus(true);
    // The box's border darkens while the field holds the focus: no ring around it as well.
    FocusMark::leaveToItself(*m_field);
    // Focus events go to the inner field, not to this box, so the filter is what tells the box to
    // redraw its border.
    m_field->installEventFilter(this);
    recolour();
    column->addWidget(m_field);
    setMinimumHeight(kMinHeight);
    setMaximumHeight(kMaxHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The box grows with its text up to its tallest, then the text scrolls inside it.
    connect(m_field->document()->documentLayout(),
            &QAbstractTextDocumentLayout::documentSizeChanged, this, [this] { updateGeometry(); });
}

QString ReplyEditor::text() const
{
    return m_field->toPlainText();
}

void ReplyEditor::setText(const QString& text)
{
    // Text that is already there is left alone: setting it again would clear the undo history and
    // throw the cursor to the end while the user types in the middle.
    if (m_field->toPlainText() == text) return;
    m_field->setPlainText(text);
    m_field->moveCursor(QTextCursor::End);
}

QSize ReplyEditor::sizeHint() const
{
    const QTextDocument& document = *m_field->document();
    // A plain text document's size counts lines, not points.
    const double lines = document.documentLayout()->documentSize().height();
    // With a line spacing of 16 and a document margin of 4, five lines ask for 80 + 8 + 16 = 104.
    // Three lines would give 72 and are raised to 96; twenty would give 344 and are held at 220.
    const double text = lines * QFontMetricsF(m_field->font()).lineSpacing() +
                        2 * document.documentMargin() + 2 * kEditorEndPadding;
    return {QWidget::sizeHint().width(),
            std::clamp(static_cast<int>(std::ceil(text)), kMinHeight, kMaxHeight)};
}

void ReplyEditor::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool focused = m_field->hasFocus();
    const double width = focused ? 1.5 : 1;
    QPainterPath path;
    // Inset by half the pen's width, 0.75 with focus and 0.5 without, so the border is not clipped
    // at the widget's edge.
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
    // Skips the palette change, and the repaint it brings, when both colours are already right;
    // this runs at each show and each palette event.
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
    // Only the first show takes the focus. A later one, as when the page is hidden and shown
    // again, leaves it where the user has put it.
    if (m_focusTaken) return;
    m_focusTaken = true;
    m_field->setFocus(Qt::OtherFocusReason);
}

bool ReplyEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_field &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        update();
    // The focus events are only watched: the base class's answer is passed on, so the field still
    // handles them itself.
    return QWidget::eventFilter(watched, event);
}

ReviewComposer::ReviewComposer(ReviewsModel& model, StoreReview review, Store store,
                               QWidget* parent)
    : QWidget(parent), m_model(model), m_review(std::move(review)), m_store(store)
{
    namespace Texts = Strings::Reviews;
    auto* column = ReviewsLayout::column(this, 8);

    const auto draft = m_model.drafts().find(m_review.id);
    m_editor =
        new ReplyEditor(toQString(draft != m_model.drafts().end() ? draft->second : std::string()),
                        toQString(Texts::placeholder()), this);
    // Connected after the editor has its first text, so seeding it is not reported as an edit.
    // Later texts from the model are kept out by `m_showing`.
    connect(&m_editor->field(), &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing) m_model.setDraft(m_review.id, m_editor->text().toStdString());
    });
    column->addWidget(m_editor);

    auto* info = new QWidget(this);
    auto* infoRow = ReviewsLayout::row(info, 6);
    auto* globe = new PhIcon(Ph::globeHemisphereWest, 13, PhWeight::regular, info);
    globe->setTone(Palette::graphite);
    infoRow->addWidget(globe, 0, Qt::AlignVCenter);
    auto* notice =
        ReviewsLayout::text(std::string(Texts::publicOn(m_store)), Palette::graphite, 11.5, info);
    infoRow->addWidget(notice, 1, Qt::AlignVCenter);
    infoRow->addSpacing(12);
    m_counter = ReviewsLayout::text("", Palette::graphite, 11.5, info);
    // The counter stays on one line at its own width, while the notice, which has the stretch,
    // gets what is left.
    m_counter->setWordWrap(false);
    infoRow->addWidget(m_counter, 0, Qt::AlignVCenter);
    column->addWidget(info);

    auto* buttons = new QWidget(this);
    // Far enough apart that the focus ring around Cancel, which stands clear of its letters,
    // does not run into Send Reply.
    auto* buttonRow = ReviewsLayout::row(buttons, FocusMark::kOutset + FocusMark::kTextRoom + 4);
    buttonRow->addStretch(1);
    m_cancel = new QuietButton(toQString(Strings::AlertEmail::cancel()), 13, true, buttons);
    connect(m_cancel, &QAbstractButton::clicked, this, [this] { m_model.cancelReply(m_review); });
    buttonRow->addWidget(m_cancel, 0, Qt::AlignVCenter);
    m_send = new InkButton(QString(), false, buttons);
    m_sendLabel = new WorkLabel(toQString(Texts::send()), Ph::paperPlaneTilt, false,
                                toQString(Strings::AlertEmail::sendingCode()));
    m_send->setLabel(m_sendLabel);
    m_send->setToolTip(plainToolTip(toQString(Texts::sendMessage(m_store))));
    connect(m_send, &QAbstractButton::clicked, this, [this] {
        // One question at a time. The pointer is a `QPointer` and turns null when the box deletes
        // itself, so Send works again after either answer. The result of `send` is dropped because
        // progress and failure are read from the model, through `sending()` and `errors()`.
        if (m_confirmation) return;
        m_confirmation = confirmReviewAction(*this, toQString(Strings::Reviews::sendQuestion()),
                                             toQString(Strings::Reviews::sendMessage(m_store)),
                                             toQString(Strings::Reviews::send()), false,
                                             [this] { static_cast<void>(m_model.send(m_review)); });
    });
    buttonRow->addWidget(m_send, 0, Qt::AlignVCenter);
    column->addWidget(buttons);

    // Must come after all the controls are made, since these calls write to the counter, the
    // buttons and the layout. `showDraft` ends in `showBusy`, so the two calls cover all three
    // refreshes.
    showDraft();
    showError();
    connect(&m_model, &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        if (field == ReviewsModel::Field::sending) showBusy();
        if (field == ReviewsModel::Field::drafts) showDraft();
        if (field == ReviewsModel::Field::errors) showError();
    });
}

// The layout gives the answer because wrapped text makes the height depend on the width.
int ReviewComposer::heightForWidth(int width) const
{
    return layout()->heightForWidth(width);
}

// Lists the controls that can take the focus now, finds the one that has it and steps to its
// neighbour. Past either end it hands over to `m_leave`, or to Qt's own chain when no such
// function is set.
bool ReviewComposer::focusNextPrevChild(bool next)
{
    std::vector<QWidget*> stops;
    for (QWidget* control : std::initializer_list<QWidget*>{&m_editor->field(), m_cancel, m_send}) {
        // Tested at each key press, as the set changes: with an empty reply Send is disabled, so
        // Tab from Cancel already leaves the composer.
        if (control->isEnabled() && control->isVisible() && (control->focusPolicy() & Qt::TabFocus))
            stops.push_back(control);
    }
    const QWidget* focused = QApplication::focusWidget();
    const auto at = std::find_if(stops.begin(), stops.end(), [focused](const QWidget* stop) {
        return stop == focused || stop->isAncestorOf(focused);
    });
    // The focus is on none of the stops, as while a reply is being sent: the controls are disabled
    // then and the composer itself may hold it.
    if (at == stops.end()) return QWidget::focusNextPrevChild(next);
    if (next && std::next(at) != stops.end()) {
        (*std::next(at))->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (!next && at != stops.begin()) {
        (*std::prev(at))->setFocus(Qt::BacktabFocusReason);
        return true;
    }
    if (!m_leave) return QWidget::focusNextPrevChild(next);
    m_leave(next);
    return true;
}

void ReviewComposer::showDraft()
{
    const auto draft = m_model.drafts().find(m_review.id);
    const std::string text = draft != m_model.drafts().end() ? draft->second : std::string();
    // The model's text shown is no edit of the user's: a draft dropped stays dropped.
    m_showing = true;
    m_editor->setText(toQString(text));
    m_showing = false;
    // The length is measured by `ReviewLimits` on the model's text, as `showBusy` measures the
    // editor's, so the counter and the Send button judge by the same count.
    const auto length = static_cast<std::int64_t>(ReviewLimits::length(text));
    const std::int64_t limit = ReviewLimits::replyLength(m_store);
    // The limit itself is still allowed: with a limit of 100, a reply of 100 keeps the quiet
    // colour and one of 101 turns to the loss tone in semibold.
    const bool over = length > limit;
    m_counter->setText(toQString(Strings::Reviews::counter(length, limit)));
    m_counter->setTone(over ? Palette::loss : Palette::graphite);
    m_counter->setFont(Typeface::system(11.5, over ? QFont::DemiBold : QFont::Normal));
    // A new text can cross the empty or the upper limit, so whether Send is allowed is worked out
    // again.
    showBusy();
}

void ReviewComposer::showBusy()
{
    const bool sending = m_model.sending().contains(m_review.id);
    const auto length =
        static_cast<std::int64_t>(ReviewLimits::length(m_editor->text().toStdString()));
    const bool allowed = length >= 1 && length <= ReviewLimits::replyLength(m_store);
    // A disabled control hands the keyboard focus on down the window's chain, and the page's
    // scroll view follows it wherever it lands, far from this review. While the reply goes the
    // composer itself holds the focus; when it is back, the editor takes it again, so a failed
    // reply can be corrected at once.
    QWidget* focused = window()->focusWidget();
    // Has to happen before the controls are disabled below, or Qt would already have moved the
    // focus on.
    if (sending && focused != nullptr && focused != this && isAncestorOf(focused))
        setFocus(Qt::OtherFocusReason);
    m_editor->setEnabled(!sending);
    m_cancel->setEnabled(!sending);
    m_sendLabel->setBusy(sending);
    setWorking(*m_send, sending);
    m_send->setEnabled(!sending && allowed);
    // Has to follow the enabling above, since a disabled editor cannot take the focus. It applies
    // only if the composer still holds the focus, so a user who has gone elsewhere is not pulled
    // back.
    if (!sending && focused == this) m_editor->field().setFocus(Qt::OtherFocusReason);
}

void ReviewComposer::showError()
{
    const auto error = m_model.errors().find(m_review.id);
    const std::optional<std::string> text =
        error != m_model.errors().end() ? std::optional(error->second) : std::nullopt;
    // The same message again keeps the line that is there rather than building a new one.
    if (m_error != nullptr && text && m_error->message().text() == toQString(*text)) return;
    discard(m_error);
    // Cleared at once, so `error()` gives null when no failure follows and never points to the
    // discarded line.
    m_error = nullptr;
    if (text) {
        m_error = new OutcomeLine(toQString(*text), false, this);
        layout()->addWidget(m_error);
    }
    updateGeometry();
}

QMessageBox* confirmReviewAction(QWidget& owner, const QString& title, const QString& message,
                                 const QString& action, bool destructive, std::function<void()> go)
{
    auto* box = new QMessageBox(QMessageBox::NoIcon, title, message, QMessageBox::NoButton, &owner);
    // Shown literally: text that looks like markup is not interpreted.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* chosen = box->addButton(action, destructive ? QMessageBox::DestructiveRole
                                                             : QMessageBox::AcceptRole);
    box->addButton(toQString(Strings::AlertEmail::cancel()), QMessageBox::RejectRole);
    // The clicked button is compared with the one added for the action, so Cancel never runs `go`.
    // With the owner as context, `go` is not called after the owner is gone.
    QObject::connect(box, &QMessageBox::buttonClicked, &owner,
                     [chosen, go = std::move(go)](QAbstractButton* clicked) {
                         if (clicked == chosen) go();
                     });
    // Returns at once instead of waiting for the answer, which arrives through the signal above.
    // The box deletes itself on closing, so a caller that keeps the pointer needs a guarded one,
    // as `m_confirmation` is.
    box->open();
    return box;
}

} // namespace tallisk
