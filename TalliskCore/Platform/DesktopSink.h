#pragma once

#include "Platform/Notifications.h"

namespace tallisk {

// Posts each note to the desktop's notification service (org.freedesktop.Notifications on the
// session bus) under the product's name; its body is escaped for a service that reads bodies as
// markup, so a name with "&" or "<" shows as written. A note that cannot be posted (no session bus,
// no notification service) is written to the log and counts as not delivered, so a once-a-day
// notice is tried again at the next launch.
class DesktopSink final : public NotificationSink {
public:
    bool post(const Note& note) override;
};

} // namespace tallisk
