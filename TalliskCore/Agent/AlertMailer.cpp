/*
 * Delivers the alert e-mails in passes that run one after another on a single worker thread. A
 * caller queues an urgent, daily or weekly pass and gets a future for it; the pass checks the
 * user's choices, asks ready() for an address, builds its items through the contents callbacks and
 * gives them to send(). There, items already recorded in the database are skipped, the others go
 * to the relay one by one, and each accepted or refused item is noted. Any other error goes to
 * stop(), which stores the problem and the wait that ready() respects in later passes.
 */
#include "Agent/AlertMailer.h"

#include "AlertDelivery/AlertChoices.h"
#include "Base/Deadline.h"
#include "Consoles/AppleAdsPopularity.h"
#include "Measurement/DailyPlan.h"
#include "Platform/HealthMarks.h"
#include "ReadModels/Seal.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/AlertEmail.h"
#include "Strings/Errors.h"

#include <date/date.h>
#include <date/tz.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <utility>
#include <variant>

namespace tallisk {

namespace {

using namespace std::chrono_literals;
using TimePoint = AlertMailer::TimePoint;

constexpr std::string_view kWeekMarkerKind = "better_keywords";

// Counts from local midnight, so 23:30 UTC gives 1 in a zone two hours ahead.
int hourIn(TimePoint moment, const Calendar& calendar)
{
    const auto local = calendar.zone()->to_local(moment);
    const auto time = date::make_time(local - date::floor<date::days>(local));
    return static_cast<int>(time.hours().count());
}

std::vector<std::string> allKeys(const std::vector<AlertMailer::Item>& items)
{
    std::vector<std::string> keys;
    for (const auto& item : items)
        keys.insert(keys.end(), item.keys.begin(), item.keys.end());
    return keys;
}

// An item is done only when every one of its keys is recorded: with "alert:5" recorded and
// "alert:8" new, it still goes, and is then noted under both.
bool allRecorded(const AlertMailer::Item& item, const std::set<std::string>& recorded)
{
    return std::ranges::all_of(item.keys,
                               [&](const std::string& key) { return recorded.contains(key); });
}

} // namespace

// The thread starts at once and uses the lock, the queue and the closing flag, so those members
// must be declared before m_worker.
AlertMailer::Passes::Passes() : m_worker([this] { work(); }) {}

// work() leaves only when the queue is empty, so passes still waiting are run before join()
// returns. Closing can take as long as they do, and whatever they use must still exist.
AlertMailer::Passes::~Passes()
{
    {
        // Setting the flag under the lock keeps it from slipping in between the worker's test and
        // its sleep, where the wake-up would be lost and join() would hang.
        std::lock_guard guard(m_lock);
        m_closing = true;
    }
    m_waiting.notify_all();
    m_worker.join();
}

std::shared_future<void> AlertMailer::Passes::after(std::function<void()> pass)
{
    std::packaged_task<void()> task(std::move(pass));
    // Taken before the task is moved into the queue. It is shared so that several callers may
    // wait, and dropping it doesn't block, as a future from std::async would.
    auto done = task.get_future().share();
    {
        std::lock_guard guard(m_lock);
        m_queue.push_back(std::move(task));
    }
    m_waiting.notify_one();
    return done;
}

void AlertMailer::Passes::work()
{
    for (;;) {
        std::packaged_task<void()> task;
        {
            std::unique_lock guard(m_lock);
            m_waiting.wait(guard, [this] { return m_closing || !m_queue.empty(); });
            // Waking with nothing queued means closing; while closing with passes left, the loop
            // goes on until they are done. The lock is let go before the task runs, so new passes
            // can be queued meanwhile.
            if (m_queue.empty()) return;
            task = std::move(m_queue.front());
            m_queue.pop_front();
        }
        // A throw lands in the task's future; the next pass runs regardless.
        task();
    }
}

// An empty `stillDue` falls back to planStillDue and an empty `now` to the system clock.
AlertMailer::AlertMailer(TalliskDatabase& db, AlertEmailClient client, HealthMarks& marks,
                         Calendar calendar, Contents contents, StillDue stillDue, Seconds timeout,
                         Clock now)
    : m_db(db), m_client(std::move(client)), m_marks(marks), m_settings(marks),
      m_calendar(calendar), m_contents(std::move(contents)),
      m_stillDue(stillDue ? std::move(stillDue) : StillDue(planStillDue)), m_timeout(timeout),
      m_now(now ? std::move(now) : Clock([] { return std::chrono::system_clock::now(); }))
{
}

std::shared_future<void> AlertMailer::urgent(Day today)
{
    return enqueue([today](AlertMailer& mailer) { mailer.deliverUrgent(today); });
}

std::shared_future<void> AlertMailer::daily(Day day, TimePoint now)
{
    return enqueue([day, now](AlertMailer& mailer) { mailer.deliverDaily(day, now); });
}

std::shared_future<void> AlertMailer::weekly(Day day)
{
    return enqueue([day](AlertMailer& mailer) { mailer.deliverWeekly(day); });
}

std::shared_future<void> AlertMailer::enqueue(std::function<void(AlertMailer&)> pass)
{
    // The pass holds a bare pointer to the mailer, so m_passes must be destroyed, and its worker
    // joined, before the members the passes use.
    return m_passes.after([this, pass = std::move(pass)] { pass(*this); });
}

void AlertMailer::deliverUrgent(Day today)
{
    if (!AlertChoices::read(m_marks).sends(AlertTopic::storeProblems)) return;
    const auto address = ready();
    if (!address) return;
    std::vector<Item> items;
    // A failed read ends the pass with nothing recorded, so the same problems are offered again
    // next time.
    try {
        if (m_contents.storeProblems) items = m_contents.storeProblems(m_db, today);
    } catch (const std::exception& error) {
        spdlog::info("E-mail alerts: the store problems couldn't be read: {}",
                     Strings::Errors::plain(error));
        return;
    }
    send(items, *address);
}

void AlertMailer::deliverDaily(Day day, std::optional<TimePoint> now)
{
    const auto choices = AlertChoices::read(m_marks);
    if (!choices.sends(AlertTopic::dailyMoves) && !choices.sends(AlertTopic::nameIntruders) &&
        !choices.sends(AlertTopic::competitorChanges))
        return;
    const auto address = ready();
    if (!address) return;

    std::vector<Item> items;
    // The items are sent only after all the builders have succeeded: a throw in a later one also
    // drops what the earlier ones gave, and nothing is recorded for the day.
    try {
        // The summary is keyed by its day and so goes once; sent too early, it would leave out the
        // readings still to come.
        if (!dayIsFarEnough(day, now ? *now : m_now())) return;
        try {
            m_db.pruneEmailed(day.adding(-keptDays, m_calendar));
        } catch (const std::exception&) {
            // Old rows only cost room; the pass goes on.
        }
        if (choices.sends(AlertTopic::dailyMoves) && m_contents.summary)
            if (auto summary = m_contents.summary(m_db, day)) items.push_back(std::move(*summary));
        if (choices.sends(AlertTopic::nameIntruders) && m_contents.nameIntruders)
            for (auto& item : m_contents.nameIntruders(m_db, day))
                items.push_back(std::move(item));
        if (choices.sends(AlertTopic::competitorChanges) && m_contents.rivalChanges)
            for (auto& item : m_contents.rivalChanges(m_db, day))
                items.push_back(std::move(item));
    } catch (const std::exception& error) {
        spdlog::info("E-mail alerts: the day's alerts couldn't be read: {}",
                     Strings::Errors::plain(error));
        return;
    }
    send(items, *address);
}

// Any of the user's apps can hold the day back: one without a run today at any hour, one with open
// samples only before partialDayHour and only while the plan still expects some. From that hour
// on, a partial day goes as it is. The plan is asked last because that means further database
// reads. With no own apps the day passes.
bool AlertMailer::dayIsFarEnough(Day day, TimePoint now)
{
    const int hour = hourIn(now, m_calendar);
    for (const auto& app : m_db.apps()) {
        if (!app.isMine) continue;
        const auto seal = Seal::state(m_db, app, day, now);
        if (std::holds_alternative<SealState::NoRunToday>(seal.value)) return false;
        const auto* partial = std::get_if<SealState::Partial>(&seal.value);
        if (partial && partial->open >= 1 && hour < partialDayHour && m_stillDue(m_db, app, day))
            return false;
    }
    return true;
}

// Looks for a slot of the day's plan that includes the app but has no stored observation for its
// phrase and sample. With three slots planned and two of them in the book, the third makes it
// true. Without an app id nothing can be looked up, and the answer is false.
bool AlertMailer::planStillDue(const TalliskDatabase& db, const TrackedApp& app, Day day)
{
    if (!app.id) return false;
    const auto rows = db.trackings();
    const SampleBook book(
        db.read([&](Connection& c) { return TalliskDatabase::observations(c, *app.id, day); }));
    for (const auto& slot : DailyPlan::slots(day, rows)) {
        const bool planned = std::ranges::any_of(
            slot.apps, [&](const TrackedApp& measured) { return measured.id == app.id; });
        if (planned && slot.phrase.id && !book.find(*app.id, *slot.phrase.id, slot.sample))
            return true;
    }
    return false;
}

void AlertMailer::deliverWeekly(Day day, std::optional<std::string> dismissed)
{
    if (!AlertChoices::read(m_marks).sends(AlertTopic::betterKeywords)) return;
    const auto address = ready();
    if (!address) return;
    if (!dismissed) dismissed = m_marks.string(dismissedKey);

    const auto week = lastCompleteWeek(day).string();
    const auto weekKey = "better:" + week;
    std::vector<Item> items;
    try {
        // Until the scan's setting names this week nothing is sent or recorded, so later passes
        // keep trying. Once the week's marker exists, the next line ends every further pass for
        // that week.
        if (m_db.setting(scanWeekSetting) != week) return;
        if (m_db.emailOutcome(weekKey)) return;
        if (m_contents.betterKeywords) items = m_contents.betterKeywords(m_db, day, dismissed);
        const auto keys = allKeys(items);
        const auto recorded = keys.empty() ? std::set<std::string>{} : m_db.emailed(keys);
        // True also for an empty list, so a week with no better keywords is closed at once.
        // Otherwise the pass that mails the items leaves the week open, and a later one, finding
        // them all recorded, writes the marker.
        if (std::ranges::all_of(items,
                                [&](const Item& item) { return allRecorded(item, recorded); })) {
            m_db.noteEmailed({weekKey}, kWeekMarkerKind, day, EmailOutcome::nothing, m_now());
            return;
        }
    } catch (const std::exception& error) {
        spdlog::info("E-mail alerts: the better keywords couldn't be read: {}",
                     Strings::Errors::plain(error));
        return;
    }
    send(items, *address);
}

// Gives the address to send to, or none when this pass must not send. The confirmed address is
// preferred; one whose confirmation went unanswered is used only when there is no confirmed one.
std::optional<std::string> AlertMailer::ready()
{
    const auto state = m_settings.state();
    // A removal the relay hasn't acknowledged comes before everything else: it is tried again
    // here, and the pass sends nothing even when it succeeds.
    if (state.removalPending) {
        const auto failure = Deadline::value<std::optional<AlertEmailError>>(
            m_timeout, [client = m_client](std::stop_token stop) { return client.remove(stop); });
        // Two layers: an empty outer value means time ran out, an empty inner one means the relay
        // answered without an error. Only the latter clears the flag; otherwise the next pass asks
        // again.
        if (failure && !*failure) {
            try {
                m_settings.changeState([](AlertEmailState& kept) { kept.removalPending = false; });
            } catch (const std::exception& error) {
                spdlog::info("E-mail alerts: the removed address couldn't be noted: {}",
                             Strings::Errors::plain(error));
            }
        }
        return std::nullopt;
    }
    if (!state.on) return std::nullopt;
    // An address whose confirmation's answer was lost may be confirmed at the relay: its mail
    // tells, and confirms it here when it goes.
    const auto unconfirmed = state.pending && state.pending->verifyUnanswered
                                 ? std::optional(state.pending->address)
                                 : std::nullopt;
    if ((!state.address || !state.verifiedAt) && !unconfirmed) return std::nullopt;
    const auto status = m_settings.status();
    // Sending resumes at the very moment of waitUntil, not after it.
    if (status.waitUntil && m_now() < *status.waitUntil) return std::nullopt;
    return state.address && state.verifiedAt ? state.address : unconfirmed;
}

// Reads the state afresh at each call, because stop() and confirm() change it in the middle of a
// pass.
std::optional<std::string> AlertMailer::unconfirmed() const
{
    const auto state = m_settings.state();
    if (!state.pending || !state.pending->verifyUnanswered) return std::nullopt;
    return state.pending->address;
}

void AlertMailer::confirm(const std::string& address, TimePoint at)
{
    try {
        m_settings.changeState([&](AlertEmailState& state) {
            // Tested again inside the change: the pending address may have been replaced while the
            // mail was on its way, and the new one has proved nothing.
            if (!state.pending || state.pending->address != address) return;
            state.address = address;
            state.verifiedAt = at;
            state.pending.reset();
            state.on = true;
        });
    } catch (const std::exception& error) {
        spdlog::info("E-mail alerts: the confirmed address couldn't be noted: {}",
                     Strings::Errors::plain(error));
    }
}

void AlertMailer::send(const std::vector<Item>& items, const std::string& address)
{
    if (items.empty()) return;
    std::set<std::string> recorded;
    // Not knowing what has been mailed, the pass sends nothing rather than risk sending an item
    // twice.
    try {
        recorded = m_db.emailed(allKeys(items));
    } catch (const std::exception&) {
        return;
    }

    using Result = AlertEmailClient::Result<AlertEmailClient::Sent>;
    const auto ask = [this](const Item& item, const std::string& to) {
        const auto answer = Deadline::value<Result>(
            m_timeout, [client = m_client, alert = item.alert, to](std::stop_token stop) {
                return client.send(alert, to, stop);
            });
        // A call that ran out of time had its mail on the way, as far as anyone can tell: it is
        // the relay that didn't answer, and the next pass sends the same item again for the relay
        // to tell a duplicate.
        return answer ? *answer : Result(AlertEmailError::unanswered());
    };
    const auto refusesAddress = [](const Result& result) {
        const auto* error = std::get_if<AlertEmailError>(&result);
        return error && (error->errorCase() == AlertEmailError::Case::notVerified ||
                         error->errorCase() == AlertEmailError::Case::addressMismatch);
    };

    // Can change to the unconfirmed address during the loop, and then holds for the remaining
    // items too.
    std::string to = address;
    std::int64_t sent = 0;
    for (const auto& item : items) {
        if (allRecorded(item, recorded)) continue;
        auto result = ask(item, to);
        // The relay refuses the confirmed address while an address whose confirmation's answer
        // was lost waits here: the relay likely confirmed that one, and its mail tells.
        if (refusesAddress(result)) {
            if (const auto other = unconfirmed(); other && *other != to) {
                // stop() gets the refused address, so it clears that one and leaves the pending
                // address usable for the retry. There is one retry per item: if it is refused as
                // well, the error branch below calls stop() for the second address and ends the
                // pass.
                stop(std::get<AlertEmailError>(result), m_now(), to);
                to = *other;
                result = ask(item, to);
            }
        }
        const auto time = m_now();

        if (const auto* error = std::get_if<AlertEmailError>(&result)) {
            // This error concerns the one item: it is noted as refused, so it isn't offered again,
            // and the loop goes on. Any other error ends the pass, leaving this item and those
            // after it unrecorded for a later one.
            if (error->errorCase() == AlertEmailError::Case::badAlert) {
                note(item, EmailOutcome::refused, time);
                spdlog::info(
                    "E-mail alerts: the server refused a {} e-mail; it stays in the window",
                    item.alert.kind());
                continue;
            }
            stop(*error, time, to);
            log(sent, *error);
            return;
        }

        // The relay took a mail for the address in doubt, which shows it to be confirmed there; a
        // duplicate counts as well.
        if (to == unconfirmed()) confirm(to, time);
        const auto& taken = std::get<AlertEmailClient::Sent>(result);
        // A duplicate is a mail the relay had already taken, for instance when an earlier answer
        // was lost. It is recorded so that it isn't asked again, but counts neither as sent nor
        // towards sentAt.
        note(item, taken.duplicate ? EmailOutcome::duplicate : EmailOutcome::sent, time);
        if (!taken.duplicate) ++sent;
        try {
            m_settings.changeStatus([&](AlertEmailStatus& status) {
                if (!taken.duplicate) status.sentAt = time;
                status.problem.reset();
                status.problemAt.reset();
                status.sendsLeft = taken.sendsLeft;
                status.sendsDay = utcDay(time);
                // When the last send is used up at 15:00 UTC, ready() holds further passes back
                // until the coming 00:00 UTC.
                if (taken.sendsLeft <= 0)
                    status.waitUntil = AlertEmailClient::nextUTCMidnight(time);
            });
        } catch (const std::exception& error) {
            spdlog::info("E-mail alerts: the sending status couldn't be noted: {}",
                         Strings::Errors::plain(error));
        }
        // Tested on the answer itself, so the pass stops here even if the status couldn't be
        // stored. The remaining items stay unrecorded and wait for a later pass.
        if (taken.sendsLeft < 1) {
            log(sent, std::nullopt);
            return;
        }
    }
    log(sent, std::nullopt);
}

// By now the relay has given its answer, so a failure to record it is only logged. The item then
// counts as new at the next pass, and it is left to the relay to recognise it.
void AlertMailer::note(const Item& item, EmailOutcome outcome, TimePoint at)
{
    try {
        m_db.noteEmailed(item.keys, item.alert.kind(), item.day, outcome, at);
    } catch (const std::exception& error) {
        spdlog::info("E-mail alerts: an e-mail's outcome couldn't be noted: {}",
                     Strings::Errors::plain(error));
    }
}

void AlertMailer::stop(const AlertEmailError& error, TimePoint at, const std::string& address)
{
    try {
        m_settings.changeStatus([&](AlertEmailStatus& status) {
            status.problem = error;
            status.problemAt = at;
            // Written even when there is no wait, so a wait left from an earlier problem is
            // cleared.
            status.waitUntil = wait(error, at);
        });
        const auto errorCase = error.errorCase();
        // The relay refused the address: a confirmed one goes; a code whose confirmation was in
        // doubt is known unconfirmed and spent, so the next step is a new code.
        if (errorCase == AlertEmailError::Case::notVerified ||
            errorCase == AlertEmailError::Case::addressMismatch)
            m_settings.changeState([&](AlertEmailState& state) {
                // Each part is touched only if it still holds the refused address, so a newer
                // address entered meanwhile stays.
                if (state.address == address) {
                    state.address.reset();
                    state.verifiedAt.reset();
                }
                if (state.pending && state.pending->verifyUnanswered &&
                    state.pending->address == address) {
                    // With this flag off, ready() and unconfirmed() no longer offer the address.
                    state.pending->verifyUnanswered = false;
                    state.pending->triesLeft = 0;
                }
            });
    } catch (const std::exception& caught) {
        spdlog::info("E-mail alerts: the sending status couldn't be noted: {}",
                     Strings::Errors::plain(caught));
    }
}

void AlertMailer::log(std::int64_t sent, const std::optional<AlertEmailError>& stoppedBy) const
{
    // A pass that sent nothing and met no problem leaves no line in the log.
    if (sent < 1 && !stoppedBy) return;
    if (stoppedBy)
        spdlog::info("E-mail alerts: {} sent, then stopped: {}", sent,
                     Strings::AlertEmail::problem(*stoppedBy, m_now(), m_calendar));
    else
        spdlog::info("E-mail alerts: {} sent", sent);
}

// How long later passes hold off after an error; none lets the next pass try at once. Every case
// is listed and there is no default, so the compiler can warn when a new one is added.
std::optional<TimePoint> AlertMailer::wait(const AlertEmailError& error, TimePoint at)
{
    using Case = AlertEmailError::Case;
    switch (error.errorCase()) {
    case Case::updateRequired:
    case Case::badEmail:
        return at + 6h;
    case Case::startLimit:
    case Case::mailboxLimit:
    case Case::sendLimit:
    case Case::busy:
        // The error's own time, which may be none, and then there is no wait.
        return error.until();
    case Case::rateLimited:
        // The error's time if it has one; otherwise a refusal at 10:00 waits until 10:15.
        return error.until() ? *error.until() : at + 15min;
    case Case::server:
    case Case::badRequest:
    case Case::unreadable:
        return at + 10min;
    case Case::unavailable:
        return at + 1h;
    case Case::wrongCode:
    case Case::badAlert:
    case Case::notVerified:
    case Case::addressMismatch:
    case Case::noCode:
    case Case::codeExpired:
    case Case::codeIncomplete:
    case Case::offline:
    case Case::network:
    case Case::unanswered:
    case Case::notConnected:
    case Case::keychain:
    case Case::insecure:
        return std::nullopt;
    }
    return std::nullopt;
}

// Uses UTC, not the user's calendar, to match the wait until UTC midnight: at 01:00 on the 5th in
// a zone two hours ahead, the sends still belong to the 4th.
std::string AlertMailer::utcDay(TimePoint time)
{
    return Day::of(time, Calendar::utc()).string();
}

Day AlertMailer::lastCompleteWeek(Day day)
{
    // The better-keyword scan's week is the store-ads service's week: Sunday to Saturday.
    return AppleAdsPopularity::lastCompleteWeek(day).start;
}

} // namespace tallisk
