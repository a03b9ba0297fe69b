#pragma once

#include "MCP/MCPServer.h"

#include "ReadModels/ReadModelSeeds.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::testing {

// A server over a small seeded database on a fixed day, and the calls an assistant makes.
struct MCPTestServer {
    static constexpr Day kToday{2026, 3, 10};

    ReadModelSeeds seeds;
    MCPServer server;

    explicit MCPTestServer(std::optional<MCPStoreAccess> store = std::nullopt,
                           std::int64_t writes = 20)
        : server(
              seeds.database, [] { return kToday; }, Calendar::utc(), std::move(store), writes,
              [] { return kToday.startDate(Calendar::utc()) + std::chrono::hours(20); })
    {
    }

    // The answer line to a message given as JSON; none when there is no answer.
    std::optional<nlohmann::json> send(const nlohmann::json& message) const
    {
        const auto line = server.handle(message.dump());
        if (!line) return std::nullopt;
        return nlohmann::json::parse(*line);
    }

    struct ToolAnswer {
        bool isError = false;
        std::string text;
        // The text read back as JSON; null for an error's sentence.
        nlohmann::json value;
    };

    ToolAnswer tool(std::string_view name,
                    nlohmann::json arguments = nlohmann::json::object()) const
    {
        const auto answer = send({{"jsonrpc", "2.0"},
                                  {"id", 1},
                                  {"method", "tools/call"},
                                  {"params", {{"name", name}, {"arguments", arguments}}}});
        const auto& result = answer->at("result");
        ToolAnswer out{result.at("isError").get<bool>(),
                       result.at("content").at(0).at("text").get<std::string>(), nullptr};
        if (!out.isError) out.value = nlohmann::json::parse(out.text);
        return out;
    }
};

} // namespace tallisk::testing
