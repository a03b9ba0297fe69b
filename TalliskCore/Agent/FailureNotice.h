#pragma once

#include "Records/Day.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

class HealthMarks;
class NotificationSink;

// Tells the user once a day that measuring failed, and keeps the failed day for the window.
class FailureNotice {
public:
    // The marks must outlive the notice.
    explicit FailureNotice(HealthMarks& marks) : m_marks(marks) {}

    // Notes the failed day with its reason, then posts "Measuring failed: <why>. …" unless a note
    // for that day already went out. The day is claimed under the marks' lock before posting, so
    // the agent and the window failing at the same moment post one note between them; a note the
    // sink could not deliver gives the claim back for the next failure of the day.
    void post(std::string_view why, Day day, NotificationSink& sink);
    // The same with a body chosen by the caller.
    void post(std::string_view why, std::string body, Day day, NotificationSink& sink);

private:
    HealthMarks& m_marks;
};

// Whether the background agent may post notifications, as the window last learnt it.
enum class NotificationPermission { allowed, denied, notAsked };

namespace NotificationPermissions {

std::string_view rawValue(NotificationPermission permission);
// None for an absent mark or a text that is none of the raw values exactly.
std::optional<NotificationPermission> read(const HealthMarks& marks);
// Writes the mark only when it changes.
void record(NotificationPermission permission, HealthMarks& marks);
// What the window advises: nothing when allowed.
std::optional<std::string> advice(NotificationPermission permission);

} // namespace NotificationPermissions

} // namespace tallisk
