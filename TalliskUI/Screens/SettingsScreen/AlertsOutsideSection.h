#pragma once

#include "AlertDelivery/WebhookSettings.h"
#include "AppModel/AppModelState.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QLineEdit;

namespace tallisk {

class ChannelRow;
class HTTPTransport;
class OutcomeLine;

// The webhook channel as the settings reach it: the stored settings, the transport a test goes
// through (a curl transport of 10 s idle and 15 s whole in the program), and what the marks held
// when it was opened. The settings and the transport are shared with the work the row starts.
struct WebhookChannel {
    std::shared_ptr<WebhookSettings> settings;
    std::shared_ptr<HTTPTransport> transport;
    std::optional<WebhookShown> shown;
    WebhookStatus status;

    // Reads the marks: call it off the main thread.
    static WebhookChannel open(std::shared_ptr<WebhookSettings> settings,
                               std::shared_ptr<HTTPTransport> transport);
};

// The webhook row of the alerts: paste one incoming-webhook address, keep it in the keyring, send
// a test, see the last delivery or failure, remove it after a question. The secret is never read
// here: the row shows the service and host the marks keep. The keyring, the marks and the test run
// on a worker; a second save or test while one runs does nothing.
class AlertsOutsideSection final : public QWidget {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    // `now`: the clock the last delivery's or failure's time is told from; the system's when
    // empty.
    AlertsOutsideSection(WebhookChannel channel, std::optional<ActionOutcome> outcome,
                         QWidget* parent = nullptr, Clock now = {});

    void save();
    void test();
    void remove();
    // Opens the address field, as the add button does.
    void add();
    void cancel();

    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    const std::optional<WebhookShown>& shown() const { return m_shown; }
    bool saving() const { return m_saving; }
    bool testing() const { return m_testing; }
    QLineEdit* field() const { return m_field; }
    QMessageBox* removal() const { return m_removal; }
    ChannelRow& row() const { return *m_row; }
    void setPasted(const QString& text);

    // What an action of the row ends with, read back from the marks with it.
    struct Landed {
        std::optional<ActionOutcome> outcome;
        std::optional<WebhookShown> shown;
        WebhookStatus status;
    };

private:
    using LandedCallback = std::function<void(std::optional<Landed>)>;

    void rebuild();
    void askRemoval();
    void land(std::optional<ActionOutcome> outcome, std::optional<WebhookShown> shown,
              WebhookStatus status);

    WebhookChannel m_channel;
    Clock m_now;
    std::optional<WebhookShown> m_shown;
    WebhookStatus m_status;
    QString m_pasted;
    bool m_adding = false;
    bool m_saving = false;
    bool m_testing = false;
    std::optional<ActionOutcome> m_outcome;
    ChannelRow* m_row;
    QLineEdit* m_field = nullptr;
    QPointer<QMessageBox> m_removal;
};

} // namespace tallisk
