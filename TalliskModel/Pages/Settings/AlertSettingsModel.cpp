/*
 * Runs the e-mail confirmation flow and the alert switches, keeping marks and relay access on
 * workers. A relay operation comes back with its outcome and a fresh read of the marks; that state
 * lands in `m_state`, from which `step()` derives what the row shows. Switches take another path:
 * the shown value changes at once, `store()` queues the write, and `drain()` works through the
 * queue one entry at a time. When a worker hop yields an empty optional the model may be gone, so
 * the waiting coroutine ends before it touches a member again.
 */
#include "Pages/Settings/AlertSettingsModel.h"

#include "AlertDelivery/AlertEmailSetup.h"
#include "Platform/HealthMarks.h"
#include "Strings/AlertEmail.h"
#include "Strings/Errors.h"
#include "Strings/Webhook.h"
#include "Work/Worker.h"

#include <exception>
#include <utility>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

// What a code request shows before the relay answers with its own values.
constexpr auto kShownExpiry = 900s;
// Together with the expiry above, a code requested at 12:00 shows as valid until 12:15 with 5
// tries, until `send` puts the stored values in their place.
constexpr std::int64_t kShownTries = 5;
constexpr std::size_t kCodeLength = 6;

// Null when the step is another alternative. The pointer looks into the variant itself, so it must
// not be used once that step has been assigned again.
template <typename Alternative> const Alternative* as(const EmailStep::Step& step)
{
    return std::get_if<Alternative>(&step);
}

} // namespace

// The end of a relay call: the relay's refusal, or the sentence of a store that could not be
// written, and the marks as they stand after it.
struct AlertSettingsModel::Relayed {
    // At most one of `refused` and `failed` is set, since a call that throws never gets to assign
    // its refusal.
    std::optional<AlertEmailError> refused;
    std::optional<std::string> failed;
    Stored stored;
};

// The worker hops are made outside the coroutines: a lambda held in a coroutine's frame has no
// linkage, which the compiler warns about.
QCoro::Task<std::optional<AlertSettingsModel::Relayed>>
AlertSettingsModel::relay(Operation operation, std::string text) const
{
    // The shared pointers are copied into the work, so both objects stay alive if the model is
    // destroyed meanwhile. `setup` is dereferenced unchecked: callers must have tested it, as
    // `send`, `verify` and `remove` do.
    return onWorker(this, [setup = m_storage.setup, marks = m_storage.marks, operation,
                           text = std::move(text)] {
        Relayed relayed;
        try {
            switch (operation) {
            case Operation::sendCode:
                relayed.refused = setup->sendCode(text);
                break;
            case Operation::verify:
                relayed.refused = setup->verify(text);
                break;
            case Operation::remove:
                relayed.refused = setup->remove();
                break;
            }
        } catch (const std::exception& error) {
            // Caught here rather than left to the caller, so that the marks are still read below
            // and the answer carries the state left by a failed call too.
            relayed.failed = Strings::Errors::plain(error);
        }
        relayed.stored = read(*marks);
        return relayed;
    });
}

QCoro::Task<std::optional<AlertSettingsModel::Stored>> AlertSettingsModel::readOff() const
{
    return onWorker(this, [marks = m_storage.marks] { return read(*marks); });
}

QCoro::Task<std::optional<WorkDone>> AlertSettingsModel::write(Write change) const
{
    return onWorker(this,
                    [marks = m_storage.marks, change = std::move(change)] { change(*marks); });
}

AlertSettingsModel::Stored AlertSettingsModel::read(const HealthMarks& marks)
{
    // The settings only read through the marks; they never write here.
    AlertEmailSettings settings(const_cast<HealthMarks&>(marks));
    return Stored{settings.state(), settings.status(), AlertChoices::read(marks)};
}

