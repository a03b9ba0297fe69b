#pragma once

#include "AI/AIServiceClient.h"
#include "AI/ProposalAI.h"

#include <memory>
#include <string_view>

namespace tallisk {

class Preferences;
class SecretStore;
class TalliskDatabase;

// Where features get the AI that answers them.
struct ProposalAIs {
    // What the live AI records as the source of its answers.
    static constexpr std::string_view source = AIServiceClient::kSource;

    // The client of this build's AI service, on a transport of its own (AIServiceClient's
    // requestTimeout and resourceTimeout) and the real clock. The token is the maker's services'
    // one kept in the secret store, read afresh at each attempt (so a renewal is that fresh
    // read); the computer is MachineIdentity's identifier; every count reported is remembered in
    // `db` (AIQuotaMemory). Without an address in the build, the client sends nothing and makes no
    // identifier. `onWait` is called from the sending thread. The database, the secret store and
    // the preferences must outlive the result.
    static std::unique_ptr<ProposalAI> live(TalliskDatabase& db, const SecretStore& secrets,
                                            Preferences& preferences,
                                            AIServiceClient::OnWait onWait);
};

} // namespace tallisk
