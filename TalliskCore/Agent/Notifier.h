#pragma once

#include "AlertDelivery/AlertChoices.h"
#include "Records/Alert.h"
#include "Records/Calendar.h"
#include "Records/Day.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class NotificationSink;
class TalliskDatabase;
struct TodayModel;
struct TrackedApp;

// Turns the stored alerts and the day's readings into notes for the user: the urgent kinds at
// once, one per kind, and everything else in one evening summary a day. What was told lives in the
// database only: the alert rows' notified flag, and one settings entry per day ("summary." and the
// day) holding "sent" or "quiet" once the day's summary is settled. An alert whose topic the user
// switched off is marked told without a note, so it never comes back.
//
// Every operation runs on the caller's thread and posts notes strictly one after another; a
// database error is passed on unchanged, and what was marked before it stays marked.
namespace Notifier {

using TimePoint = std::chrono::system_clock::time_point;

// An alert counts while its day lies within the seven days ending today.
inline constexpr std::int64_t keptDays = 7;
// Before this hour the summary still waits for the samples that are due.
inline constexpr int summaryHour = 20;
inline constexpr std::string_view summarySent = "sent";
inline constexpr std::string_view summaryQuiet = "quiet";

// "summary.yyyy-MM-dd".
std::string summaryKey(Day day);

// Tells the urgent alerts not yet told, of the seven days ending `today` (all of them without
// `today`). The alerts of a note become told only when the sink answers true.
void deliverUrgent(TalliskDatabase& db, NotificationSink& sink, std::optional<Day> today,
                   const AlertChoices& choices);
// The urgent delivery for `day`, then the day's summary once the day is over and not yet settled.
void deliver(TalliskDatabase& db, NotificationSink& sink, Day day, const Calendar& calendar,
             TimePoint now, const AlertChoices& choices);

// Whether the day's summary may go: every own app has run that day, and before summaryHour none of
// them still has a sample due. True when there is no app at all.
bool dayIsOver(const TalliskDatabase& db, Day day, const Calendar& calendar, TimePoint now);
// Whether one of the app's planned samples of the day can be taken now: missing or failed, with
// the sample before it (if any) measured.
bool stillDue(const TalliskDatabase& db, const TrackedApp& app, Day day);

// The alerts of the seven days ending `today`, in the order given; all of them without `today`.
std::vector<Alert> recent(const std::vector<Alert>& alerts, std::optional<Day> today);
// The app's part of the summary: its headline and biggest move, then up to two overtakes; none
// when there is neither a move nor an overtake.
std::optional<std::string> summary(const TodayModel& model);

} // namespace Notifier

} // namespace tallisk