// Members are initialised in the order the header declares them, not in the order of this list.
// `m_step` and `m_emailOn` read `stored.state` before `m_state` moves it away, so `m_state` must
// stay declared after them. With no apps, the sample mail uses the example app's name.
AlertSettingsModel::AlertSettingsModel(Storage storage, Stored stored,
                                       std::vector<std::string> appNames, std::string country,
                                       Clock now, Calendar calendar, QObject* parent)
    : QObject(parent), m_step(step(stored.state)), m_choices(stored.choices),
      m_emailOn(stored.state.on), m_status(stored.status),
      m_preview(AlertEmailPreview::nameIntruder(
          AlertEmailPreview::exampleIntruder,
          appNames.empty() ? std::string(AlertEmailPreview::exampleApp) : appNames.front(), country,
          2, 1)),
      m_appCount(static_cast<std::int64_t>(appNames.size())), m_storage(std::move(storage)),
      m_state(std::move(stored.state)), m_now(std::move(now)), m_calendar(calendar)
{
}

AlertSettingsModel::~AlertSettingsModel() = default;

EmailStep::Step AlertSettingsModel::step(const AlertEmailState& state)
{
    // A code in flight wins: while a confirmed address is being replaced the code shows.
    if (state.pending)
        return EmailStep::CodeSent{state.pending->address, state.pending->expiresAt,
                                   state.pending->triesLeft};
    // The confirmed address goes into the step masked, while the pending one above is kept whole
    // because `newCode` sends to it again.
    if (state.address)
        return EmailStep::Verified{AlertEmailSettings::masked(*state.address), state.verifiedAt};
    return EmailStep::NoAddress{};
}

// The order of the tests is the order of precedence: a pause hides a missing token, a missing
// token hides the last delivery problem, and that problem hides the time of the last mail.
std::optional<AlertSettingsModel::StatusLine> AlertSettingsModel::statusLine() const
{
    if (!as<EmailStep::Verified>(m_step)) return std::nullopt;
    if (!m_emailOn) return StatusLine{std::string(Strings::AlertEmail::emailPaused()), false};
    // Without the token nothing can be e-mailed, whatever the last delivery said.
    if (!m_servicesConnected)
        return StatusLine{Strings::AlertEmail::notSent(sentence(AlertEmailError::notConnected())),
                          true};
    if (m_status.problem)
        return StatusLine{Strings::AlertEmail::notSent(sentence(*m_status.problem)), true};
    if (!m_status.sentAt)
        return StatusLine{std::string(Strings::AlertEmail::nothingSentYet()), false};
    return StatusLine{Strings::AlertEmail::lastSent(
                          Strings::Webhook::when(*m_status.sentAt, m_now(), m_calendar)),
                      false};
}

std::string AlertSettingsModel::sentence(const AlertEmailError& error) const
{
    return Strings::AlertEmail::problem(error, m_now(), m_calendar);
}

// A refusal comes first, then the failure's sentence. Callers ask when one of the two is set; with
// neither the result is empty.
std::string AlertSettingsModel::failure(const Relayed& relayed) const
{
    return relayed.refused ? sentence(*relayed.refused) : relayed.failed.value_or("");
}

void AlertSettingsModel::setTypedAddress(std::string text)
{
    assign(m_typedAddress, std::move(text), Field::typedAddress);
}

void AlertSettingsModel::take(const Stored& stored)
{
    // The held state and the mail status are taken even while writes are queued; the switches
    // below wait, or a read made before the write landed would flip them back on screen.
    m_state = stored.state;
    assign(m_status, stored.status, Field::status);
    // A switch whose write has not landed yet keeps what the user set.
    if (m_writing) return;
    assign(m_choices, stored.choices, Field::choices);
    assign(m_emailOn, stored.state.on, Field::emailOn);
}

QCoro::Task<std::optional<AlertSettingsModel::Stored>> AlertSettingsModel::reread()
{
    std::optional<Stored> stored;
    try {
        stored = co_await readOff();
    } catch (const std::exception& error) {
        // The failure becomes the problem line and `stored` stays empty, so callers need a single
        // test for a failed read and a vanished model.
        assign(m_problem, std::optional(Strings::Errors::plain(error)), Field::problem);
    }
    co_return stored;
}

