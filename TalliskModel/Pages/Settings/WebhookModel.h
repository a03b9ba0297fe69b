#pragma once

#include "AlertDelivery/WebhookSettings.h"
#include "Work/ActionOutcome.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {

class HTTPTransport;

// The webhook channel as the settings reach it: the stored settings, the transport a test goes
// through (a curl transport of 10 s idle and 15 s whole in the program), and what the marks held
// when it was opened. The settings and the transport are shared with the work the model starts.
struct WebhookChannel {
    std::shared_ptr<WebhookSettings> settings;
    std::shared_ptr<HTTPTransport> transport;
    std::optional<WebhookShown> shown;
    WebhookStatus status;

    // Reads the marks: call it off the main thread.
    static WebhookChannel open(std::shared_ptr<WebhookSettings> settings,
                               std::shared_ptr<HTTPTransport> transport);
};

// The webhook row's work: keep one incoming-webhook address in the keyring, send a test, remove
// it, and what the marks say of it after each. The secret is never read back: what shows is the
// service and host the marks keep.
//
// It lives on the main thread. The keyring, the marks and the test run on a worker; a second save
// or test while one runs does nothing. Every action ends in one outcome sentence, read back from
// the marks with what they now hold. Views observe `changed()`.
class WebhookModel final : public QObject {
    Q_OBJECT

public:
    WebhookModel(WebhookChannel channel, std::optional<ActionOutcome> outcome,
                 QObject* parent = nullptr);

    const std::optional<WebhookShown>& shown() const { return m_shown; }
    const WebhookStatus& status() const { return m_status; }
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    void setOutcome(std::optional<ActionOutcome> outcome);
    bool saving() const { return m_saving; }
    bool testing() const { return m_testing; }

    // Keeps the pasted address (trimmed) once it parses; blanks alone do nothing, and an address
    // that does not parse is refused at once with its reason. `done` is told whether it was kept.
    void save(const std::string& pasted, std::function<void(bool)> done = {});
    // Sends the test note to the kept address.
    void test();
    void remove();

Q_SIGNALS:
    void changed();

private:
    // What an action ends with, read back from the marks with it.
    struct Landed {
        std::optional<ActionOutcome> outcome;
        std::optional<WebhookShown> shown;
        WebhookStatus status;
    };
    void land(Landed landed);

    WebhookChannel m_channel;
    std::optional<WebhookShown> m_shown;
    WebhookStatus m_status;
    std::optional<ActionOutcome> m_outcome;
    bool m_saving = false;
    bool m_testing = false;
};

} // namespace tallisk
