#pragma once

#include "AlertDelivery/AlertChoices.h"
#include "Platform/Notifications.h"

#include <functional>

namespace tallisk {

// A sink in front of the one that shows notes: while the user has switched notifications off it
// drops every note and answers false, as any sink does for a note that did not reach the user, so
// the notifier leaves the alerts untold rather than marking them as told by a note nobody saw.
// Topics play no part here; filtering by topic is the caller's business.
class NotificationSwitch final : public NotificationSink {
public:
    // Called at every post, so a change of the choices holds from the next note. `shown` must
    // outlive the switch.
    using Choices = std::function<AlertChoices()>;

    NotificationSwitch(NotificationSink& shown, Choices choices)
        : m_shown(shown), m_choices(std::move(choices))
    {
    }

    bool post(const Note& note) override;

private:
    NotificationSink& m_shown;
    Choices m_choices;
};

} // namespace tallisk
