#pragma once

#include "BackupService/BackupClient.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Support/LoopbackServer.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

// The backup service of the tests: a loopback server standing for it and clients that speak to it
// over the real curl transport.
namespace tallisk::testing {

inline constexpr std::string_view kBackupKitMachine =
    "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";
inline constexpr std::string_view kBackupKitToken = "token-4711";
inline constexpr std::string_view kBackupKitVersion = "0.1.19";

struct BackupKit {
    LoopbackServer server;
    CurlTransport transport{CurlTransport::Seconds(10.0)};

    BackupClient client(std::optional<std::string> token = std::string(kBackupKitToken),
                        std::optional<std::string> machine = std::string(kBackupKitMachine))
    {
        return BackupClient([token] { return token; }, std::move(machine), transport,
                            std::string(kBackupKitVersion), server.baseURL());
    }

    // Every request the service received at one endpoint ("plan", "results", ...).
    std::vector<LoopbackServer::Request> requestsTo(std::string_view endpoint) const
    {
        std::vector<LoopbackServer::Request> found;
        for (auto& request : server.requests())
            if (request.path == "/v1/backup/" + std::string(endpoint)) found.push_back(request);
        return found;
    }
};

} // namespace tallisk::testing
