#pragma once

#include "Strings/Notes.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Webhook {

// The webhook address field of the alert settings.
inline constexpr const Text& saving = Notes::saving;

} // namespace tallisk::Strings::Webhook
