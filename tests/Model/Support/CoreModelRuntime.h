#pragma once

#include "Agent/Runtime.h"
#include "Work/PageContext.h"
#include "Platform/HealthMarks.h"
#include "Storage/DataPaths.h"
#include "Storage/TalliskDatabase.h"

#include "Support/FakeSleeper.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/TemporaryFolder.h"

#include <functional>
#include <memory>
#include <stop_token>

namespace tallisk::testing {

// A window model's runtime over a real core: a database in a temporary data folder, a virtual
// clock and a store of its own on 127.0.0.1 that answers nothing unless told. The model reaches it
// from its worker threads, as it reaches the program's.
class CoreModelRuntime final : public PageContext {
public:
    CoreModelRuntime()
        : m_runtime(std::make_unique<Runtime>(
              DataPaths{m_folder / "data", m_folder / "logs"}, Calendar::utc(),
              TalliskDatabase::windowBusyTimeout, m_clock, m_transport,
              [](std::stop_token) { return true; }, m_marks))
    {
    }

    Calendar calendar() const override { return Calendar::utc(); }
    Runtime& core() override { return *m_runtime; }
    FakeSleeper& clock() { return m_clock; }
    LoopbackServer& server() { return m_server; }

    // The process environment the model reads; empty unless a test sets it.
    Environment environment() const override { return shownEnvironment; }
    Environment shownEnvironment;
    // Answers the taking back of past days; none takes back nothing. Called on a worker.
    std::function<std::int64_t(Day)> pastDays;
    std::int64_t takeBackPastDays(Day today) override { return pastDays ? pastDays(today) : 0; }
    // The web archive is asked through the store of 127.0.0.1 too.
    std::shared_ptr<HTTPTransport> archiveTransport() override
    {
        return std::make_shared<LoopbackTransport>(m_server);
    }

private:
    TemporaryFolder m_folder;
    FakeSleeper m_clock;
    LoopbackServer m_server;
    LoopbackTransport m_transport{m_server};
    MemoryHealthMarks m_marks;
    std::unique_ptr<Runtime> m_runtime;
};

} // namespace tallisk::testing
