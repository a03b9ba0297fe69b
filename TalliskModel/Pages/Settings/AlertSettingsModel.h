#pragma once

#include "AlertDelivery/AlertChoices.h"
#include "AlertDelivery/AlertEmailPreview.h"
#include "AlertDelivery/AlertEmailSettings.h"
#include "Records/AlertEmailError.h"
#include "Records/AlertTopic.h"
#include "Records/Calendar.h"
#include "Work/Worker.h"

#include <QObject>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

class AlertEmailSetup;
class HealthMarks;

// The step the e-mail row shows. `entering` and `verifying` exist only while the window works on
// them; the others are read from the stored state.
namespace EmailStep {
struct NoAddress {
    bool operator==(const NoAddress&) const = default;
};
struct Entering {
    bool operator==(const Entering&) const = default;
};
struct CodeSent {
    std::string address;
    std::chrono::system_clock::time_point expiresAt;
    std::int64_t triesLeft = 0;
    bool operator==(const CodeSent&) const = default;
};
struct Verifying {
    std::string address;
    bool operator==(const Verifying&) const = default;
};
struct Verified {
    std::string masked;
    std::optional<std::chrono::system_clock::time_point> since;
    bool operator==(const Verified&) const = default;
};
using Step = std::variant<NoAddress, Entering, CodeSent, Verifying, Verified>;
} // namespace EmailStep

// The alert settings behind the alerts section: the e-mail address and its confirmation by a
// six-digit code, the pause of the mails, the notification and topic switches and a sample mail.
// It keeps nothing of its own: what it shows is read from the preference marks, and every change
// is written back at once, each as one read-change-write of its mark so that the background agent
// and the window never undo each other's changes.
//
// It lives on the main thread. The marks are a file and the relay is the network, so every read,
// write and relay call runs on a worker; the switches change what shows at once and their writes
// follow in the order they were made. Views observe it through `changed(field)`, sent once per
// assignment that changed the field.
class AlertSettingsModel : public QObject {
    Q_OBJECT

public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    enum class Field {
        step,
        typedAddress,
        typedCode,
        sending,
        changing,
        problem,
        done,
        choices,
        emailOn,
        status,
    };

    // What the model reads and writes. `marks` must be given; the setup is the relay flow over the
    // same marks, and without it the relay operations do nothing. Both are shared with the work
    // the model starts, which may outlive it.
    struct Storage {
        std::shared_ptr<HealthMarks> marks;
        std::shared_ptr<AlertEmailSetup> setup;
    };

    // The stored values the model shows, read in one go.
    struct Stored {
        AlertEmailState state;
        AlertEmailStatus status;
        AlertChoices choices;
        bool operator==(const Stored&) const = default;
    };
    // Blocks on the marks: call it off the main thread.
    static Stored read(const HealthMarks& marks);

    struct StatusLine {
        std::string text;
        bool problem = false;
        bool operator==(const StatusLine&) const = default;
    };

    // `stored`: what the marks held when the screen was made. `appNames`: the user's own apps, the
    // one on screen first. `country`: the store country of the sample mail.
    AlertSettingsModel(Storage storage, Stored stored, std::vector<std::string> appNames,
                       std::string country, Clock now, Calendar calendar,
                       QObject* parent = nullptr);
    ~AlertSettingsModel() override;

    static EmailStep::Step step(const AlertEmailState& state);

    const EmailStep::Step& step() const { return m_step; }
    const std::string& typedAddress() const { return m_typedAddress; }
    const std::string& typedCode() const { return m_typedCode; }
    bool sending() const { return m_sending; }
    // The address being typed is to replace a confirmed one.
    bool changing() const { return m_changing; }
    const std::optional<std::string>& problem() const { return m_problem; }
    const std::optional<std::string>& done() const { return m_done; }
    const AlertChoices& choices() const { return m_choices; }
    bool emailOn() const { return m_emailOn; }
    const AlertEmailStatus& status() const { return m_status; }
    const AlertEmailPreview& preview() const { return m_preview; }
    std::int64_t appCount() const { return m_appCount; }
    // The relay flow is given and this build names no relay: no address can be confirmed.
    bool noRelay() const;
    // The line under a confirmed address; none in any other step.
    std::optional<StatusLine> statusLine() const;
    // The clock the model tells its times from, for the rows beside it.
    const Clock& clock() const { return m_now; }

    void setTypedAddress(std::string text);

    // Reads the marks again: the choices, the mail status, the pause switch and, unless a request
    // is under way (a code being sent or checked, an address being typed), the step.
    QCoro::Task<> refresh();
    void add();
    void change();
    // Drops a code in flight and goes back to what storage shows.
    QCoro::Task<> cancel();
    // Drops a code in flight and opens the address field again, with the address that got it.
    QCoro::Task<> otherAddress();
    QCoro::Task<> sendCode();
    QCoro::Task<> newCode();
    // Takes the text of the code boxes; true when six new digits are there.
    bool enterCode(const std::string& text);
    QCoro::Task<> setCode(std::string text);
    QCoro::Task<> verify();
    QCoro::Task<> remove();
    void setEmailOn(bool on);
    // Whether this computer holds the maker's services' token, without which no e-mail goes: the
    // line under a confirmed address says so while it is missing, and a problem saying it was
    // missing no longer holds once it is there. Taken as held until told otherwise.
    void setServicesConnected(bool connected);
    bool servicesConnected() const { return m_servicesConnected; }
    void setNotifications(bool on);
    void set(AlertTopic topic, bool on);

    // The sentence for a failure of the relay flow, with times told from `now` in `calendar`.
    std::string sentence(const AlertEmailError& error) const;

    // The writes of the switches still to reach the marks, or under way.
    bool writing() const { return m_writing; }

Q_SIGNALS:
    void changed(tallisk::AlertSettingsModel::Field field);

private:
    struct Relayed;
    enum class Operation { sendCode, verify, remove };
    using Write = std::function<void(HealthMarks&)>;

    QCoro::Task<std::optional<Relayed>> relay(Operation operation, std::string text) const;
    QCoro::Task<std::optional<Stored>> readOff() const;
    QCoro::Task<std::optional<WorkDone>> write(Write change) const;

    template <typename T> void assign(T& stored, T value, Field field)
    {
        if (stored == value) return;
        stored = std::move(value);
        Q_EMIT changed(field);
    }
    QCoro::Task<> send(std::string address);
    // Gives up a code in flight, here at once and in the marks in turn, and clears the boxes.
    void dropCode();
    void changeChoices(const std::function<void(AlertChoices&)>& change);
    std::string failure(const Relayed& relayed) const;
    // Runs `change` on the marks off the main thread after the writes before it.
    void store(Write change);
    QCoro::Task<> drain();
    // Reads the marks on a worker; none when the model is gone or the read failed (the problem
    // line then says why).
    QCoro::Task<std::optional<Stored>> reread();
    void take(const Stored& stored);
    // The step of the stored state held last.
    EmailStep::Step storedStep() const { return step(m_state); }

    EmailStep::Step m_step;
    std::string m_typedAddress;
    std::string m_typedCode;
    bool m_sending = false;
    bool m_changing = false;
    std::optional<std::string> m_problem;
    std::optional<std::string> m_done;
    AlertChoices m_choices;
    bool m_emailOn = true;
    AlertEmailStatus m_status;
    AlertEmailPreview m_preview;
    std::int64_t m_appCount = 0;
    bool m_servicesConnected = true;

    Storage m_storage;
    AlertEmailState m_state;
    Clock m_now;
    Calendar m_calendar;
    std::deque<Write> m_writes;
    bool m_writing = false;
};

} // namespace tallisk
