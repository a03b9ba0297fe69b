#include "FuzzMCPWorld.h"

#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppAdder.h"
#include "FirstRun/AppReference.h"
#include "MCP/MCPServer.h"
#include "Records/StoreIDForm.h"
#include "StoreAccess/Fetching/CircuitBreaker.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Fetching/HostPacer.h"
#include "StoreAccess/Fetching/RetryPolicy.h"
#include "StoreAccess/Search/LiveSearchService.h"
#include "StoreAccess/Transport/HTTPTransport.h"

#include <optional>

using namespace tallisk;

namespace {

// A clock that every wait moves on at once, so pacing and retries cost nothing.
class InstantSleeper final : public Sleeper {
public:
    std::chrono::system_clock::time_point now() const override { return m_now; }
    void sleep(std::chrono::duration<double> seconds, std::stop_token) override
    {
        if (seconds.count() > 0)
            m_now += std::chrono::duration_cast<std::chrono::system_clock::duration>(seconds);
    }

private:
    std::chrono::system_clock::time_point m_now =
        fuzz::kToday.startDate(Calendar::utc()) + std::chrono::hours(20);
};

// The stores: every request, to any host, gets the same answer.
class OneAnswerStore final : public HTTPTransport {
public:
    explicit OneAnswerStore(std::string_view body) : m_body(body) {}
    HTTPResponse send(const HTTPRequest&, std::stop_token) override
    {
        return HTTPResponse(200, {{"Content-Type", "text/html; charset=utf-8"}}, m_body);
    }

private:
    std::string m_body;
};

// Nothing is kept of the answers.
class NoKeeper final : public AnswerKeeper {
public:
    std::optional<std::string> keepAnswer(std::string_view, Day, Store, std::string_view,
                                          std::initializer_list<std::string_view>) override
    {
        return std::nullopt;
    }
};

} // namespace

// An assistant's lines before the first NUL, to a server whose store access is the live one (the
// fetcher, the search service, the app adder) over stores that give every request the bytes after
// it: the tools that reach a store read any answer, every request gets its one answer, and an app
// they add has a store id in form.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::SeededFile file;
    std::filesystem::copy_file(file.seeded, file.working,
                               std::filesystem::copy_options::overwrite_existing);
    TalliskDatabase db(file.working, std::chrono::seconds(5));
    const auto before = db.apps().size();

    const auto [lines, answer] = fuzz::split(fuzz::bytes(data, size));
    InstantSleeper sleeper;
    OneAnswerStore transport(answer);
    HostPacer pacer(HostPacer::defaultInterval, HostPacer::defaultJitter, sleeper,
                    [] { return 0.5; });
    CircuitBreaker breaker(CircuitBreaker::Seconds{1800.0}, 3, sleeper, nullptr, Calendar::utc());
    Fetcher fetcher(transport, pacer, RetryPolicy{}, breaker, sleeper,
                    [](std::stop_token) { return true; });
    NoKeeper keeper;
    LiveSearchService search(fetcher, keeper, [] { return fuzz::kToday; });

    MCPStoreAccess stores;
    stores.search = &search;
    stores.add = [&](const AppReference& reference, std::optional<Store> as,
                     std::string_view country) {
        const auto store = reference.kind == AppReference::Kind::googlePlay
                               ? Store::googlePlay
                               : as.value_or(Store::appStore);
        const auto market = OnboardingCountries::market(country, store);
        return AppAdder::add(reference, as, false, std::nullopt, db, fetcher, country,
                             market ? market->language : "en", FetchScope::userAction());
    };
    const MCPServer server(
        db, [] { return fuzz::kToday; }, Calendar::utc(), stores, 2,
        [] { return fuzz::kToday.startDate(Calendar::utc()) + std::chrono::hours(20); });

    auto rest = lines;
    for (std::size_t count = 0; count < fuzz::kMostMessages && !rest.empty(); ++count) {
        const auto line = fuzz::takeLine(rest);
        const auto reply = server.handle(line);
        const auto message = fuzz::reading(line);
        if (message.isRequest) fuzz::check(reply.has_value(), "every request is answered");
        if (reply) fuzz::checkAnswer(*reply, message);
    }

    const auto apps = db.apps();
    fuzz::check(apps.size() <= before + 2, "no more apps are added than the budget allows");
    for (const auto& app : apps)
        fuzz::check(isStoreIDForm(app.store, app.storeID),
                    "every stored app has a store id in form");
    return 0;
}
