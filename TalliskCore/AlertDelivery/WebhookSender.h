#pragma once

#include "AlertDelivery/WebhookSettings.h"
#include "Platform/Notifications.h"

#include <chrono>
#include <functional>
#include <variant>

namespace tallisk {

class HTTPTransport;

// Posts one note to the saved webhook within a time limit, sorts any failure into one of the five
// kinds and records the result in the status mark. Nothing is retried: the next note is the next
// try. Never throws; the answer's body is never read.
//
// The settings' store and marks and the transport must outlive the sender; when the limit passes
// first the transport's call is asked to stop and is left to end on its own thread.
class WebhookSender {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;
    using Clock = std::function<TimePoint()>;

    struct Sent {
        bool operator==(const Sent&) const = default;
    };
    // No address is saved, or the saved one no longer parses; nothing is recorded.
    struct NoAddress {
        bool operator==(const NoAddress&) const = default;
    };
    using Outcome = std::variant<Sent, NoAddress, WebhookFailure>;

    static constexpr Seconds defaultTimeout{15.0};

    // `now` empty: the system clock.
    WebhookSender(WebhookSettings settings, HTTPTransport& transport,
                  Seconds timeout = defaultTimeout, Clock now = {});

    // To the saved address; a store that cannot be read is recorded as `unreadable`. The store is
    // read only while the mark of a saved address is there.
    Outcome send(const Note& note);
    Outcome send(const Note& note, const WebhookAddress& address);

    const WebhookSettings& settings() const { return m_settings; }

private:
    void record(const Outcome& outcome, TimePoint at);

    WebhookSettings m_settings;
    HTTPTransport& m_transport;
    Seconds m_timeout;
    Clock m_now;
};

// The sink that sends each note both to the one that shows it on this computer and to the
// webhook, at the same time: a note counts as delivered when either took it. A slow webhook
// delays the answer by at most the sender's time limit.
class RelaySink final : public NotificationSink {
public:
    // `shown` must outlive the sink.
    RelaySink(NotificationSink& shown, WebhookSender webhook)
        : m_shown(shown), m_webhook(std::move(webhook))
    {
    }

    bool post(const Note& note) override;

private:
    NotificationSink& m_shown;
    WebhookSender m_webhook;
};

} // namespace tallisk
