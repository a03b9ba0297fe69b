#pragma once

#include "AlertDelivery/WebhookAddress.h"
#include "Records/WebhookFailure.h"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class HealthMarks;
class SecretStore;

// What the screens may show of the saved address without reading the secret.
struct WebhookShown {
    std::string kind; // the service's kind, as `kind(Service)` names it
    std::string host; // lower case; empty when the address has none
    bool operator==(const WebhookShown&) const = default;
};

// The record of deliveries. A failure followed by a success stays recorded as history, but the
// channel no longer counts as failing.
struct WebhookStatus {
    using TimePoint = std::chrono::system_clock::time_point;

    std::optional<TimePoint> sentAt;
    std::optional<TimePoint> failedAt;
    std::optional<WebhookFailure> failure;

    bool failing() const;
    bool operator==(const WebhookStatus&) const = default;
};

// The one webhook channel: the address in the secret store, and beside it two marks that the
// window and the agent both read: "webhook.shown" (kind and host) and "webhook.status" (the last
// delivery and the last failure). Marks are JSON, times RFC 3339 in UTC to the second; a mark
// that does not read counts as absent. The store and the marks must outlive the settings.
class WebhookSettings {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    static constexpr std::string_view account = "alerts.webhook";
    static constexpr std::string_view shownKey = "webhook.shown";
    static constexpr std::string_view statusKey = "webhook.status";

    WebhookSettings(SecretStore& store, HealthMarks& marks) : m_store(store), m_marks(marks) {}

    // Keeps the address and what may be shown of it, and starts a fresh record. Throws the
    // store's failure with nothing changed.
    void save(const WebhookAddress& address);
    // Forgets the address and both marks; no address at all is no failure. Throws the store's
    // failure with the marks left as they are.
    void remove();
    // The saved address; none when nothing is saved or what is saved no longer parses. Throws the
    // store's read failure.
    std::optional<WebhookAddress> address() const;

    std::optional<WebhookShown> shown() const;
    WebhookStatus status() const;
    // One read-change-write of the status mark each.
    void recordSent(TimePoint at);
    void recordFailure(const WebhookFailure& failure, TimePoint at);

    static std::string encode(const WebhookShown& shown);
    static std::string encode(const WebhookStatus& status);
    static std::optional<WebhookShown> decodeShown(std::optional<std::string_view> text);
    static std::optional<WebhookStatus> decodeStatus(std::optional<std::string_view> text);

private:
    void changeStatus(const std::function<void(WebhookStatus&)>& change);

    SecretStore& m_store;
    HealthMarks& m_marks;
};

} // namespace tallisk
