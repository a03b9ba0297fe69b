/*
 * Shows the e-mail channel of the alert settings as one row whose content follows the step the
 * model is in: no address, entering one, waiting for a code, checking it, or confirmed. Clicks and
 * typing go to the model, and its change signal brings the result back, so the row keeps no copy
 * of the address, code or step. A change of step, sending, switch or status rebuilds the detail
 * and the trailing control together, while typed text and notes are updated in place. Pointers to
 * the field, boxes and switch therefore hold from one rebuild to the next and are null when the
 * current step has no such widget.
 */
#include "SettingsScreen/AlertChannelRows.h"

#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Theme/Discard.h"
#include "Motion/Motion.h"
#include "Records/Day.h"
#include "SettingsScreen/AlertControls.h"
#include "Strings/AlertEmail.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/Spinner.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallisk {

namespace {

// Any well-formed address that no real mailbox uses.
constexpr const char* kExampleAddress = "you@example.com";
// Caps the real field, its drawn counterpart and the elided confirmed address alike, in pixels.
constexpr int kFieldWidth = 300;

// Null when the step holds another alternative. The pointer reaches into the step passed in, so it
// must not be kept past a change of step.
template <typename Alternative> const Alternative* as(const EmailStep::Step& step)
{
    return std::get_if<Alternative>(&step);
}

// Callers cast the widget's layout() to QVBoxLayout without a check, so the layout made here must
// stay of that type.
QWidget* column(QWidget* parent, int spacing)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

// addLayout hands the row to the column, and widgets added to the row become children of the
// column's widget.
QHBoxLayout* rowIn(QVBoxLayout* column, int spacing)
{
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(spacing);
    column->addLayout(row);
    return row;
}

// The picture's stand-in for the address field: drawn as the focused field.
class DrawnAddressField final : public QWidget {
public:
    DrawnAddressField(QString text, QWidget* parent) : QWidget(parent), m_text(std::move(text))
    {
        // The font comes before the height, which is measured from it: a font 15 pixels high gives
        // a field of 27.
        setFont(Typeface::system(12.5));
        setFixedHeight(fontMetrics().height() + 12);
        setMaximumWidth(kFieldWidth);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Half the 1.5 pen width on each side keeps the whole stroke inside the widget. At 300
        // wide the frame runs from 0.75 to 299.25 and the stroke from 0 to 300; without the inset
        // its outer half would be clipped.
        const QRectF frame = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
        painter.setBrush(resolve(Palette::paper, *this));
        QColor border = resolve(Palette::ink, *this);
        border.setAlphaF(0.75f);
        painter.setPen(QPen(border, 1.5));
        painter.drawRoundedRect(frame, 7, 7);
        // With no text the example address is drawn in the paler tone, as a placeholder would be.
        const bool empty = m_text.isEmpty();
        painter.setPen(resolve(empty ? Palette::graphite : Palette::ink, *this));
        painter.drawText(rect().adjusted(10, 0, -10, 0), Qt::AlignVCenter | Qt::AlignLeft,
                         empty ? QString(kExampleAddress) : m_text);
    }

private:
    QString m_text;
};

// The confirmation badge: a check in the gain colour and its text, on a small rounded card.
class VerifiedBadge final : public QWidget {
public:
    VerifiedBadge(const QString& text, QWidget* parent) : QWidget(parent)
    {
        setObjectName("verifiedBadge");
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(8, 2, 8, 2);
        row->setSpacing(4);
        auto* check = new PhIcon(Ph::check, 12, PhWeight::bold, this);
        check->setTone(Palette::gain);
        row->addWidget(check);
        auto* label = new ToneLabel(text, Palette::ink, this);
        label->setFont(Typeface::system(12));
        row->addWidget(label);
        // Fixed both ways, the badge stays at the size its check and text ask for, and spare width
        // in the line goes to the stretch instead.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(resolve(Palette::surface, *this));
        painter.setPen(QPen(resolve(Palette::rule, *this), 1));
        // The inset is half of the 1 pixel pen, so the outline falls on whole pixels and is not
        // cut at the edges.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
    }
};

} // namespace

