#include "AlertDelivery/WebhookSender.h"

#include "Base/Deadline.h"
#include "Platform/Keychain.h"
#include "StoreAccess/Transport/HTTPTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Strings/Errors.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <future>
#include <thread>
#include <utility>

namespace tallisk {

namespace {

using Attempt = std::variant<int, WebhookFailure>;

WebhookFailure failureOf(const URLError& error)
{
    // The server had the whole message, however its answer then failed: it may well have shown
    // it.
    if (error.isUnanswered()) return WebhookFailure::of(WebhookFailure::Case::unanswered);
    switch (error.errorCase()) {
    case URLError::Case::notConnectedToInternet:
    case URLError::Case::dataNotAllowed:
    case URLError::Case::internationalRoamingOff:
        return WebhookFailure::of(WebhookFailure::Case::offline);
    case URLError::Case::timedOut:
        return WebhookFailure::of(WebhookFailure::Case::noAnswer);
    case URLError::Case::secureConnectionFailed:
    case URLError::Case::serverCertificateUntrusted:
        return WebhookFailure::of(WebhookFailure::Case::insecure);
    default:
        return WebhookFailure::of(WebhookFailure::Case::unreachable);
    }
}

WebhookFailure::Case unreadableCase(const std::exception& error)
{
    const auto* refused = dynamic_cast<const Keychain::Failure*>(&error);
    if (refused && refused->errorCase() == Keychain::Failure::Case::locked)
        return WebhookFailure::Case::locked;
    return WebhookFailure::Case::unreadable;
}

} // namespace

WebhookSender::WebhookSender(WebhookSettings settings, HTTPTransport& transport, Seconds timeout,
                             Clock now)
    : m_settings(std::move(settings)), m_transport(transport), m_timeout(timeout),
      m_now(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); }))
{
}

WebhookSender::Outcome WebhookSender::send(const Note& note)
{
    // Saving writes the mark beside the secret and removing clears both, so without the mark
    // there is nothing to read: the secret store (which may be locked, or absent) is left alone,
    // and a user who never set a webhook gets no failure recorded.
    if (!m_settings.shown()) return NoAddress{};
    std::optional<WebhookAddress> address;
    try {
        address = m_settings.address();
    } catch (const std::exception& error) {
        spdlog::info("Webhook: the address couldn't be read: {}", Strings::Errors::plain(error));
        const Outcome outcome = WebhookFailure::of(unreadableCase(error));
        record(outcome, m_now());
        return outcome;
    }
    if (!address) return NoAddress{};
    return send(note, *address);
}

WebhookSender::Outcome WebhookSender::send(const Note& note, const WebhookAddress& address)
{
    auto* transport = &m_transport;
    const auto attempt = Deadline::value<Attempt>(
        m_timeout, [transport, request = address.request(note)](std::stop_token stop) -> Attempt {
            try {
                return transport->send(request, std::move(stop)).status;
            } catch (const URLError& error) {
                // The body is never read: an answer too long to take still says, by its status,
                // whether the service took the note.
                if (const auto status = error.answerStatus()) return *status;
                return failureOf(error);
            } catch (...) {
                return WebhookFailure::of(WebhookFailure::Case::unreachable);
            }
        });
    const auto at = m_now();
    Outcome outcome = WebhookFailure::of(WebhookFailure::Case::noAnswer);
    if (attempt) {
        if (const auto* failure = std::get_if<WebhookFailure>(&*attempt))
            outcome = *failure;
        else if (const int status = std::get<int>(*attempt); status >= 200 && status <= 299)
            outcome = Sent{};
        else
            outcome = WebhookFailure::refused(status);
    }
    record(outcome, at);
    return outcome;
}

void WebhookSender::record(const Outcome& outcome, TimePoint at)
{
    try {
        if (std::holds_alternative<Sent>(outcome))
            m_settings.recordSent(at);
        else if (const auto* failure = std::get_if<WebhookFailure>(&outcome))
            m_settings.recordFailure(*failure, at);
    } catch (const std::exception& error) {
        spdlog::info("Webhook: the delivery couldn't be noted: {}", Strings::Errors::plain(error));
    }
}

bool RelaySink::post(const Note& note)
{
    auto webhook = std::async(std::launch::async, [this, &note] { return m_webhook.send(note); });
    const bool shown = m_shown.post(note);
    const bool sent = std::holds_alternative<WebhookSender::Sent>(webhook.get());
    return shown || sent;
}

} // namespace tallisk
