/*
 * Shows the webhook channel as one row and lets the user paste, save, test and remove its address.
 * The row is not patched in place: the model's changed signal leads to rebuild(), which makes a
 * new detail and new trailing buttons from the model's present state. Clicks go the other way,
 * through the section's methods to the model. What must outlive a rebuild, the pasted text and
 * whether the field is open, is kept in the section, while m_field points into the current detail
 * only.
 */
#include "SettingsScreen/AlertsOutsideSection.h"

#include "AlertDelivery/WebhookAddress.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Records/Calendar.h"
#include "SettingsScreen/AlertChannelRows.h"
#include "SettingsScreen/AlertControls.h"
#include "Strings/AlertEmail.h"
#include "Strings/Webhook.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Working/WorkLabel.h"
#include "Working/Working.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

namespace tallisk {

namespace {

// A realistic incoming-webhook address, cut short.
constexpr const char* kExampleWebhook = "https://hooks.slack.com/services/T0123/B0456/…";

// A kind without a logo of its own gets the general webhook glyph, so an unknown one still draws.
Ph serviceGlyph(std::string_view kind)
{
    if (kind == "slack") return Ph::slackLogo;
    if (kind == "discord") return Ph::discordLogo;
    if (kind == "telegram") return Ph::telegramLogo;
    if (kind == "ntfy") return Ph::bellRinging;
    return Ph::webhooksLogo;
}

// Serves only to tell whether anything was pasted: a text of blanks comes out empty and leaves the
// save button disabled. save() hands the model the text as it stands.
std::string trimmed(const QString& text)
{
    return text.trimmed().toStdString();
}

} // namespace

// An empty clock falls back to the system's; a caller that needs steady times in the status line
// passes its own. The first rebuild is called by hand, since the signal reports later changes.
AlertsOutsideSection::AlertsOutsideSection(WebhookModel& model, QWidget* parent, Clock now)
    : QWidget(parent), m_model(model),
      m_now(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })),
      m_row(new ChannelRow(Ph::webhooksLogo, toQString(Strings::AlertEmail::webhookTitle()), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_row);
    connect(&m_model, &WebhookModel::changed, this, [this] { rebuild(); });
    rebuild();
}

void AlertsOutsideSection::setPasted(const QString& text)
{
    // Stored by hand because setText does not send textEdited, the signal through which typing
    // reaches m_pasted.
    m_pasted = text;
    if (m_field && m_field->text() != text) m_field->setText(text);
}

void AlertsOutsideSection::add()
{
    // The model knows nothing of the open field, so this change has to ask for the rebuild itself.
    m_adding = true;
    rebuild();
}

void AlertsOutsideSection::cancel()
{
    // Both members are reset before the model is touched, so that a rebuild started by its changed
    // signal already finds the field closed and the text gone.
    m_adding = false;
    m_pasted.clear();
    m_model.setOutcome(std::nullopt);
}

void AlertsOutsideSection::save()
{
    // The answer may come after the section is gone, and the guarded pointer is then null. An
    // address that was not kept leaves the text and the open field as they are, so the user can
    // correct it.
    const QPointer<AlertsOutsideSection> self(this);
    m_model.save(m_pasted.toStdString(), [self](bool kept) {
        if (!self || !kept) return;
        self->m_pasted.clear();
        self->m_adding = false;
    });
}

void AlertsOutsideSection::test()
{
    m_model.test();
}

void AlertsOutsideSection::remove()
{
    m_model.remove();
}