QCoro::Task<> AlertSettingsModel::refresh()
{
    auto stored = co_await reread();
    if (!stored) co_return;
    take(*stored);
    // A code step at rest does not count as busy, so a new count of tries or a dropped code in the
    // marks reaches the screen. During a send it does count, as the placeholder values are not in
    // the marks yet.
    const bool busy = as<EmailStep::Entering>(m_step) || as<EmailStep::Verifying>(m_step) ||
                      (as<EmailStep::CodeSent>(m_step) && m_sending);
    if (!busy) assign(m_step, step(m_state), Field::step);
}

bool AlertSettingsModel::noRelay() const
{
    return m_storage.setup && !m_storage.setup->configured();
}

void AlertSettingsModel::setServicesConnected(bool connected)
{
    // Clears the problem by comparing its whole sentence, so any other problem stays. This comes
    // before the early return because the sentence can be showing even when the flag already says
    // connected.
    if (connected && m_problem == sentence(AlertEmailError::notConnected()))
        assign(m_problem, std::optional<std::string>(), Field::problem);
    // The line under a confirmed address follows: it is part of what the status shows.
    if (m_servicesConnected == connected) return;
    m_servicesConnected = connected;
    Q_EMIT changed(Field::status);
}

void AlertSettingsModel::add()
{
    assign(m_problem, std::optional<std::string>(), Field::problem);
    assign(m_done, std::optional<std::string>(), Field::done);
    assign(m_changing, false, Field::changing);
    assign(m_step, EmailStep::Step(EmailStep::Entering{}), Field::step);
}

// Unlike `add`, this empties the typed address and marks the flow as a replacement. Nothing is
// written, so the confirmed address stays stored while the new one is typed.
void AlertSettingsModel::change()
{
    assign(m_problem, std::optional<std::string>(), Field::problem);
    assign(m_done, std::optional<std::string>(), Field::done);
    assign(m_changing, true, Field::changing);
    assign(m_typedAddress, std::string(), Field::typedAddress);
    assign(m_step, EmailStep::Step(EmailStep::Entering{}), Field::step);
}

void AlertSettingsModel::dropCode()
{
    if (auto setup = m_storage.setup) {
        // The step follows at once; the write reaches the marks in its turn.
        m_state.pending.reset();
        // Queued behind earlier switch writes. The captured `setup` keeps the flow alive until its
        // turn and works on the same marks, so the argument goes unused.
        store([setup](HealthMarks&) { setup->cancelCode(); });
    }
    assign(m_problem, std::optional<std::string>(), Field::problem);
    assign(m_typedCode, std::string(), Field::typedCode);
}

QCoro::Task<> AlertSettingsModel::cancel()
{
    dropCode();
    assign(m_changing, false, Field::changing);
    // Depends on `dropCode` having cleared the pending code from `m_state` first. With a confirmed
    // address and a code in flight, the step is then the confirmed one rather than the code again.
    assign(m_step, storedStep(), Field::step);
    co_return;
}

QCoro::Task<> AlertSettingsModel::otherAddress()
{
    dropCode();
    if (as<EmailStep::Verified>(storedStep())) assign(m_changing, true, Field::changing);
    assign(m_step, EmailStep::Step(EmailStep::Entering{}), Field::step);
    co_return;
}

QCoro::Task<> AlertSettingsModel::sendCode()
{
    if (m_sending) co_return;
    const auto address = AlertEmailSettings::plausible(m_typedAddress);
    if (!address) {
        assign(m_problem, std::optional(sentence(AlertEmailError::badEmail())), Field::problem);
        co_return;
    }
    co_await send(*address);
}

QCoro::Task<> AlertSettingsModel::newCode()
{
    if (m_sending) co_return;
    std::optional<std::string> address;
    // The address comes from the step, not the typed text: a model made while a code was already
    // pending starts with an empty typed address.
    if (const auto* sent = as<EmailStep::CodeSent>(m_step)) address = sent->address;
    if (const auto* checking = as<EmailStep::Verifying>(m_step)) address = checking->address;
    if (!address) co_return;
    co_await send(*address);
}

