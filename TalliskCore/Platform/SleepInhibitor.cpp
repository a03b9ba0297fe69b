/*
 * Asks logind over the system bus for a blocking sleep lock and holds it as a file descriptor.
 * take() returns its own duplicate, which outlives the reply and the bus connection;
 * SleepInhibitor stores it, and closing it gives the lock up. Without a lock the descriptor is -1
 * and release() does nothing.
 */
#include "Platform/SleepInhibitor.h"

#include "Base/AppIdentity.h"

#include <fcntl.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <spdlog/spdlog.h>

#include <cstring>
#include <memory>

namespace tallisk {

namespace {

struct BusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};
struct MessageUnref {
    void operator()(sd_bus_message* message) const { sd_bus_message_unref(message); }
};

} // namespace

std::optional<int> LogindSleepLocks::take(std::string_view why)
{
    sd_bus* rawBus = nullptr;
    if (int result = sd_bus_open_system(&rawBus); result < 0) {
        // sd-bus returns negated error numbers, so -13 is passed to strerror as 13.
        spdlog::warn("No system bus for the sleep lock: {}", std::strerror(-result));
        return std::nullopt;
    }
    std::unique_ptr<sd_bus, BusUnref> bus(rawBus);
    // Zeroed, as SD_BUS_ERROR_NULL would make it: that macro is a C compound literal.
    sd_bus_error error{};
    sd_bus_message* rawReply = nullptr;
    const std::string reason(why);
    const std::string who(Brand::name);
    const int result =
        sd_bus_call_method(bus.get(), "org.freedesktop.login1", "/org/freedesktop/login1",
                           "org.freedesktop.login1.Manager", "Inhibit", &error, &rawReply, "ssss",
                           "sleep", who.c_str(), reason.c_str(), "block");
    // Declared after the bus, so the reply is released first.
    std::unique_ptr<sd_bus_message, MessageUnref> reply(rawReply);
    if (result < 0) {
        spdlog::warn("logind refused the sleep lock: {}",
                     error.message ? error.message : std::strerror(-result));
        sd_bus_error_free(&error);
        return std::nullopt;
    }
    int descriptor = -1;
    if (sd_bus_message_read(reply.get(), "h", &descriptor) < 0) return std::nullopt;
    // The reply owns its descriptor and closes it with the message: keep a copy of our own.
    const int kept = fcntl(descriptor, F_DUPFD_CLOEXEC, 3);
    // The minimum of 3 passed to fcntl keeps the copy clear of the standard streams 0 to 2.
    if (kept < 0) return std::nullopt;
    return kept;
}

SleepInhibitor::SleepInhibitor(SleepLocks& locks, std::string_view reason)
    : m_descriptor(locks.take(reason).value_or(-1))
{
}

SleepInhibitor::~SleepInhibitor()
{
    release();
}

void SleepInhibitor::release() noexcept
{
    if (m_descriptor < 0) return;
    close(m_descriptor);
    // Reset so that the destructor, after an explicit release, doesn't close a number that may
    // since belong to another file.
    m_descriptor = -1;
}

} // namespace tallisk
