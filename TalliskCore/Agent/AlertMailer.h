#pragma once

#include "Agent/AgentJob.h"
#include "AlertDelivery/AlertEmail.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "Records/AlertEmailError.h"
#include "AlertDelivery/AlertEmailSettings.h"
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/EmailOutcome.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace tallisk {

class HealthMarks;
class TalliskDatabase;
struct TrackedApp;

// Turns the day's alerts and readings into alert mails and hands them to the maker's relay, in
// three passes the daily job enqueues: the urgent pass (store problems), the daily pass (the
// summary of rank moves, apps on the user's name and competitors' listing changes, once the day's
// measuring is far enough) and the weekly pass (better keywords, once the week's scan has run).
// Each pass checks the user's choices and whether mail may go at all (a confirmed address, mails
// on, no wait in force), skips the mails whose keys the alert_email table already holds, and
// records every outcome, so a mail never goes twice. A relay failure ends the pass: it is kept in
// the send status with, for most failures, a time before which nothing is tried.
//
// Nothing here throws: every failure ends the pass with one line in the log beginning
// "E-mail alerts: ". The passes run one at a time, in the order enqueued, on the mailer's own
// thread. The database and the marks must outlive the mailer.
class AlertMailer final : public AgentJob::Mailer {
public:
    using TimePoint = std::chrono::system_clock::time_point;
    using Seconds = std::chrono::duration<double>;
    using Clock = std::function<TimePoint()>;

    // One mail ready to go: the keys it stands for (it is not sent again once all are recorded),
    // the day it is about, stored with its outcome, and the payload.
    struct Item {
        std::vector<std::string> keys;
        Day day;
        AlertEmail alert;
        bool operator==(const Item&) const = default;
    };

    // What each pass mails, read from the database; a builder may throw what the database throws,
    // which ends its pass. A builder left empty has nothing to mail. Keys: "alert:" and an alert
    // row id, "summary:" and the day, "better:", the week's first day, "|" and the app's id.
    struct Contents {
        std::function<std::vector<Item>(const TalliskDatabase&, Day today)> storeProblems;
        std::function<std::optional<Item>(const TalliskDatabase&, Day day)> summary;
        std::function<std::vector<Item>(const TalliskDatabase&, Day day)> nameIntruders;
        std::function<std::vector<Item>(const TalliskDatabase&, Day day)> rivalChanges;
        // `dismissed`: the stored text of the dismissed next steps, none when there is none.
        std::function<std::vector<Item>(const TalliskDatabase&, Day day,
                                        const std::optional<std::string>& dismissed)>
            betterKeywords;
    };

    // Whether the day's plan still holds a sample of one of the app's trackings that has no
    // observation yet. Throws what the database throws.
    using StillDue = std::function<bool(const TalliskDatabase&, const TrackedApp&, Day)>;
    static bool planStillDue(const TalliskDatabase& db, const TrackedApp& app, Day day);

    // Runs passes strictly one after another on one thread of its own, in the order given. A pass
    // is never cancelled; the destructor lets the passes already given finish.
    class Passes {
    public:
        Passes();
        Passes(const Passes&) = delete;
        Passes& operator=(const Passes&) = delete;
        ~Passes();

        // Any thread may call it; the handle is ready once the pass has run.
        std::shared_future<void> after(std::function<void()> pass);

    private:
        void work();

        std::mutex m_lock;
        std::condition_variable m_waiting;
        std::deque<std::packaged_task<void()>> m_queue;
        bool m_closing = false;
        std::thread m_worker;
    };

    static constexpr Seconds defaultTimeout{20.0};
    // The mark of the dismissed next steps, read by the weekly pass.
    static constexpr std::string_view dismissedKey = "nextSteps.dismissed";
    // The database setting naming the week of the last keyword scan ("yyyy-MM-dd").
    static constexpr std::string_view scanWeekSetting = "opportunities.week";
    // From this hour a partial day is mailed with what was measured.
    static constexpr int partialDayHour = 20;
    static constexpr std::int64_t keptDays = 30;

    // `timeout` bounds each relay call (a send, a pending removal); `calendar` gives the hour of
    // the daily gate and the day shifts. `stillDue` empty: planStillDue.
    AlertMailer(TalliskDatabase& db, AlertEmailClient client, HealthMarks& marks, Calendar calendar,
                Contents contents, StillDue stillDue = {}, Seconds timeout = defaultTimeout,
                Clock now = {});

    // The job's passes, each chained behind the earlier ones.
    std::shared_future<void> urgent(Day today) override;
    std::shared_future<void> daily(Day day, TimePoint now) override;
    std::shared_future<void> weekly(Day day) override;
    std::shared_future<void> enqueue(std::function<void(AlertMailer&)> pass);

    void deliverUrgent(Day today);
    // `now` none: the mailer's clock.
    void deliverDaily(Day day, std::optional<TimePoint> now = std::nullopt);
    // `dismissed` none: the text of the mark dismissedKey.
    void deliverWeekly(Day day, std::optional<std::string> dismissed = std::nullopt);

    // The confirmed address mail may go to now, else the address of a code whose verify went
    // unanswered (the relay may have confirmed it); none while mails are off, unconfirmed or
    // waiting, and in a pass that completed (or tried) a pending removal of the address.
    std::optional<std::string> ready();
    void send(const std::vector<Item>& items, const std::string& address);

    // The time until which no mail is tried after `error` happened at `at`; none: no wait.
    static std::optional<TimePoint> wait(const AlertEmailError& error, TimePoint at);
    // The UTC calendar day of a time, "yyyy-MM-dd".
    static std::string utcDay(TimePoint time);
    // The first day (a Sunday) of the last complete Sunday-to-Saturday week ending before `day`.
    static Day lastCompleteWeek(Day day);

    const AlertEmailSettings& settings() const { return m_settings; }

private:
    // Keeps the failure; a refusal of `address` drops it here.
    void stop(const AlertEmailError& error, TimePoint at, const std::string& address);
    // The address of a code whose verify went unanswered, when one waits.
    std::optional<std::string> unconfirmed() const;
    // Confirms that address here once a mail to it went.
    void confirm(const std::string& address, TimePoint at);
    void log(std::int64_t sent, const std::optional<AlertEmailError>& stoppedBy) const;
    void note(const Item& item, EmailOutcome outcome, TimePoint at);
    bool dayIsFarEnough(Day day, TimePoint now);

    TalliskDatabase& m_db;
    AlertEmailClient m_client;
    HealthMarks& m_marks;
    AlertEmailSettings m_settings;
    Calendar m_calendar;
    Contents m_contents;
    StillDue m_stillDue;
    Seconds m_timeout;
    Clock m_now;
    // Last: destroyed first, so the passes still queued finish while the rest is alive.
    Passes m_passes;
};

} // namespace tallisk
