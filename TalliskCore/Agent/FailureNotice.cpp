/*
 * Keeps two things in the health marks: the last day a failure was announced, and the notification
 * permission last recorded. Posting notes the failed day, claims the day in the mark, and only
 * then calls the sink, putting the former mark back when the sink refuses. The permission
 * functions store an enum as text and read it back by comparing with the same texts.
 */
#include "Agent/FailureNotice.h"

#include "Base/AppIdentity.h"
#include "Platform/FailedDays.h"
#include "Platform/HealthMarks.h"
#include "Platform/Notifications.h"
#include "Strings/Health.h"

namespace tallisk {

namespace {

constexpr std::string_view kNotified = "health.failureNotified";
constexpr std::string_view kPermission = "health.notifications";

} // namespace

void FailureNotice::post(std::string_view why, Day day, NotificationSink& sink)
{
    post(why, Strings::Health::failureNote(why), day, sink);
}

void FailureNotice::post(std::string_view why, std::string body, Day day, NotificationSink& sink)
{
    // Stands before the claim, so a second failure on the same day is still noted although no
    // second note is posted.
    FailedDays::note(day, why, m_marks);
    const auto dayText = day.string();
    bool claimed = false;
    std::optional<std::string> before;
    // Test and write happen in one `modify`, so two callers cannot both find the day unclaimed.
    // With the mark at yesterday, the first caller keeps yesterday in `before` and writes today;
    // the second finds today and leaves `claimed` false.
    m_marks.modify(kNotified, [&](std::optional<std::string> current) {
        if (current == dayText) return current;
        claimed = true;
        before = std::move(current);
        return std::optional<std::string>(dayText);
    });
    if (!claimed) return;
    // The sink is called between the two `modify` calls, not inside one, so a slow post does not
    // hold up other users of the marks.
    if (sink.post(Note{std::string(Brand::name), std::move(body)})) return;
    // Gives the claim back only while the mark still shows this day; a different day written in
    // the meantime is left alone.
    m_marks.modify(kNotified, [&](std::optional<std::string> current) {
        return current == dayText ? before : current;
    });
}

std::string_view NotificationPermissions::rawValue(NotificationPermission permission)
{
    switch (permission) {
    case NotificationPermission::allowed:
        return "allowed";
    case NotificationPermission::denied:
        return "denied";
    case NotificationPermission::notAsked:
        return "notAsked";
    }
    // Reached only by a value outside the enumerators, which then reads as not asked.
    return "notAsked";
}

std::optional<NotificationPermission> NotificationPermissions::read(const HealthMarks& marks)
{
    const auto stored = marks.string(kPermission);
    if (!stored) return std::nullopt;
    // Goes through `rawValue` so that the spellings exist in one place; a new permission has to be
    // added to this list too, or its mark reads as none.
    for (const auto permission : {NotificationPermission::allowed, NotificationPermission::denied,
                                  NotificationPermission::notAsked})
        if (*stored == rawValue(permission)) return permission;
    return std::nullopt;
}

void NotificationPermissions::record(NotificationPermission permission, HealthMarks& marks)
{
    // An absent mark is unequal to any text, so the first record is written.
    if (marks.string(kPermission) == rawValue(permission)) return;
    marks.set(std::string(rawValue(permission)), kPermission);
}

std::optional<std::string> NotificationPermissions::advice(NotificationPermission permission)
{
    switch (permission) {
    case NotificationPermission::allowed:
        return std::nullopt;
    case NotificationPermission::denied:
        return std::string(Strings::Health::notificationsOff());
    case NotificationPermission::notAsked:
        return std::string(Strings::Health::notificationsNotAsked());
    }
    return std::nullopt;
}

} // namespace tallisk