QCoro::Task<> AlertSettingsModel::send(std::string address)
{
    auto setup = m_storage.setup;
    if (!setup) co_return;
    assign(m_problem, std::optional<std::string>(), Field::problem);
    assign(m_done, std::optional<std::string>(), Field::done);
    assign(m_typedCode, std::string(), Field::typedCode);
    assign(m_sending, true, Field::sending);
    // Copied before the step is overwritten, so that a failed resend can return to the earlier
    // code with its own expiry and tries.
    const auto previous = m_step;
    // The code step shows before the relay answers; its values give way to the relay's.
    assign(m_step,
           EmailStep::Step(EmailStep::CodeSent{address, m_now() + kShownExpiry, kShownTries}),
           Field::step);

    auto answer = co_await relay(Operation::sendCode, address);
    if (!answer) co_return;
    // Cleared on success and failure alike, since `sendCode`, `newCode` and `verify` do nothing
    // while it is set.
    assign(m_sending, false, Field::sending);
    m_state = answer->stored.state;
    if (!answer->refused && !answer->failed) {
        assign(m_step, step(m_state), Field::step);
        co_return;
    }
    assign(m_problem, std::optional(failure(*answer)), Field::problem);
    assign(m_typedAddress, address, Field::typedAddress);
    // A request whose answer was lost may have mailed a code: the flow keeps the address waiting
    // for it, and so does the step, for the code to be typed.
    const bool waiting = m_state.pending && m_state.pending->address == address;
    // If the marks hold this address as pending, the stored code step shows. Otherwise a failed
    // resend restores the previous code step, and a failed first request reopens the address field
    // with the address filled in.
    assign(m_step,
           waiting                             ? step(m_state)
           : as<EmailStep::CodeSent>(previous) ? previous
                                               : EmailStep::Step(EmailStep::Entering{}),
           Field::step);
}

bool AlertSettingsModel::enterCode(const std::string& text)
{
    auto digits = AlertEmailSettings::digits(text);
    // Repeated text reports nothing new, so boxes that send "123456" twice start one check.
    // `verify` empties the code after an answer, which lets the same digits be entered again.
    if (digits == m_typedCode) return false;
    const bool complete = digits.size() == kCodeLength;
    assign(m_typedCode, std::move(digits), Field::typedCode);
    if (!complete) assign(m_problem, std::optional<std::string>(), Field::problem);
    return complete;
}

QCoro::Task<> AlertSettingsModel::setCode(std::string text)
{
    if (enterCode(text)) co_await verify();
}

QCoro::Task<> AlertSettingsModel::verify()
{
    auto setup = m_storage.setup;
    const auto* sent = as<EmailStep::CodeSent>(m_step);
    if (!setup || !sent || m_sending) co_return;
    assign(m_problem, std::optional<std::string>(), Field::problem);
    if (m_typedCode.size() != kCodeLength) {
        assign(m_problem, std::optional(sentence(AlertEmailError::codeIncomplete())),
               Field::problem);
        co_return;
    }
    // The new step is built from `sent->address` before it replaces `m_step`; `sent` must not be
    // used after this. Leaving the code step also makes a second `verify` return early while this
    // one runs.
    assign(m_step, EmailStep::Step(EmailStep::Verifying{sent->address}), Field::step);

    auto answer = co_await relay(Operation::verify, m_typedCode);
    if (!answer) co_return;
    m_state = answer->stored.state;
    assign(m_typedCode, std::string(), Field::typedCode);
    if (answer->refused || answer->failed) {
        assign(m_problem, std::optional(failure(*answer)), Field::problem);
    } else {
        assign(m_typedAddress, std::string(), Field::typedAddress);
        assign(m_changing, false, Field::changing);
        assign(m_done, std::optional(std::string(Strings::AlertEmail::confirmed())), Field::done);
        assign(m_emailOn, true, Field::emailOn);
        assign(m_status, answer->stored.status, Field::status);
    }
    // After a refusal the stored state decides: a code still pending shows again with its
    // remaining tries, otherwise the step falls back to the confirmed address or to none.
    assign(m_step, step(m_state), Field::step);
}

