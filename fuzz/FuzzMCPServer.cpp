#include "FuzzMCPWorld.h"

#include "FirstRun/AppReference.h"
#include "MCP/MCPServer.h"

#include <optional>

using namespace tallisk;

// Up to eight lines of a client's stream, each a message, to a server over a freshly seeded
// database that may still add two keywords or competitors: every request gets its one answer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const fuzz::SeededFile file;
    std::filesystem::copy_file(file.seeded, file.working,
                               std::filesystem::copy_options::overwrite_existing);
    TalliskDatabase db(file.working, std::chrono::seconds(5));
    MCPStoreAccess stores;
    stores.add = [&db](const AppReference& reference, std::optional<Store> given,
                       std::string_view) {
        const auto store = reference.kind == AppReference::Kind::googlePlay
                               ? Store::googlePlay
                               : given.value_or(Store::appStore);
        return db.upsert(TrackedApp{std::nullopt, store, reference.id, "Rival", false, {}});
    };
    const MCPServer server(
        db, [] { return fuzz::kToday; }, Calendar::utc(), stores, 2,
        [] { return fuzz::kToday.startDate(Calendar::utc()) + std::chrono::hours(20); });

    auto rest = fuzz::bytes(data, size);
    for (std::size_t count = 0; count < fuzz::kMostMessages && !rest.empty(); ++count) {
        const auto line = fuzz::takeLine(rest);
        const auto answer = server.handle(line);
        const auto message = fuzz::reading(line);
        if (message.isRequest) fuzz::check(answer.has_value(), "every request is answered");
        if (answer) fuzz::checkAnswer(*answer, message);
    }
    return 0;
}
