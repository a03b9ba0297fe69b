/*
 * Joins the AI service client to the transport, sleeper, quota store and machine identifier it
 * needs, and hands the whole out as one object behind the `ProposalAI` interface. The configured
 * address is looked up first and decides whether a machine identifier is made at all. After that,
 * each send is passed straight to the client.
 */
#include "AI/ProposalAIs.h"

#include "AI/AIQuotaMemory.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "BackupService/BackupClient.h"
#include "Base/SystemSleeper.h"
#include "Base/Version.h"
#include "Platform/MachineIdentity.h"
#include "StoreAccess/Transport/CurlTransport.h"

#include <spdlog/spdlog.h>

#include <utility>

namespace tallisk {

namespace {

// The client with the transport and the clock it sends and waits with.
class LiveAI final : public ProposalAI {
public:
    LiveAI(TalliskDatabase& db, const SecretStore& secrets, std::optional<std::string> machine,
           std::optional<std::string> address, AIServiceClient::OnWait onWait)
        : m_transport(AIServiceClient::requestTimeout, AIServiceClient::resourceTimeout),
          m_client(
              BackupClient::tokenFrom(secrets), {}, std::move(machine), m_transport, m_sleeper,
              std::string(Tallisk::version), AlertEmailClient::productUserAgent(Tallisk::version),
              [&db](const AIQuota& quota) { AIQuotaMemory::remember(db, quota); },
              std::move(onWait), std::move(address))
    {
    }

    std::string_view source() const override { return m_client.source(); }
    AIReply send(const AIRequest& request, std::stop_token stop) override
    {
        return m_client.send(request, std::move(stop));
    }

private:
    // The transport and the sleeper stay declared before the client, which is given both in the
    // constructor: members are built in declaration order and destroyed in reverse.
    CurlTransport m_transport;
    SystemSleeper m_sleeper;
    AIServiceClient m_client;
};

// None when it cannot be had: the AI then answers `unavailable` rather than fail to build.
std::optional<std::string> machineIdentifier(Preferences& preferences)
{
    try {
        return MachineIdentity::identifier(preferences);
    } catch (const std::exception& error) {
        spdlog::warn("AI: no machine identifier: {}", error.what());
        return std::nullopt;
    }
}

} // namespace

std::unique_ptr<ProposalAI> ProposalAIs::live(TalliskDatabase& db, const SecretStore& secrets,
                                              Preferences& preferences,
                                              AIServiceClient::OnWait onWait)
{
    auto address = AIServiceClient::configuredAddress();
    // Tested here, before `address` is moved into the client below. Without an address the
    // identifier is not asked for, so a build with no service neither creates one nor logs a
    // warning about it.
    auto machine = address ? machineIdentifier(preferences) : std::nullopt;
    return std::make_unique<LiveAI>(db, secrets, std::move(machine), std::move(address),
                                    std::move(onWait));
}

} // namespace tallisk
