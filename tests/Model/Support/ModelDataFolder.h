#pragma once

#include "Work/PageContext.h"
#include "Platform/HealthMarks.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/Phrase.h"
#include "Records/TrackedApp.h"

#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

namespace tallisk {
class Runtime;
class TalliskDatabase;
} // namespace tallisk

namespace tallisk::testing {

// A window runtime over a real data folder in a temporary folder: the core's composition root with
// its database, a virtual clock for the store's waits, a store of our own on 127.0.0.1 (asked
// nothing unless a test says so), a keychain in memory, and the environment and installed daily
// time the test chooses. The calendar is UTC.
class ModelDataFolder final : public PageContext {
public:
    ModelDataFolder();
    ~ModelDataFolder() override;

    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override;
    Environment environment() const override { return env; }
    std::shared_ptr<SecretStore> secrets() const override { return keychain; }
    std::optional<LaunchAgent::Schedule> installedSchedule() const override { return schedule; }
    std::optional<ReviewsJob> reviewsJob() override { return consoles ? consoles() : std::nullopt; }

    TalliskDatabase& db();
    // The store on 127.0.0.1 that the runtime's transport reaches.
    LoopbackServer& server() { return m_server; }
    // Today in UTC, as the model's loads and refresh see it.
    static Day today();

    // A tracked app written through the database.
    TrackedApp app(Store store, std::string_view storeID, std::string_view name, bool isMine);
    // A phrase under a concept of its own text in `market`, tracked by the app since a week ago.
    Phrase track(const TrackedApp& app, std::string_view text, const Market& market);
    // The day's final reading of the app on the phrase, at rank `rank`.
    void rank(const TrackedApp& app, const Phrase& phrase, Day day, int rank);

    Environment env;
    std::optional<LaunchAgent::Schedule> schedule;
    std::shared_ptr<MemorySecretStore> keychain = std::make_shared<MemorySecretStore>();
    // The reviews job the reviews page's actions run, made on a worker; none: no console.
    std::function<std::optional<ReviewsJob>()> consoles;
    TemporaryFolder folder;

private:
    FakeSleeper m_clock;
    LoopbackServer m_server;
    LoopbackTransport m_transport{m_server};
    MemoryHealthMarks m_marks;
    std::unique_ptr<Runtime> m_runtime;
};

// Runs the main thread's event loop and the workers until the model's pending loads and reads
// have ended.
void settleModel();

} // namespace tallisk::testing
