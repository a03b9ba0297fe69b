#pragma once

#include "Work/PageContext.h"
#include "Base/Environment.h"
#include "Records/Calendar.h"
#include "Storage/DataPaths.h"

#include <chrono>
#include <memory>
#include <optional>

namespace tallisk {

// The window's runtime over the user's data folder: the core's composition root with the window's
// database busy timeout, the system's clock and network, the keychain without prompts and the
// installed background unit. Made once by the start-up, away from the main thread, since opening
// the database runs its migrations.
class LiveModelRuntime final : public PageContext {
public:
    // Creates the data folders and opens the database over `paths`; throws what either throws.
    LiveModelRuntime(Environment environment, DataPaths paths, Calendar calendar,
                     std::chrono::milliseconds busyTimeout);
    ~LiveModelRuntime() override;

    // The data folder of this process (the environment's copy, else the usual one), the system's
    // calendar and the window's busy timeout of 15 seconds.
    static std::shared_ptr<PageContext> open(const Environment& environment);

    Calendar calendar() const override;
    Runtime& core() override;
    Environment environment() const override;
    std::shared_ptr<SecretStore> secrets() const override;
    // The keyring of this build's keys, which may ask to unlock.
    SecretStore* accountSecrets() override;
    std::optional<LaunchAgent::Schedule> installedSchedule() const override;
    std::optional<ReviewsJob> reviewsJob() override;
    HealthMarks* marks() override;
    Preferences* preferences() override;
    AIMaker ai() override;
    // Through the backup service the build names, with the account's token and this computer's
    // identifier; nothing without a service address.
    std::int64_t takeBackPastDays(Day today) override;
    // A fresh curl transport with a 60-second idle limit, bound like the others to the quit.
    std::shared_ptr<HTTPTransport> archiveTransport() override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace tallisk
