/*
 * Forwards a note, returning the inner sink's answer, or refuses it.
 */
#include "AlertDelivery/NotificationSwitch.h"

namespace tallisk {

bool NotificationSwitch::post(const Note& note)
{
    if (!m_choices().notifications) return false;
    return m_shown.post(note);
}

} // namespace tallisk
