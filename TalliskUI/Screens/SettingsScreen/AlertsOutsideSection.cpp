#include "SettingsScreen/AlertsOutsideSection.h"

#include "AlertDelivery/WebhookAddress.h"
#include "AlertDelivery/WebhookSender.h"
#include "Base/AppIdentity.h"
#include "Controls/CharterField.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "Controls/TextLinkButton.h"
#include "Glyphs/PhIcon.h"
#include "Records/Calendar.h"
#include "SettingsScreen/AlertChannelRows.h"
#include "SettingsScreen/AlertControls.h"
#include "Strings/AlertEmail.h"
#include "Strings/Errors.h"
#include "Strings/Webhook.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Work/Worker.h"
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

Ph serviceGlyph(std::string_view kind)
{
    if (kind == "slack") return Ph::slackLogo;
    if (kind == "discord") return Ph::discordLogo;
    if (kind == "telegram") return Ph::telegramLogo;
    if (kind == "ntfy") return Ph::bellRinging;
    return Ph::webhooksLogo;
}

std::string trimmed(const QString& text)
{
    return text.trimmed().toStdString();
}

AlertsOutsideSection::Landed readBack(const WebhookSettings& settings,
                                      std::optional<ActionOutcome> outcome)
{
    return AlertsOutsideSection::Landed{std::move(outcome), settings.shown(), settings.status()};
}

ActionOutcome testOutcome(const WebhookSender::Outcome& sent, std::string_view service)
{
    if (std::holds_alternative<WebhookSender::Sent>(sent))
        return {Strings::Webhook::testSent(service), true};
    if (const auto* failure = std::get_if<WebhookFailure>(&sent))
        return {Strings::Webhook::notSent(Strings::Webhook::failure(*failure)), false};
    return {Strings::Webhook::notSent(Strings::Webhook::noneKept()), false};
}

} // namespace

WebhookChannel WebhookChannel::open(std::shared_ptr<WebhookSettings> settings,
                                    std::shared_ptr<HTTPTransport> transport)
{
    auto shown = settings->shown();
    auto status = settings->status();
    return WebhookChannel{std::move(settings), std::move(transport), std::move(shown),
                          std::move(status)};
}

AlertsOutsideSection::AlertsOutsideSection(WebhookChannel channel,
                                           std::optional<ActionOutcome> outcome, QWidget* parent,
                                           Clock now)
    : QWidget(parent), m_channel(std::move(channel)),
      m_now(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); })),
      m_shown(m_channel.shown), m_status(m_channel.status), m_outcome(std::move(outcome)),
      m_row(new ChannelRow(Ph::webhooksLogo, toQString(Strings::AlertEmail::webhookTitle()), this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_row);
    rebuild();
}

void AlertsOutsideSection::setPasted(const QString& text)
{
    m_pasted = text;
    if (m_field && m_field->text() != text) m_field->setText(text);
}

void AlertsOutsideSection::add()
{
    m_adding = true;
    rebuild();
}

void AlertsOutsideSection::cancel()
{
    m_adding = false;
    m_pasted.clear();
    m_outcome.reset();
    rebuild();
}

void AlertsOutsideSection::land(std::optional<ActionOutcome> outcome,
                                std::optional<WebhookShown> shown, WebhookStatus status)
{
    m_outcome = std::move(outcome);
    m_shown = std::move(shown);
    m_status = std::move(status);
}

void AlertsOutsideSection::save()
{
    if (m_saving || trimmed(m_pasted).empty()) return;
    auto parsed = WebhookAddress::parse(m_pasted.toStdString());
    if (const auto* problem = std::get_if<WebhookAddressProblem>(&parsed)) {
        m_outcome = ActionOutcome{std::string(Strings::Webhook::problem(*problem)), false};
        rebuild();
        return;
    }
    m_saving = true;
    m_outcome.reset();
    rebuild();
    auto settings = m_channel.settings;
    LandedCallback landed = [this](std::optional<Landed> result) {
        if (!result) return;
        if (result->outcome && result->outcome->succeeded) {
            m_pasted.clear();
            m_adding = false;
        }
        land(std::move(result->outcome), std::move(result->shown), std::move(result->status));
        m_saving = false;
        rebuild();
    };
    onWorker(this, [settings, address = std::get<WebhookAddress>(std::move(parsed))] {
        ActionOutcome outcome{std::string(Strings::Webhook::saved()), true};
        try {
            settings->save(address);
        } catch (const std::exception& error) {
            outcome = {Strings::Webhook::saveFailed(Strings::Errors::plain(error)), false};
        }
        return readBack(*settings, std::move(outcome));
    }).then(std::move(landed));
}

