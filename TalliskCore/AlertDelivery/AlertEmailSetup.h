#pragma once

#include "AlertDelivery/AlertEmailClient.h"
#include "AlertDelivery/AlertEmailSettings.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// The confirmation of the alert mail address: the relay mails a six-digit code, the user types it
// back, the relay confirms it. The flow keeps nothing of its own: every step reads the stored
// state afresh and writes its change back as one step of the settings, so what another writer
// saved meanwhile stays in the fields the step does not set. The steps that ask the relay answer
// nothing on success or the failure, which the settings page turns into a sentence; they block
// while the relay is asked, so the window calls them off its main thread. Writes throw the
// preferences' errors.
class AlertEmailSetup {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Clock = std::function<TimePoint()>;

    struct NoAddress {
        bool operator==(const NoAddress&) const = default;
    };
    struct CodeSent {
        std::string address;
        TimePoint expiresAt;
        std::int64_t triesLeft = 0;
        bool operator==(const CodeSent&) const = default;
    };
    struct Verified {
        std::string address;
        std::optional<TimePoint> since;
        bool operator==(const Verified&) const = default;
    };
    // A pending code comes first, then a confirmed address; the clock plays no part.
    using Phase = std::variant<NoAddress, CodeSent, Verified>;

    AlertEmailSetup(AlertEmailClient client, AlertEmailSettings settings, Clock now);

    const AlertEmailSettings& settings() const noexcept { return m_settings; }
    // Whether this build names a relay to confirm an address with at all.
    bool configured() const noexcept { return m_client.configured(); }
    Phase phase() const;

    // Asks for a code to the typed address once it is plausible (`badEmail` otherwise), after
    // completing a removal still pending; the confirmed address stays until the new one is. An
    // `unanswered` start, or one answered 200 in a form that can't be read (`unreadable`), may
    // have mailed a code: the address waits for it as for one sent, and the error still comes
    // back.
    std::optional<AlertEmailError> sendCode(std::string_view typed, std::stop_token stop = {});
    // Checks the typed code (its six ASCII digits): `noCode` without one in flight,
    // `codeIncomplete` short of six digits, `codeExpired` at or past its time or out of tries
    // (spending it without asking). Confirmed: the address with the time, mails on, the last
    // delivery problem cleared. A verify whose answer was lost or unreadable marks the code: the
    // relay may have confirmed the address, and its `noCode` to the next verify says it did (the
    // lost one used the code up), so the address is confirmed then. The mailer also tries such
    // an address when the relay refuses the confirmed one.
    std::optional<AlertEmailError> verify(std::string_view typed, std::stop_token stop = {});
    // Gives up the code in flight; a confirmed address stays.
    void cancelCode();
    // Forgets the address here at once, then asks the relay to; a failure leaves the removal
    // pending for the next code request and the mailer.
    std::optional<AlertEmailError> remove(std::stop_token stop = {});
    void setOn(bool on);

private:
    // Every use of a code past its time spends all its tries; the code stays shown.
    void spend();

    AlertEmailClient m_client;
    AlertEmailSettings m_settings;
    Clock m_now;
};

} // namespace tallisk
