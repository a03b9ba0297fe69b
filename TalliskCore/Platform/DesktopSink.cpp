#include "Platform/DesktopSink.h"

#include "Base/AppIdentity.h"

#include <systemd/sd-bus.h>

#include <spdlog/spdlog.h>

#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace tallisk {

namespace {

struct SessionBusUnref {
    void operator()(sd_bus* bus) const { sd_bus_flush_close_unref(bus); }
};

// A notification that stays until the server's own time-out.
constexpr int kServerTimeout = -1;

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";

// Whether the server reads bodies as markup ("body-markup" among its capabilities). A server
// that does not answer the question is taken at its word for plain text.
bool readsMarkup(sd_bus* bus)
{
    sd_bus_error error{};
    sd_bus_message* reply = nullptr;
    const int result =
        sd_bus_call_method(bus, kService, kPath, kService, "GetCapabilities", &error, &reply, "");
    sd_bus_error_free(&error);
    if (result < 0) return false;
    std::unique_ptr<sd_bus_message, decltype(&sd_bus_message_unref)> owned(reply,
                                                                           sd_bus_message_unref);
    if (sd_bus_message_enter_container(reply, 'a', "s") < 0) return false;
    const char* capability = nullptr;
    while (sd_bus_message_read(reply, "s", &capability) > 0)
        if (std::strcmp(capability, "body-markup") == 0) return true;
    return false;
}

// Store and app names are data: "&" and "<" in them must not open markup.
std::string escapedMarkup(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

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
    const std::string body = readsMarkup(bus.get()) ? escapedMarkup(note.body) : note.body;
    const int result = sd_bus_call_method(bus.get(), kService, kPath, kService, "Notify", &error,
                                          &reply, "susssasa{sv}i", application.c_str(), 0u, "",
                                          note.title.c_str(), body.c_str(), 0, 0, kServerTimeout);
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
