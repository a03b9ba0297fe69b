#pragma once

#include "Records/AlertEmailError.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class HealthMarks;

// What the user set up for alert mail: the confirmed address and since when, whether mails are
// wanted, a confirmation code in flight, and an address dropped here that the relay has not yet
// confirmed forgetting. Mails are on by default, before any address exists.
struct AlertEmailState {
    using TimePoint = std::chrono::system_clock::time_point;

    struct Pending {
        std::string address; // as the user typed it, trimmed
        TimePoint expiresAt;
        std::int64_t triesLeft = 0; // the relay's count; 0 once the code is spent
        // A verify of this code went out and its answer was lost or unreadable: the relay may
        // have confirmed the address and used the code up. Its next word on the address tells.
        bool verifyUnanswered = false;
        bool operator==(const Pending&) const = default;
    };

    std::optional<std::string> address;
    std::optional<TimePoint> verifiedAt;
    bool on = true;
    std::optional<Pending> pending;
    bool removalPending = false;

    bool operator==(const AlertEmailState&) const = default;
};

// How delivery has gone: the last mail the relay took, the time before which the mailer tries
// nothing, the last relay failure and when it happened, and the mails the relay still takes on the
// UTC day `sendsDay` ("yyyy-MM-dd").
struct AlertEmailStatus {
    using TimePoint = std::chrono::system_clock::time_point;

    std::optional<TimePoint> sentAt;
    std::optional<TimePoint> waitUntil;
    std::optional<AlertEmailError> problem;
    std::optional<TimePoint> problemAt;
    std::optional<std::int64_t> sendsLeft;
    std::optional<std::string> sendsDay;

    bool operator==(const AlertEmailStatus&) const = default;
};

// The one access point to the two alert mail marks, kept as compact JSON texts in the health marks
// (the preferences the window and the agent share), and the three text rules of the address
// confirmation. It keeps no copy: every read goes to the marks. A change of either record goes
// through `changeState` or `changeStatus`, one read-change-write under the marks' lock, so that the
// window and the agent's mailer never undo each other's fields (a confirmation saved while a mail
// pass runs stays confirmed).
//
// Stored form: the field names as keys; absent optionals left out; times as RFC 3339 text in UTC
// to the second ("2026-03-02T09:07:12Z"); "on", "removalPending" and every member of "pending"
// but "verifyUnanswered" (written only when true) required. A mark that is absent or cannot be read
// gives the defaults, silently.
class AlertEmailSettings {
public:
    static constexpr std::string_view stateKey = "alertEmail.state";
    static constexpr std::string_view statusKey = "alertEmail.status";

    // The marks must outlive the settings.
    explicit AlertEmailSettings(HealthMarks& marks) : m_marks(&marks) {}

    AlertEmailState state() const;
    AlertEmailStatus status() const;
    // Writes the whole record. Throws the marks' write error.
    void save(const AlertEmailState& state);
    void save(const AlertEmailStatus& status);
    // Reads the record, lets `change` edit it and writes it back, as one step against every other
    // writer of the marks. Throws the marks' write error.
    void changeState(const std::function<void(AlertEmailState&)>& change);
    void changeStatus(const std::function<void(AlertEmailStatus&)>& change);

    // The address shown masked: its first character, "•••", and the text from its last "@";
    // "•••" alone when there is no "@" after the first character.
    static std::string masked(std::string_view address);
    // The typed address trimmed of white space, when it may be one: one "@", a part before it of 1
    // to 64 characters, a domain of two or more non-empty labels whose last has two characters or
    // more, no white space inside, 254 characters at most. Case is kept.
    static std::optional<std::string> plausible(std::string_view typed);
    // The ASCII digits of a typed code, in order, at most 6.
    static std::string digits(std::string_view typed);

    // The stored texts of the records (ill-formed UTF-8 in a text is written as U+FFFD), and the
    // records of stored texts (none when unreadable).
    static std::string encode(const AlertEmailState& state);
    static std::string encode(const AlertEmailStatus& status);
    static std::optional<AlertEmailState> decodeState(std::optional<std::string_view> text);
    static std::optional<AlertEmailStatus> decodeStatus(std::optional<std::string_view> text);

private:
    HealthMarks* m_marks;
};

} // namespace tallisk
