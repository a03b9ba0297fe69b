/*
 * Logs a note's title and body at info level, swallowing whatever logging throws.
 */
#include "Platform/Notifications.h"

#include <spdlog/spdlog.h>

namespace tallisk {

bool LogSink::post(const Note& note)
{
    try {
        spdlog::info("[note] {}: {}", note.title, note.body);
    } catch (...) {
    }
    return false;
}

} // namespace tallisk
