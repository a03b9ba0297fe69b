#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// Where a sleep lock comes from: logind in production, a fake in tests.
class SleepLocks {
public:
    virtual ~SleepLocks() = default;
    // A file descriptor that keeps the computer from suspending while it stays open; none when the
    // lock cannot be taken (no system bus, or logind refuses). Never throws.
    virtual std::optional<int> take(std::string_view why) = 0;
};

// logind's "sleep" inhibitor in block mode, asked over the system bus.
class LogindSleepLocks final : public SleepLocks {
public:
    std::optional<int> take(std::string_view why) override;
};

// Keeps the computer from suspending from its creation until `release()` or its destruction, for a
// measurement run that must not be cut short. A lock that cannot be taken leaves it not held, and
// the run goes on without it. Not for use from several threads at once.
class SleepInhibitor {
public:
    SleepInhibitor(SleepLocks& locks, std::string_view reason);
    SleepInhibitor(const SleepInhibitor&) = delete;
    SleepInhibitor& operator=(const SleepInhibitor&) = delete;
    ~SleepInhibitor();

    bool held() const noexcept { return m_descriptor >= 0; }
    // Lets the computer suspend again. Only the first call closes the lock: a later one must not
    // close a descriptor number that has since been given to another file.
    void release() noexcept;

private:
    int m_descriptor = -1;
};

} // namespace tallisk