void AlertsOutsideSection::rebuild()
{
    // The old field goes with the old detail. Cleared first, the pointer stays null unless
    // addAddressField makes a new one.
    m_field = nullptr;
    auto* detail = new QWidget(this);
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (m_model.shown()) {
        addShown(*column, detail);
    } else {
        column->addWidget(new WrappedText(toQString(Strings::AlertEmail::webhookDetail()),
                                          Typeface::system(12.5), Palette::graphite, 0, detail));
        if (m_adding) addAddressField(*column, detail);
    }
    if (const auto& outcome = m_model.outcome())
        column->addWidget(new OutcomeLine(toQString(outcome->message), outcome->succeeded, detail));
    // The earlier detail is hidden now but deleted later, which matters when the rebuild was
    // started by a button inside it, such as cancel: its click handler is still running.
    m_row->setDetail(detail);
    m_row->setTrailing(trailingButtons());
    // Each rebuild makes a new field, so the focus has to be given again, once the field stands in
    // the row.
    if (m_field) m_field->setFocus(Qt::OtherFocusReason);
}

// The service and host the marks keep, and the last delivery or failure.
void AlertsOutsideSection::addShown(QVBoxLayout& column, QWidget* detail)
{
    // The caller must have checked that the model has a webhook to show, as the value is
    // dereferenced below without a test.
    const auto& shown = m_model.shown();
    const auto& status = m_model.status();
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* glyph = new PhIcon(serviceGlyph(shown->kind), 15, PhWeight::regular, detail);
    glyph->setTone(Palette::ink);
    line->addWidget(glyph);
    auto* service =
        new ToneLabel(toQString(Strings::Webhook::service(shown->kind)), Palette::ink, detail);
    service->setFont(Typeface::system(12.5, QFont::DemiBold));
    line->addWidget(service);
    auto* host = new ToneLabel(toQString(shown->host), Palette::graphite, detail);
    host->setObjectName("webhookHost");
    QFont mono = Typeface::system(12.5);
    mono.setFamilies({"monospace"});
    mono.setStyleHint(QFont::Monospace);
    host->setFont(mono);
    line->addWidget(host, 1);
    column.addLayout(line);

    const auto now = m_now();
    const auto calendar = Calendar::current();
    QWidget* statusLine = nullptr;
    // The failure line needs both the time and the reason, which are dereferenced here. If either
    // is missing, the row falls back to the last delivery, or to the line for nothing sent yet.
    if (status.failing() && status.failedAt && status.failure) {
        statusLine = new GlyphText(toQString(Strings::Webhook::lastFailed(
                                       Strings::Webhook::when(*status.failedAt, now, calendar),
                                       Strings::Webhook::failure(*status.failure))),
                                   Ph::warning, 14, PhWeight::regular,
                                   Typeface::system(12, QFont::Medium), Palette::amberInk, detail);
    } else if (!status.sentAt) {
        statusLine = new WrappedText(toQString(Strings::Webhook::nothingYet()),
                                     Typeface::system(12), Palette::graphite, 0, detail);
    } else {
        statusLine = new GlyphText(toQString(Strings::Webhook::lastSent(
                                       Strings::Webhook::when(*status.sentAt, now, calendar))),
                                   Ph::checkCircle, 14, PhWeight::regular, Typeface::system(12),
                                   Palette::graphite, detail);
    }
    statusLine->setObjectName("webhookStatus");
    column.addWidget(statusLine);
}