ChannelRow::ChannelRow(Ph icon, const QString& title, QWidget* parent) : QWidget(parent)
{
    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 14, 0, 14);
    m_row->setSpacing(12);
    auto* glyph = new PhIcon(icon, 16, PhWeight::regular, this);
    glyph->setTone(Palette::ink);
    auto* glyphFrame = new QWidget(this);
    // The frame is wider than the 16 pixel glyph, so titles start at the same x whatever the
    // icon's own width.
    glyphFrame->setFixedWidth(20);
    auto* glyphLayout = new QVBoxLayout(glyphFrame);
    glyphLayout->setContentsMargins(0, 1, 0, 0);
    glyphLayout->addWidget(glyph, 0, Qt::AlignLeft | Qt::AlignTop);
    m_row->addWidget(glyphFrame, 0, Qt::AlignTop);
    m_text = new QVBoxLayout;
    m_text->setSpacing(3);
    auto* heading = new ToneLabel(title, Palette::ink, this);
    heading->setFont(Typeface::system(13, QFont::DemiBold));
    m_text->addWidget(heading);
    // The text column alone has a stretch factor, so it takes the spare width and pushes the
    // trailing control to the right edge.
    m_row->addLayout(m_text, 1);
}

void ChannelRow::setDetail(QWidget* detail)
{
    // The row is rebuilt from its own field's key or a code box's text: the detail holding the
    // sender goes once its event is over.
    discard(m_detail);
    m_detail = detail;
    // Null leaves just the heading. Otherwise the detail goes below it and the layout makes it a
    // child of this row.
    if (detail) m_text->addWidget(detail);
}

// Takes a control made without a parent, which the layout then adopts; null clears the place. A
// replaced control goes through discard as the detail does, since its own click can be what led
// here.
void ChannelRow::setTrailing(QWidget* trailing)
{
    discard(m_trailing);
    m_trailing = trailing;
    if (trailing) m_row->addWidget(trailing, 0, Qt::AlignTop);
}

EmailRow::EmailRow(AlertSettingsModel& model, bool picture, QWidget* parent)
    : QWidget(parent), m_model(model), m_picture(picture),
      m_row(new ChannelRow(Ph::envelopeSimple, toQString(Strings::AlertEmail::emailTitle()), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_row);
    // The first build comes before the connection and needs m_row, which the initialiser list has
    // already made.
    rebuild();
    connect(&m_model, &AlertSettingsModel::changed, this, [this](AlertSettingsModel::Field field) {
        using Field = AlertSettingsModel::Field;
        // Fields that change which widgets exist rebuild the row. Typed text must not: a rebuild
        // on each key would replace the very field being typed in.
        switch (field) {
        case Field::step:
        case Field::sending:
        case Field::emailOn:
        case Field::status:
            rebuild();
            break;
        case Field::typedCode:
            if (m_boxes) m_boxes->setCode(toQString(m_model.typedCode()));
            break;
        case Field::typedAddress:
            // The user's own typing comes back here with the same text. Setting it again would
            // move the cursor to the end, so text is set only when it differs, as when the model
            // changes it by itself.
            if (m_address && m_address->text().toStdString() != m_model.typedAddress())
                m_address->setText(toQString(m_model.typedAddress()));
            break;
        case Field::problem:
            // A new problem shakes the code boxes, unless the user asked for less motion.
            if (m_model.problem() && !Motion::reduceMotion()) {
                ++m_shakes;
                if (m_boxes) m_boxes->shake();
            }
            // Runs for a cleared problem too, which removes the note without a shake.
            rebuildNote();
            break;
        case Field::done:
            rebuildNote();
            break;
        default:
            break;
        }
    });
}

