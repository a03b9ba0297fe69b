/*
 * Saves, tests and removes the webhook on a worker. Each job ends by reading the shown address and
 * the status from the settings again, also after a reported failure, and hands them back with an
 * outcome. `land` replaces all three together on the main thread, and its callers then emit
 * `changed()`. Saving and testing have a flag each, so neither blocks the other, while a removal
 * tests no flag.
 */
#include "Pages/Settings/WebhookModel.h"

#include "AlertDelivery/WebhookAddress.h"
#include "AlertDelivery/WebhookSender.h"
#include "Base/AppIdentity.h"
#include "Strings/Errors.h"
#include "Strings/Webhook.h"
#include "Work/Worker.h"

#include <QString>

#include <exception>
#include <utility>
#include <variant>

namespace tallisk {

namespace {

// Whitespace at both ends is dropped first, so a pasted space and line break count as blank just
// as empty text does.
bool blank(const std::string& text)
{
    return QString::fromStdString(text).trimmed().isEmpty();
}

ActionOutcome testOutcome(const WebhookSender::Outcome& sent, std::string_view service)
{
    if (std::holds_alternative<WebhookSender::Sent>(sent))
        return {Strings::Webhook::testSent(service), true};
    if (const auto* failure = std::get_if<WebhookFailure>(&sent))
        return {Strings::Webhook::notSent(Strings::Webhook::failure(*failure)), false};
    // Neither sent nor failed: the remaining result is worded as no address being kept.
    return {Strings::Webhook::notSent(Strings::Webhook::noneKept()), false};
}

} // namespace

WebhookChannel WebhookChannel::open(std::shared_ptr<WebhookSettings> settings,
                                    std::shared_ptr<HTTPTransport> transport)
{
    // Both are read before `settings` is moved into the channel, as the pointer is empty after
    // that.
    auto shown = settings->shown();
    auto status = settings->status();
    return WebhookChannel{std::move(settings), std::move(transport), std::move(shown),
                          std::move(status)};
}

// The shown address and the status start as copies of the channel's. Later results replace these
// copies and leave the channel's own as they were at opening.
WebhookModel::WebhookModel(WebhookChannel channel, std::optional<ActionOutcome> outcome,
                           QObject* parent)
    : QObject(parent), m_channel(std::move(channel)), m_shown(m_channel.shown),
      m_status(m_channel.status), m_outcome(std::move(outcome))
{
}

void WebhookModel::setOutcome(std::optional<ActionOutcome> outcome)
{
    m_outcome = std::move(outcome);
    Q_EMIT changed();
}

// Emits nothing itself, so that a caller can clear its flag first and views see the result and the
// end of the work in one signal.
void WebhookModel::land(Landed landed)
{
    m_outcome = std::move(landed.outcome);
    m_shown = std::move(landed.shown);
    m_status = std::move(landed.status);
}

void WebhookModel::save(const std::string& pasted, std::function<void(bool)> done)
{
    // A blank paste or a second save returns without a signal, leaving the last outcome in place.
    // Neither this return nor the one for an address that does not parse calls `done`, which runs
    // only once a save has landed.
    if (m_saving || blank(pasted)) return;
    auto parsed = WebhookAddress::parse(pasted);
    if (const auto* problem = std::get_if<WebhookAddressProblem>(&parsed)) {
        m_outcome = ActionOutcome{std::string(Strings::Webhook::problem(*problem)), false};
        Q_EMIT changed();
        return;
    }
    m_saving = true;
    m_outcome.reset();
    Q_EMIT changed();
    std::function<void(std::optional<Landed>)> landed =
        [this, done = std::move(done)](std::optional<Landed> result) {
            if (!result) return;
            // Taken before `land`, which moves the outcome out of the result.
            const bool kept = result->outcome && result->outcome->succeeded;
            land(std::move(*result));
            m_saving = false;
            // Runs after the new state is in place and the flag is down, but before views hear of
            // it.
            if (done) done(kept);
            Q_EMIT changed();
        };
    onWorker(this, [settings = m_channel.settings,
                    address = std::get<WebhookAddress>(std::move(parsed))] {
        // Starts as the success and is overwritten if the save throws, so the outcome is set
        // either way.
        ActionOutcome outcome{std::string(Strings::Webhook::saved()), true};
        try {
            settings->save(address);
        } catch (const std::exception& error) {
            outcome = {Strings::Webhook::saveFailed(Strings::Errors::plain(error)), false};
        }
        return Landed{std::move(outcome), settings->shown(), settings->status()};
    }).then(std::move(landed));
}

void WebhookModel::test()
{
    if (m_testing) return;
    m_testing = true;
    m_outcome.reset();
    Q_EMIT changed();
    const Note note{std::string(Brand::name), std::string(Strings::Webhook::testBody())};
    // Worded on the main thread from the address shown now, so a save landing during the test does
    // not change the name in its sentence. With no address shown, the kind passed is empty.
    const std::string service(Strings::Webhook::service(m_shown ? m_shown->kind : ""));
    std::function<void(std::optional<Landed>)> landed = [this](std::optional<Landed> result) {
        if (!result) return;
        land(std::move(*result));
        m_testing = false;
        Q_EMIT changed();
    };
    onWorker(this, [settings = m_channel.settings, transport = m_channel.transport, note, service] {
        // The sender is given references, so both pointers must be set; the job's own copies keep
        // the objects alive until it ends.
        WebhookSender sender(*settings, *transport);
        auto outcome = testOutcome(sender.send(note), service);
        return Landed{std::move(outcome), settings->shown(), settings->status()};
    }).then(std::move(landed));
}

void WebhookModel::remove()
{
    std::function<void(std::optional<Landed>)> landed = [this](std::optional<Landed> result) {
        if (!result) return;
        land(std::move(*result));
        Q_EMIT changed();
    };
    onWorker(this, [settings = m_channel.settings] {
        // Stays empty when the removal succeeds, and landing it then also clears the sentence of
        // an earlier save or test.
        std::optional<ActionOutcome> outcome;
        try {
            settings->remove();
        } catch (const std::exception& error) {
            outcome =
                ActionOutcome{Strings::Webhook::removeFailed(Strings::Errors::plain(error)), false};
        }
        return Landed{std::move(outcome), settings->shown(), settings->status()};
    }).then(std::move(landed));
}

} // namespace tallisk
