#include "AlertDelivery/AlertEmailSetup.h"

#include <chrono>
#include <utility>

namespace tallisk {

namespace {

constexpr std::size_t kCodeLength = 6;
// How long a code that the relay may have mailed, without saying so, is taken here. The relay mails
// one code a day to an address, so no code of its outlives that; before then it is the relay that
// says whether the code typed is still good.
constexpr std::chrono::hours kUnconfirmedCodeLife{24};

// Whether the relay may have done what it was asked: it took the call and its answer was lost,
// or it answered 200, its word for done, in a form that can't be read.
bool mayHaveActed(const AlertEmailError& error)
{
    return error.errorCase() == AlertEmailError::Case::unanswered ||
           error.errorCase() == AlertEmailError::Case::unreadable;
}

} // namespace

AlertEmailSetup::AlertEmailSetup(AlertEmailClient client, AlertEmailSettings settings, Clock now)
    : m_client(std::move(client)), m_settings(settings), m_now(std::move(now))
{
}

AlertEmailSetup::Phase AlertEmailSetup::phase() const
{
    const auto state = m_settings.state();
    if (state.pending)
        return CodeSent{state.pending->address, state.pending->expiresAt, state.pending->triesLeft};
    if (state.address) return Verified{*state.address, state.verifiedAt};
    return NoAddress{};
}

std::optional<AlertEmailError> AlertEmailSetup::sendCode(std::string_view typed,
                                                         std::stop_token stop)
{
    const auto address = AlertEmailSettings::plausible(typed);
    if (!address) return AlertEmailError::badEmail();
    if (m_settings.state().removalPending) {
        if (auto error = m_client.remove(stop)) return error;
        m_settings.changeState([](AlertEmailState& state) { state.removalPending = false; });
    }
    const auto answer = m_client.start(*address, std::move(stop));
    if (const auto* error = std::get_if<AlertEmailError>(&answer)) {
        // The relay took the request whole and its answer was lost, or it answered 200 (a code
        // sent) in a form that can't be read: a code may be on its way, and asking again meets
        // the relay's daily limit. The address waits for it as for a code sent, so the code that
        // arrives can be typed and the relay judges it.
        if (mayHaveActed(*error)) {
            const auto until = m_now() + kUnconfirmedCodeLife;
            m_settings.changeState([&](AlertEmailState& state) {
                state.pending =
                    AlertEmailState::Pending{*address, until, AlertEmailClient::kDefaultTries};
            });
        }
        return *error;
    }
    const auto& sent = std::get<AlertEmailClient::CodeSent>(answer);
    m_settings.changeState([&](AlertEmailState& state) {
        state.pending = AlertEmailState::Pending{*address, sent.expiresAt, sent.tries};
    });
    return std::nullopt;
}

std::optional<AlertEmailError> AlertEmailSetup::verify(std::string_view typed, std::stop_token stop)
{
    const auto pending = m_settings.state().pending;
    if (!pending) return AlertEmailError::noCode();
    const auto code = AlertEmailSettings::digits(typed);
    if (code.size() != kCodeLength) return AlertEmailError::codeIncomplete();
    if (!(m_now() < pending->expiresAt) || pending->triesLeft <= 0) {
        spend();
        return AlertEmailError::codeExpired();
    }
    auto refused = m_client.verify(code, std::move(stop));
    // After a verify whose answer was lost, the relay saying it holds no code means the lost
    // verify used it: it confirmed the address then. The next mail to it says so again, and a
    // refusal there drops it as any refusal does.
    if (refused && refused->errorCase() == AlertEmailError::Case::noCode &&
        pending->verifyUnanswered)
        refused.reset();
    if (!refused) {
        // The address the relay confirmed is the one its code went to, even if the code was
        // given up here meanwhile.
        const auto confirmedAt = m_now();
        m_settings.changeState([&](AlertEmailState& state) {
            state.address = pending->address;
            state.verifiedAt = confirmedAt;
            state.pending.reset();
            state.on = true;
            state.removalPending = false;
        });
        m_settings.changeStatus([](AlertEmailStatus& status) {
            status.problem.reset();
            status.problemAt.reset();
        });
        return std::nullopt;
    }
    switch (refused->errorCase()) {
    case AlertEmailError::Case::wrongCode:
        m_settings.changeState([&](AlertEmailState& state) {
            if (state.pending) state.pending->triesLeft = refused->triesLeft();
        });
        break;
    case AlertEmailError::Case::noCode:
    case AlertEmailError::Case::codeExpired:
        spend();
        break;
    case AlertEmailError::Case::unanswered:
    case AlertEmailError::Case::unreadable:
        // The relay may have confirmed the address: its next word on it tells.
        m_settings.changeState([&](AlertEmailState& state) {
            if (state.pending && state.pending->address == pending->address)
                state.pending->verifyUnanswered = true;
        });
        break;
    default:
        break;
    }
    return refused;
}

void AlertEmailSetup::cancelCode()
{
    m_settings.changeState([](AlertEmailState& state) { state.pending.reset(); });
}

std::optional<AlertEmailError> AlertEmailSetup::remove(std::stop_token stop)
{
    m_settings.changeState([](AlertEmailState& state) {
        state.address.reset();
        state.verifiedAt.reset();
        state.pending.reset();
        state.removalPending = true;
    });
    if (auto error = m_client.remove(std::move(stop))) return error;
    m_settings.changeState([](AlertEmailState& state) { state.removalPending = false; });
    return std::nullopt;
}

void AlertEmailSetup::setOn(bool on)
{
    m_settings.changeState([on](AlertEmailState& state) { state.on = on; });
}

void AlertEmailSetup::spend()
{
    m_settings.changeState([](AlertEmailState& state) {
        if (state.pending) state.pending->triesLeft = 0;
    });
}

} // namespace tallisk