void EmailRow::rebuild()
{
    // Cleared first because the step builders set just the pointers they need. The change handler
    // tests them for null, and a pointer left from the last step would lead it to a widget on its
    // way out.
    m_address = nullptr;
    m_boxes = nullptr;
    m_switch = nullptr;
    auto* detail = column(this, 8);
    m_column = static_cast<QVBoxLayout*>(detail->layout());
    m_column->setContentsMargins(0, 1, 0, 0);
    m_content = stepContent();
    m_column->addWidget(m_content);
    // The old note sits inside the old detail and goes with it in setDetail. Were the pointer
    // kept, rebuildNote would discard the same note a second time.
    m_note = nullptr;
    m_row->setDetail(detail);
    // Comes after the content is in the new m_column, so the note lands below it.
    rebuildNote();

    QWidget* trailing = nullptr;
    // The switch belongs to a confirmed address and the add button to a missing one, the latter
    // only with a relay. In the other steps trailing stays null, which clears what the last step
    // had there.
    if (as<EmailStep::Verified>(m_model.step())) {
        m_switch = new InkSwitch(toQString(Strings::AlertEmail::emailTitle()), m_model.emailOn());
        // clicked comes from the user, not from setting the state in code, so building the switch
        // with the model's value does not write that value back.
        connect(m_switch, &QAbstractButton::clicked, this,
                [this](bool on) { m_model.setEmailOn(on); });
        trailing = m_switch;
    } else if (as<EmailStep::NoAddress>(m_model.step()) && !m_model.noRelay()) {
        auto* add = new OutlineButton(toQString(Strings::AlertEmail::add()), true);
        connect(add, &QAbstractButton::clicked, this, [this] { m_model.add(); });
        trailing = add;
    }
    m_row->setTrailing(trailing);
}

void EmailRow::rebuildNote()
{
    // Replaces the note alone, leaving the boxes or field with their focus. A problem takes
    // precedence over a done message when the model has both, and with neither the column ends at
    // the content.
    discard(m_note);
    m_note = nullptr;
    if (const auto& problem = m_model.problem())
        m_note = new GlyphText(toQString(*problem), Ph::warningCircle, 14, PhWeight::fill,
                               Typeface::system(12, QFont::Medium), Palette::loss);
    else if (const auto& done = m_model.done())
        m_note = new GlyphText(toQString(*done), Ph::checkCircle, 14, PhWeight::fill,
                               Typeface::system(12), Palette::ink);
    if (m_note) m_column->addWidget(m_note);
}

QWidget* EmailRow::stepContent()
{
    const auto& step = m_model.step();
    if (as<EmailStep::Entering>(step)) return addressStep();
    // While a code is being sent, the waiting text locks the step and spent stays false even at 0
    // tries left. Once sending ends, 0 tries left makes it spent; 1 left keeps the boxes open.
    if (const auto* sent = as<EmailStep::CodeSent>(step))
        return codeStep(sent->address,
                        m_model.sending() ? toQString(Strings::AlertEmail::sendingCode())
                                          : QString(),
                        sent->triesLeft < 1 && !m_model.sending());
    if (const auto* checking = as<EmailStep::Verifying>(step))
        return codeStep(checking->address, toQString(Strings::AlertEmail::verifying()), false);
    if (const auto* verified = as<EmailStep::Verified>(step)) return confirmedStep(*verified);
    // Reached when there is no address. The missing relay is told first, matching rebuild, which
    // then offers no add button.
    if (m_model.noRelay())
        return new WrappedText(toQString(Strings::AlertEmail::noRelay()), Typeface::system(12.5),
                               Palette::graphite, 0, this);
    return new WrappedText(toQString(Strings::AlertEmail::emailNone()), Typeface::system(12.5),
                           Palette::graphite, 0, this);
}

