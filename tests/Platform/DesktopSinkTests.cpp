#include "Platform/DesktopSink.h"

#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace tallisk {
namespace {

// Points the session bus somewhere for the test's length, then puts the variable back.
class SessionBusAddress {
public:
    explicit SessionBusAddress(const std::string& address)
    {
        if (const char* before = std::getenv(kVariable)) m_before = before;
        ::setenv(kVariable, address.c_str(), 1);
    }
    SessionBusAddress(const SessionBusAddress&) = delete;
    SessionBusAddress& operator=(const SessionBusAddress&) = delete;
    ~SessionBusAddress()
    {
        if (m_before)
            ::setenv(kVariable, m_before->c_str(), 1);
        else
            ::unsetenv(kVariable);
    }

private:
    static constexpr const char* kVariable = "DBUS_SESSION_BUS_ADDRESS";
    std::optional<std::string> m_before;
};

// A note that reaches no desktop is kept in the log and counts as not delivered, so a
// once-a-day notice is tried again at the next launch.
TEST(DesktopSink, aNoteWithoutADesktopIsLoggedAndNotDelivered)
{
    testing::TemporaryFolder folder;
    SessionBusAddress nowhere("unix:path=" + (folder / "no-bus").string());
    testing::LogCapture log;

    EXPECT_FALSE(DesktopSink().post(Note{"Ranquill", "Measuring failed: the disk is full."}));
    EXPECT_NE(log.lines().find("Ranquill: Measuring failed: the disk is full."), std::string::npos);
}

} // namespace
} // namespace tallisk
