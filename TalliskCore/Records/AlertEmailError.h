#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// The one failure of alert mail: how a call of the mail relay ended when it brought no answer, or
// what the address confirmation refused before asking. It is a value, not an exception: the relay
// client hands it back, the mailer waits on it and the mail status keeps the last one, so its
// JSON form is stored data that later versions must still read.
class AlertEmailError {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    enum class Case {
        badRequest,
        badEmail,
        badAlert,
        notVerified,
        addressMismatch,
        noCode,
        codeExpired,
        codeIncomplete,
        wrongCode,
        updateRequired,
        rateLimited,
        startLimit,
        mailboxLimit,
        sendLimit,
        unavailable,
        busy,
        offline,
        network,
        server,
        unreadable,
        // The relay took the call and its answer never came whole: a mail may have gone out.
        unanswered,
        // No token of the maker's services is kept: nothing was sent.
        notConnected,
        // The keyring did not give the token; `status` is Keychain::refusalStatus of its failure.
        keychain,
        // The secure connection to the relay failed (a certificate for another name, say):
        // nothing was sent.
        insecure,
    };

    static AlertEmailError badRequest() { return AlertEmailError(Case::badRequest); }
    static AlertEmailError badEmail() { return AlertEmailError(Case::badEmail); }
    static AlertEmailError badAlert() { return AlertEmailError(Case::badAlert); }
    static AlertEmailError notVerified() { return AlertEmailError(Case::notVerified); }
    static AlertEmailError addressMismatch() { return AlertEmailError(Case::addressMismatch); }
    static AlertEmailError noCode() { return AlertEmailError(Case::noCode); }
    static AlertEmailError codeExpired() { return AlertEmailError(Case::codeExpired); }
    static AlertEmailError codeIncomplete() { return AlertEmailError(Case::codeIncomplete); }
    // Never below 0.
    static AlertEmailError wrongCode(std::int64_t triesLeft);
    static AlertEmailError updateRequired(std::optional<std::string> minimum);
    static AlertEmailError rateLimited(std::optional<TimePoint> until);
    static AlertEmailError startLimit(TimePoint until);
    static AlertEmailError mailboxLimit(TimePoint until);
    static AlertEmailError sendLimit(TimePoint until);
    static AlertEmailError unavailable() { return AlertEmailError(Case::unavailable); }
    static AlertEmailError busy(TimePoint until);
    static AlertEmailError offline() { return AlertEmailError(Case::offline); }
    static AlertEmailError network() { return AlertEmailError(Case::network); }
    // The answer's HTTP status.
    static AlertEmailError server(int status);
    static AlertEmailError unreadable() { return AlertEmailError(Case::unreadable); }
    static AlertEmailError unanswered() { return AlertEmailError(Case::unanswered); }
    static AlertEmailError notConnected() { return AlertEmailError(Case::notConnected); }
    static AlertEmailError keychain(int status);
    static AlertEmailError insecure() { return AlertEmailError(Case::insecure); }

    Case errorCase() const noexcept { return m_case; }
    // `wrongCode`'s tries; 0 for every other case.
    std::int64_t triesLeft() const noexcept { return m_triesLeft; }
    // `updateRequired`'s lowest version, when the relay named one.
    const std::optional<std::string>& minimum() const noexcept { return m_minimum; }
    // The time from which to try again: `rateLimited` (when known), `startLimit`, `mailboxLimit`,
    // `sendLimit` and `busy`; none for the other cases.
    const std::optional<TimePoint>& until() const noexcept { return m_until; }
    // `server`'s status, `keychain`'s refusal status; 0 for the other cases.
    int status() const noexcept { return m_status; }

    bool operator==(const AlertEmailError&) const = default;

private:
    friend AlertEmailError alertEmailErrorFrom(const nlohmann::json& json);
    explicit AlertEmailError(Case errorCase) : m_case(errorCase) {}

    Case m_case;
    std::int64_t m_triesLeft = 0;
    std::optional<std::string> m_minimum;
    std::optional<TimePoint> m_until;
    int m_status = 0;
};

// The case's name as stored: "badRequest", "wrongCode", ...
std::string_view caseName(AlertEmailError::Case errorCase);

// One member named after the case, holding the payload: {"wrongCode":{"triesLeft":2}},
// {"server":{"_0":500}}, {"keychain":{"_0":-2}}, {"offline":{}}; dates as RFC 3339 text in UTC to
// the second. Reading ignores keys that name no case but needs exactly one that does; inside the
// payload the labelled members are required except "minimum" and the "until" of `rateLimited`. Read
// failures are DecodingErrors.
nlohmann::json storedForm(const AlertEmailError& error);
AlertEmailError alertEmailErrorFrom(const nlohmann::json& json);

} // namespace tallisk