QCoro::Task<> AlertSettingsModel::remove()
{
    auto setup = m_storage.setup;
    if (!setup) co_return;
    assign(m_problem, std::optional<std::string>(), Field::problem);
    assign(m_done, std::optional<std::string>(), Field::done);
    assign(m_changing, false, Field::changing);
    assign(m_typedAddress, std::string(), Field::typedAddress);
    // The row shows no address before the relay is asked, and the answer below changes the message
    // lines, not the step.
    assign(m_step, EmailStep::Step(EmailStep::NoAddress{}), Field::step);

    std::string noText;
    auto answer = co_await relay(Operation::remove, std::move(noText));
    if (!answer) co_return;
    m_state = answer->stored.state;
    // The address is gone here either way; the relay is told again with the next code request.
    if (answer->refused)
        assign(m_done, std::optional(std::string(Strings::AlertEmail::removedNotTold())),
               Field::done);
    else if (answer->failed)
        assign(m_problem, answer->failed, Field::problem);
}

void AlertSettingsModel::setEmailOn(bool on)
{
    assign(m_emailOn, on, Field::emailOn);
    // The held state follows the switch as well, so it agrees with what shows before the write has
    // landed.
    m_state.on = on;
    store([on](HealthMarks& marks) {
        AlertEmailSettings(marks).changeState([on](AlertEmailState& state) { state.on = on; });
    });
}

void AlertSettingsModel::setNotifications(bool on)
{
    changeChoices([on](AlertChoices& choices) { choices.notifications = on; });
}

void AlertSettingsModel::set(AlertTopic topic, bool on)
{
    changeChoices([topic, on](AlertChoices& choices) { choices.set(topic, on); });
}

// `change` runs twice, first on a copy of what shows and later on a worker over what the marks
// hold. It must therefore capture by value and give the same result each time. If the agent
// switched a topic off meanwhile, flipping notifications leaves that topic off in the marks.
void AlertSettingsModel::changeChoices(const std::function<void(AlertChoices&)>& change)
{
    auto choices = m_choices;
    change(choices);
    assign(m_choices, std::move(choices), Field::choices);
    // Only this change is written over what the marks hold: the agent may have written others.
    store([change](HealthMarks& marks) {
        marks.modify(AlertChoices::key, [&change](std::optional<std::string> current) {
            auto stored = AlertChoices::decode(current.value_or(""));
            change(stored);
            return std::optional(stored.encode());
        });
    });
}

void AlertSettingsModel::store(Write change)
{
    m_writes.push_back(std::move(change));
    // A running `drain` picks the new entry up on its next pass; starting a second one would let
    // two writes overlap.
    if (m_writing) return;
    m_writing = true;
    // The task is dropped on purpose: a QCoro coroutine runs on without its task object. Nobody
    // awaits it, so `drain` has to report failures itself.
    static_cast<void>(drain());
}

QCoro::Task<> AlertSettingsModel::drain()
{
    // One write at a time, in order: two flips of one switch must land as the last one.
    bool failed = false;
    while (!m_writes.empty()) {
        auto change = std::move(m_writes.front());
        // Taken off the queue before the wait, since `store` may append during it. The loop tests
        // the queue again afterwards, and a failed write does not hold up those behind it.
        m_writes.pop_front();
        try {
            auto landed = co_await write(std::move(change));
            if (!landed) co_return;
        } catch (const std::exception& error) {
            assign(m_problem, std::optional(Strings::Errors::plain(error)), Field::problem);
            failed = true;
        }
    }
    // Must be cleared before the reread, because `take` leaves the switches alone while it is set.
    // A switch flipped during that reread sets it again and so keeps its new value.
    m_writing = false;
    // A switch whose write failed goes back to what the marks hold.
    if (!failed) co_return;
    if (auto stored = co_await reread()) take(*stored);
}

} // namespace tallisk