void AlertsOutsideSection::test()
{
    if (m_testing) return;
    m_testing = true;
    m_outcome.reset();
    rebuild();
    const Note note{std::string(Brand::name), std::string(Strings::Webhook::testBody())};
    const std::string service(Strings::Webhook::service(m_shown ? m_shown->kind : ""));
    LandedCallback landed = [this](std::optional<Landed> result) {
        if (!result) return;
        land(std::move(result->outcome), std::move(result->shown), std::move(result->status));
        m_testing = false;
        rebuild();
    };
    onWorker(this, [settings = m_channel.settings, transport = m_channel.transport, note, service] {
        WebhookSender sender(*settings, *transport);
        return readBack(*settings, testOutcome(sender.send(note), service));
    }).then(std::move(landed));
}

void AlertsOutsideSection::remove()
{
    LandedCallback landed = [this](std::optional<Landed> result) {
        if (!result) return;
        land(std::move(result->outcome), std::move(result->shown), std::move(result->status));
        rebuild();
    };
    onWorker(this, [settings = m_channel.settings] {
        std::optional<ActionOutcome> outcome;
        try {
            settings->remove();
        } catch (const std::exception& error) {
            outcome =
                ActionOutcome{Strings::Webhook::removeFailed(Strings::Errors::plain(error)), false};
        }
        return readBack(*settings, std::move(outcome));
    }).then(std::move(landed));
}