// The field the address is pasted in, with its save and cancel.
void AlertsOutsideSection::addAddressField(QVBoxLayout& column, QWidget* detail)
{
    const bool saving = m_model.saving();
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    auto* field = new CharterField(detail);
    // Whoever holds an incoming-webhook address can post through it, so the pasted text is masked
    // like a password. The placeholder stays readable.
    field->setEchoMode(QLineEdit::Password);
    field->setPlaceholderText(kExampleWebhook);
    QFont mono = Typeface::system(12.5);
    mono.setFamilies({"monospace"});
    field->setFont(mono);
    field->setAccessibleName(toQString(Strings::Webhook::field()));
    // Brings back what was typed before a rebuild, which would otherwise empty the field.
    field->setText(m_pasted);
    line->addWidget(field, 1);
    auto* saveButton = new InkButton(QString(), true, detail);
    saveButton->setLabel(new WorkLabel(toQString(Strings::Webhook::save()), std::nullopt, saving,
                                       toQString(Strings::Webhook::saving())));
    setWorking(*saveButton, saving);
    saveButton->setEnabled(!saving && !trimmed(m_pasted).empty());
    // The button and the field belong to the same detail and go together, so the captured pointer
    // is good whenever the field reports an edit. The saving state is asked for anew at each edit,
    // not taken from the local value.
    connect(field, &QLineEdit::textEdited, this, [this, saveButton](const QString& text) {
        m_pasted = text;
        saveButton->setEnabled(!m_model.saving() && !trimmed(m_pasted).empty());
    });
    connect(field, &QLineEdit::returnPressed, this, [this] { save(); });
    connect(saveButton, &QAbstractButton::clicked, this, [this] { save(); });
    line->addWidget(saveButton);
    auto* cancelButton = new TextLinkButton(toQString(Strings::Webhook::cancel()), detail);
    cancelButton->setFont(Typeface::system(12.5));
    connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
    line->addWidget(cancelButton);
    column.addLayout(line);
    column.addWidget(
        new WrappedText(toQString(Strings::Webhook::accepted(WebhookAddress::ntfyHost)),
                        Typeface::system(11.5), Palette::graphite, 0, detail));
    m_field = field;
}

// Test and remove for a kept address; add while none is kept and the field is closed.
QWidget* AlertsOutsideSection::trailingButtons()
{
    const bool testing = m_model.testing();
    QWidget* trailing = nullptr;
    if (m_model.shown()) {
        trailing = new QWidget;
        auto* buttons = new QHBoxLayout(trailing);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(8);
        // The button has no text of its own, because the label laid inside it changes with the
        // test. Its width and accessible name must therefore be set by hand: a label 60 wide plus
        // the two margins of 10 gives at least 80.
        auto* testButton = new OutlineButton(QString(), true, trailing);
        auto* label = new WorkLabel(toQString(Strings::Webhook::test()), std::nullopt, testing,
                                    toQString(Strings::Webhook::testing()), testButton);
        auto* labelLayout = new QHBoxLayout(testButton);
        labelLayout->setContentsMargins(10, 0, 10, 0);
        labelLayout->addWidget(label);
        testButton->setMinimumWidth(label->sizeHint().width() + 20);
        testButton->setAccessibleName(toQString(Strings::Webhook::test()));
        setWorking(*testButton, testing);
        testButton->setEnabled(!testing);
        connect(testButton, &QAbstractButton::clicked, this, [this] { test(); });
        buttons->addWidget(testButton);
        auto* removeButton =
            new OutlineButton(toQString(Strings::Webhook::remove()), true, trailing);
        // The address cannot be removed while a test of it is under way.
        removeButton->setEnabled(!testing);
        connect(removeButton, &QAbstractButton::clicked, this, [this] { askRemoval(); });
        buttons->addWidget(removeButton);
    } else if (!m_adding) {
        auto* addButton = new OutlineButton(toQString(Strings::AlertEmail::add()), true);
        connect(addButton, &QAbstractButton::clicked, this, [this] { add(); });
        trailing = addButton;
    }
    // Null while the address field is open, which leaves the trailing place empty: save and cancel
    // then stand beside the field.
    return trailing;
}

void AlertsOutsideSection::askRemoval()
{
    // The box belongs to the section and not to the detail, so a rebuild while the question is
    // open does not close it.
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, toQString(Strings::Webhook::removeQuestion()),
                        toQString(Strings::Webhook::removeMessage()), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* go =
        box->addButton(toQString(Strings::Webhook::remove()), QMessageBox::DestructiveRole);
    box->addButton(toQString(Strings::Webhook::cancel()), QMessageBox::RejectRole);
    // open() returns at once, so the answer arrives here. Only the destructive button removes the
    // webhook; any other button leaves it alone.
    connect(box, &QMessageBox::buttonClicked, this, [this, go](QAbstractButton* clicked) {
        if (clicked == go) remove();
    });
    m_removal = box;
    box->open();
}

} // namespace tallisk
