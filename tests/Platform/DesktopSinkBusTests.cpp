#include "Platform/DesktopSink.h"

#include "Support/LogCapture.h"

#include <systemd/sd-bus.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace tallisk {
namespace {

// These tests need a session bus of their own: tests/Platform/with-session-bus.sh starts one
// with dbus-run-session and sets this variable. Run any other way, they skip.
bool onPrivateSessionBus()
{
    return std::getenv("TALLISK_TEST_SESSION_BUS") != nullptr;
}

struct ShownNotification {
    std::string application;
    std::string summary;
    std::string body;
    bool operator==(const ShownNotification&) const = default;
};

// The desktop's notification service as far as a sender sees it: it owns the well-known name on
// the session bus, answers Notify with an id and keeps what it was asked to show.
class FakeNotificationService {
public:
    // `capabilities`: what GetCapabilities answers; none: the service has no such method.
    explicit FakeNotificationService(std::optional<std::vector<std::string>> capabilities = {})
        : m_capabilities(std::move(capabilities))
    {
        if (sd_bus_open_user(&m_bus) < 0) throw std::runtime_error("no session bus");
        if (sd_bus_add_object_vtable(m_bus, nullptr, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVTable, this) < 0 ||
            sd_bus_request_name(m_bus, "org.freedesktop.Notifications", 0) < 0) {
            sd_bus_flush_close_unref(m_bus);
            throw std::runtime_error("the notification name could not be taken");
        }
        m_serving = std::thread([this] {
            while (!m_stop) {
                const int processed = sd_bus_process(m_bus, nullptr);
                if (processed < 0) break;
                if (processed == 0) sd_bus_wait(m_bus, 50'000);
            }
        });
    }
    FakeNotificationService(const FakeNotificationService&) = delete;
    FakeNotificationService& operator=(const FakeNotificationService&) = delete;
    ~FakeNotificationService()
    {
        m_stop = true;
        m_serving.join();
        sd_bus_flush_close_unref(m_bus);
    }

    std::vector<ShownNotification> shown() const
    {
        std::lock_guard guard(m_lock);
        return m_shown;
    }

private:
    static int notify(sd_bus_message* message, void* self, sd_bus_error*)
    {
        const char* application = nullptr;
        std::uint32_t replaces = 0;
        const char* icon = nullptr;
        const char* summary = nullptr;
        const char* body = nullptr;
        int result =
            sd_bus_message_read(message, "susss", &application, &replaces, &icon, &summary, &body);
        if (result < 0) return result;
        auto* service = static_cast<FakeNotificationService*>(self);
        std::uint32_t id = 0;
        {
            std::lock_guard guard(service->m_lock);
            service->m_shown.push_back({application, summary, body});
            id = static_cast<std::uint32_t>(service->m_shown.size());
        }
        return sd_bus_reply_method_return(message, "u", id);
    }

    static int capabilities(sd_bus_message* message, void* self, sd_bus_error* error)
    {
        auto* service = static_cast<FakeNotificationService*>(self);
        if (!service->m_capabilities)
            return sd_bus_error_set(error, SD_BUS_ERROR_UNKNOWN_METHOD, "no such method");
        sd_bus_message* reply = nullptr;
        int result = sd_bus_message_new_method_return(message, &reply);
        if (result < 0) return result;
        result = sd_bus_message_open_container(reply, 'a', "s");
        for (const auto& capability : *service->m_capabilities)
            if (result >= 0) result = sd_bus_message_append(reply, "s", capability.c_str());
        if (result >= 0) result = sd_bus_message_close_container(reply);
        if (result >= 0) result = sd_bus_send(nullptr, reply, nullptr);
        sd_bus_message_unref(reply);
        return result;
    }

    static constexpr sd_bus_vtable kVTable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", notify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetCapabilities", "", "as", capabilities, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    std::optional<std::vector<std::string>> m_capabilities;

    sd_bus* m_bus = nullptr;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_lock;
    std::vector<ShownNotification> m_shown;
    std::thread m_serving;
};

TEST(DesktopSinkOnBus, aNoteReachesTheNotificationServiceUnderTheProductName)
{
    if (!onPrivateSessionBus()) GTEST_SKIP() << "needs tests/Platform/with-session-bus.sh";
    FakeNotificationService service;
    const Note note{"Photo Studio · App Store", "“photo editor” (Canada): 3rd, +5 in 7 days."};

    EXPECT_TRUE(DesktopSink().post(note));

    EXPECT_EQ(service.shown(),
              (std::vector<ShownNotification>{{"Ranquill", note.title, note.body}}));
}

// A service that reads bodies as markup gets "&" and "<" escaped; one that shows plain text, or
// cannot say what it reads, gets the body as written.
TEST(DesktopSinkOnBus, aBodyIsEscapedForAServiceThatReadsMarkup)
{
    if (!onPrivateSessionBus()) GTEST_SKIP() << "needs tests/Platform/with-session-bus.sh";
    const Note note{"Tom & Jerry <Kids>", "“a&b” in Tom & Jerry <Kids>: 3rd."};
    struct Case {
        std::optional<std::vector<std::string>> capabilities;
        std::string body;
    };
    for (const auto& [capabilities, body] :
         {Case{std::vector<std::string>{"actions", "body", "body-markup"},
               "“a&amp;b” in Tom &amp; Jerry &lt;Kids&gt;: 3rd."},
          Case{std::vector<std::string>{"body"}, note.body}, Case{std::nullopt, note.body}}) {
        FakeNotificationService service(capabilities);
        EXPECT_TRUE(DesktopSink().post(note));
        EXPECT_EQ(service.shown(),
                  (std::vector<ShownNotification>{{"Ranquill", note.title, body}}));
    }
}

// A desktop without a notification service: the note is logged in one line and counts as not
// delivered, so the alerts behind it stay to be told.
TEST(DesktopSinkOnBus, withoutANotificationServiceTheNoteIsLoggedAndNotDelivered)
{
    if (!onPrivateSessionBus()) GTEST_SKIP() << "needs tests/Platform/with-session-bus.sh";
    testing::LogCapture log;

    EXPECT_FALSE(DesktopSink().post(Note{"Ranquill", "The App Store blocked the searches."}));

    const auto lines = log.lines();
    EXPECT_NE(lines.find("Ranquill: The App Store blocked the searches."), std::string::npos);
    EXPECT_EQ(std::count(lines.begin(), lines.end(), '\n'), 1) << lines;
}

} // namespace
} // namespace tallisk