void AlertsOutsideSection::rebuild()
{
    m_field = nullptr;
    auto* detail = new QWidget(this);
    auto* column = new QVBoxLayout(detail);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    if (m_shown) {
        auto* line = new QHBoxLayout;
        line->setSpacing(8);
        auto* glyph = new PhIcon(serviceGlyph(m_shown->kind), 15, PhWeight::regular, detail);
        glyph->setTone(Palette::ink);
        line->addWidget(glyph);
        auto* service = new ToneLabel(toQString(Strings::Webhook::service(m_shown->kind)),
                                      Palette::ink, detail);
        service->setFont(Typeface::system(12.5, QFont::DemiBold));
        line->addWidget(service);
        auto* host = new ToneLabel(toQString(m_shown->host), Palette::graphite, detail);
        host->setObjectName("webhookHost");
        QFont mono = Typeface::system(12.5);
        mono.setFamilies({"monospace"});
        mono.setStyleHint(QFont::Monospace);
        host->setFont(mono);
        line->addWidget(host, 1);
        column->addLayout(line);

        const auto now = m_now();
        const auto calendar = Calendar::current();
        QWidget* status = nullptr;
        if (m_status.failing() && m_status.failedAt && m_status.failure) {
            status = new GlyphText(toQString(Strings::Webhook::lastFailed(
                                       Strings::Webhook::when(*m_status.failedAt, now, calendar),
                                       Strings::Webhook::failure(*m_status.failure))),
                                   Ph::warning, 14, PhWeight::regular,
                                   Typeface::system(12, QFont::Medium), Palette::amberInk, detail);
        } else if (!m_status.sentAt) {
            status = new WrappedText(toQString(Strings::Webhook::nothingYet()),
                                     Typeface::system(12), Palette::graphite, 0, detail);
        } else {
            status = new GlyphText(toQString(Strings::Webhook::lastSent(
                                       Strings::Webhook::when(*m_status.sentAt, now, calendar))),
                                   Ph::checkCircle, 14, PhWeight::regular, Typeface::system(12),
                                   Palette::graphite, detail);
        }
        status->setObjectName("webhookStatus");
        column->addWidget(status);
    } else {
        column->addWidget(new WrappedText(toQString(Strings::AlertEmail::webhookDetail()),
                                          Typeface::system(12.5), Palette::graphite, 0, detail));
        if (m_adding) {
            auto* line = new QHBoxLayout;
            line->setSpacing(8);
            auto* field = new CharterField(detail);
            field->setEchoMode(QLineEdit::Password);
            field->setPlaceholderText(kExampleWebhook);
            QFont mono = Typeface::system(12.5);
            mono.setFamilies({"monospace"});
            field->setFont(mono);
            field->setAccessibleName(toQString(Strings::Webhook::field()));
            field->setText(m_pasted);
            line->addWidget(field, 1);
            auto* saveButton = new InkButton(QString(), true, detail);
            saveButton->setLabel(new WorkLabel(toQString(Strings::Webhook::save()), std::nullopt,
                                               m_saving, toQString(Strings::Webhook::saving())));
            setWorking(*saveButton, m_saving);
            saveButton->setEnabled(!m_saving && !trimmed(m_pasted).empty());
            connect(field, &QLineEdit::textEdited, this, [this, saveButton](const QString& text) {
                m_pasted = text;
                saveButton->setEnabled(!m_saving && !trimmed(m_pasted).empty());
            });
            connect(field, &QLineEdit::returnPressed, this, [this] { save(); });
            connect(saveButton, &QAbstractButton::clicked, this, [this] { save(); });
            line->addWidget(saveButton);
            auto* cancelButton = new TextLinkButton(toQString(Strings::Webhook::cancel()), detail);
            cancelButton->setFont(Typeface::system(12.5));
            connect(cancelButton, &QAbstractButton::clicked, this, [this] { cancel(); });
            line->addWidget(cancelButton);
            column->addLayout(line);
            column->addWidget(
                new WrappedText(toQString(Strings::Webhook::accepted(WebhookAddress::ntfyHost)),
                                Typeface::system(11.5), Palette::graphite, 0, detail));
            m_field = field;
        }
    }
    if (m_outcome)
        column->addWidget(
            new OutcomeLine(toQString(m_outcome->message), m_outcome->succeeded, detail));
    m_row->setDetail(detail);

    QWidget* trailing = nullptr;
    if (m_shown) {
        trailing = new QWidget;
        auto* buttons = new QHBoxLayout(trailing);
        buttons->setContentsMargins(0, 0, 0, 0);
        buttons->setSpacing(8);
        auto* testButton = new OutlineButton(QString(), true, trailing);
        auto* label = new WorkLabel(toQString(Strings::Webhook::test()), std::nullopt, m_testing,
                                    toQString(Strings::Webhook::testing()), testButton);
        auto* labelLayout = new QHBoxLayout(testButton);
        labelLayout->setContentsMargins(10, 0, 10, 0);
        labelLayout->addWidget(label);
        testButton->setMinimumWidth(label->sizeHint().width() + 20);
        testButton->setAccessibleName(toQString(Strings::Webhook::test()));
        setWorking(*testButton, m_testing);
        testButton->setEnabled(!m_testing);
        connect(testButton, &QAbstractButton::clicked, this, [this] { test(); });
        buttons->addWidget(testButton);
        auto* removeButton =
            new OutlineButton(toQString(Strings::Webhook::remove()), true, trailing);
        removeButton->setEnabled(!m_testing);
        connect(removeButton, &QAbstractButton::clicked, this, [this] { askRemoval(); });
        buttons->addWidget(removeButton);
    } else if (!m_adding) {
        auto* addButton = new OutlineButton(toQString(Strings::AlertEmail::add()), true);
        connect(addButton, &QAbstractButton::clicked, this, [this] { add(); });
        trailing = addButton;
    }
    m_row->setTrailing(trailing);
    if (m_field) m_field->setFocus(Qt::OtherFocusReason);
}

void AlertsOutsideSection::askRemoval()
{
    auto* box =
        new QMessageBox(QMessageBox::NoIcon, toQString(Strings::Webhook::removeQuestion()),
                        toQString(Strings::Webhook::removeMessage()), QMessageBox::NoButton, this);
    box->setTextFormat(Qt::PlainText);
    box->setAttribute(Qt::WA_DeleteOnClose);
    QPushButton* go =
        box->addButton(toQString(Strings::Webhook::remove()), QMessageBox::DestructiveRole);
    box->addButton(toQString(Strings::Webhook::cancel()), QMessageBox::RejectRole);
    connect(box, &QMessageBox::buttonClicked, this, [this, go](QAbstractButton* clicked) {
        if (clicked == go) remove();
    });
    m_removal = box;
    box->open();
}

} // namespace tallisk