QWidget* EmailRow::addressStep()
{
    auto* step = column(this, 8);
    auto* layout = static_cast<QVBoxLayout*>(step->layout());
    auto* line = rowIn(layout, 8);
    if (m_picture) {
        line->addWidget(new DrawnAddressField(toQString(m_model.typedAddress()), step), 1);
    } else {
        auto* field = new CharterField(step);
        field->setFont(Typeface::system(12.5));
        field->setPlaceholderText(kExampleAddress);
        field->setMaximumWidth(kFieldWidth);
        // setText does not emit textEdited, so filling the field from the model, here or in the
        // change handler, does not write back to it.
        field->setText(toQString(m_model.typedAddress()));
        field->setAccessibleName(toQString(Strings::AlertEmail::addressField()));
        connect(field, &QLineEdit::textEdited, this,
                [this](const QString& text) { m_model.setTypedAddress(text.toStdString()); });
        connect(field, &QLineEdit::returnPressed, this,
                [this] { static_cast<void>(m_model.sendCode()); });
        line->addWidget(field, 1);
        m_address = field;
        // Queued so that the focus is asked for after rebuild has placed the step in the row. With
        // the field as context, the call is dropped if another rebuild deletes the field first.
        QMetaObject::invokeMethod(
            field, [field] { field->setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    }
    auto* send = new InkButton(QString(), true, step);
    send->setLabel(new WorkLabel(toQString(Strings::AlertEmail::sendCode()), std::nullopt,
                                 m_model.sending(), toQString(Strings::AlertEmail::sendingCode())));
    setWorking(*send, m_model.sending());
    // Reads the model rather than the field, so it works for the drawn field too. Spaces alone
    // count as blank.
    const auto blank = [this] {
        return QString::fromStdString(m_model.typedAddress()).trimmed().isEmpty();
    };
    send->setEnabled(!m_model.sending() && !blank());
    // The button is the context, so the connection ends with it; tied to the row, one more would
    // pile up at each rebuild. A change of sending needs no case here because it rebuilds the
    // step.
    connect(&m_model, &AlertSettingsModel::changed, send,
            [this, send, blank](AlertSettingsModel::Field field) {
                if (field == AlertSettingsModel::Field::typedAddress)
                    send->setEnabled(!m_model.sending() && !blank());
            });
    connect(send, &QAbstractButton::clicked, this,
            [this] { static_cast<void>(m_model.sendCode()); });
    line->addWidget(send);
    auto* cancel = new TextLinkButton(toQString(Strings::AlertEmail::cancel()), step);
    cancel->setFont(Typeface::system(12.5));
    connect(cancel, &QAbstractButton::clicked, this,
            [this] { static_cast<void>(m_model.cancel()); });
    line->addWidget(cancel);
    if (m_picture) line->addStretch();
    layout->addWidget(new WrappedText(toQString(Strings::AlertEmail::emailNone()),
                                      Typeface::system(11.5), Palette::graphite, 0, step));
    return step;
}

// A waiting text means work is under way: it shows the spinner and disables the boxes and both
// links. Spent disables the boxes but leaves the links usable and draws the new code action as the
// main button.
QWidget* EmailRow::codeStep(const std::string& address, const QString& waiting, bool spent)
{
    auto* step = column(this, 8);
    auto* layout = static_cast<QVBoxLayout*>(step->layout());
    layout->addWidget(new WrappedText(toQString(Strings::AlertEmail::enterCode(address)),
                                      Typeface::system(12.5), Palette::graphite, 0, step));
    auto* boxesLine = rowIn(layout, 12);
    // The boxes start from the model's typed code, so a rebuild keeps what was entered. When
    // enterCode returns true the check starts at once, without a further click; the second
    // callback starts it directly. Either can change the step and so replace these boxes while
    // their callback is still running.
    m_boxes = new CodeBoxes(
        toQString(m_model.typedCode()), waiting.isEmpty() && !spent, m_picture,
        [this](const QString& text) {
            if (m_model.enterCode(text.toStdString())) static_cast<void>(m_model.verify());
        },
        [this] { static_cast<void>(m_model.verify()); }, step);
    boxesLine->addWidget(m_boxes);
    if (!waiting.isEmpty()) {
        auto* spinner = new Spinner(11, step);
        setForegroundTone(*spinner, Palette::graphite);
        boxesLine->addWidget(spinner);
        auto* text = new ToneLabel(waiting, Palette::graphite, step);
        text->setFont(Typeface::system(12));
        boxesLine->addWidget(text);
    }
    boxesLine->addStretch();

    auto* links = rowIn(layout, 12);
    QAbstractButton* fresh = nullptr;
    if (spent)
        fresh = new InkButton(toQString(Strings::AlertEmail::newCode()), true, step);
    else
        fresh = new TextLinkButton(toQString(Strings::AlertEmail::newCode()), step);
    fresh->setFont(Typeface::system(12));
    fresh->setEnabled(waiting.isEmpty() && !m_model.sending());
    connect(fresh, &QAbstractButton::clicked, this,
            [this] { static_cast<void>(m_model.newCode()); });
    links->addWidget(fresh);
    auto* other = new TextLinkButton(toQString(Strings::AlertEmail::otherAddress()), step);
    other->setFont(Typeface::system(12));
    other->setEnabled(waiting.isEmpty());
    connect(other, &QAbstractButton::clicked, this,
            [this] { static_cast<void>(m_model.otherAddress()); });
    links->addWidget(other);
    links->addStretch();
    return step;
}

QWidget* EmailRow::confirmedStep(const EmailStep::Verified& verified)
{
    auto* step = column(this, 4);
    auto* layout = static_cast<QVBoxLayout*>(step->layout());
    auto* line = rowIn(layout, 8);
    auto* masked = new ToneLabel(toQString(verified.masked), Palette::ink, step);
    masked->setFont(Typeface::system(13, QFont::Medium));
    // As wide as the (already shortened) address, giving way only when the row is too narrow:
    // the stretch after the links must not squeeze it to nothing.
    masked->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    masked->setMinimumWidth(40);
    // Elided after the font is set, since the width is measured with it. An address 420 pixels
    // wide is cut in the middle to fit 300, which keeps its beginning and its ending readable; one
    // of 280 is unchanged.
    masked->setText(
        masked->fontMetrics().elidedText(toQString(verified.masked), Qt::ElideMiddle, kFieldWidth));
    line->addWidget(masked);

    // The date is optional: without it the badge says only that the address is verified. With it,
    // the moment is turned into a day of the user's current calendar.
    const QString badgeText = verified.since ? toQString(Strings::AlertEmail::verifiedOn(
                                                   Day::of(*verified.since, Calendar::current())))
                                             : toQString(Strings::AlertEmail::verified());
    line->addWidget(new VerifiedBadge(badgeText, step));
    auto* change = new TextLinkButton(toQString(Strings::AlertEmail::change()), step);
    change->setFont(Typeface::system(12));
    connect(change, &QAbstractButton::clicked, this, [this] { m_model.change(); });
    line->addWidget(change);
    auto* remove = new TextLinkButton(toQString(Strings::AlertEmail::remove()), step);
    remove->setFont(Typeface::system(12));
    connect(remove, &QAbstractButton::clicked, this, [this] { askRemoval(); });
    line->addWidget(remove);
    line->addStretch();

    layout->addWidget(new WrappedText(toQString(Strings::AlertEmail::emailNote()),
                                      Typeface::system(12), Palette::graphite, 0, step));
    // No status adds no line. A problem differs from an ordinary status in glyph, weight and
    // colour, so it does not rest on colour alone.
    if (const auto status = m_model.statusLine()) {
        layout->addWidget(new GlyphText(
            toQString(status->text), status->problem ? Ph::warning : Ph::clockCounterClockwise, 13,
            PhWeight::regular,
            Typeface::system(12, status->problem ? QFont::Medium : QFont::Normal),
            status->problem ? Palette::amberInk : Palette::graphite, step));
    }
    return step;
}

// Does not wait for the answer: open() returns at once and the choice arrives through
// buttonClicked. The box is a child of the row, not of the detail, so a rebuild behind it leaves
// it open.
void EmailRow::askRemoval()
{
    auto* box = new QMessageBox(
        QMessageBox::NoIcon, toQString(Strings::AlertEmail::removeQuestion()),
        toQString(Strings::AlertEmail::removeMessage()), QMessageBox::NoButton, this);
    // Plain text keeps the strings from being read as markup.
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* go =
        box->addButton(toQString(Strings::AlertEmail::remove()), QMessageBox::DestructiveRole);
    box->addButton(toQString(Strings::AlertEmail::cancel()), QMessageBox::RejectRole);
    // Only the destructive button removes the address; cancelling falls through with nothing
    // changed. The box then deletes itself on closing.
    connect(box, &QMessageBox::buttonClicked, this, [this, go](QAbstractButton* clicked) {
        if (clicked == go) static_cast<void>(m_model.remove());
    });
    m_removal = box;
    box->open();
}

} // namespace tallisk
