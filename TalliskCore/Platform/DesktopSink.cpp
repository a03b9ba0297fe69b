#include "Platform/DesktopSink.h"

#include "Base/AppIdentity.h"

#include <systemd/sd-bus.h>

#include <spdlog/spdlog.h>

#include <cstring>
#include <memory>
#include <string>

namespace tallisk {

namespace {

struct SessionBusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};

// A notification that stays until the server's own time-out.
constexpr int kServerTimeout = -1;

} // namespace

bool DesktopSink::post(const Note& note)
{
    sd_bus* rawBus = nullptr;
    if (const int result = sd_bus_open_user(&rawBus); result < 0) {
        spdlog::info("Note (no session bus: {}): {}: {}", std::strerror(-result), note.title,
                     note.body);
        return false;
    }
    std::unique_ptr<sd_bus, SessionBusUnref> bus(rawBus);
    // Zeroed, as SD_BUS_ERROR_NULL would make it: that macro is a C compound literal.
    sd_bus_error error{};
    sd_bus_message* reply = nullptr;
    const std::string application(Brand::name);
    const int result = sd_bus_call_method(
        bus.get(), "org.freedesktop.Notifications", "/org/freedesktop/Notifications",
        "org.freedesktop.Notifications", "Notify", &error, &reply, "susssasa{sv}i",
        application.c_str(), 0u, "", note.title.c_str(), note.body.c_str(), 0, 0, kServerTimeout);
    sd_bus_message_unref(reply);
    if (result < 0) {
        spdlog::info("Note (not posted: {}): {}: {}",
                     error.message ? error.message : std::strerror(-result), note.title, note.body);
        sd_bus_error_free(&error);
        return false;
    }
    return true;
}

} // namespace tallisk
