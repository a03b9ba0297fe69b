#pragma once

#include "Consoles/ASCCredentials.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/ConsoleProposal.h"
#include "Consoles/GooglePlayPublisher.h"
#include "Consoles/PlayServiceAccount.h"
#include "Records/TrackedApp.h"

#include <optional>
#include <string>

namespace tallisk {

// The store consoles a proposal is prepared in. Each call builds its client afresh and may
// throw the consoles' errors.
class ProposerConsoles {
public:
    virtual ~ProposerConsoles() = default;
    // The App Store Connect key that sees the app; none when no key is stored.
    virtual std::optional<ASCCredentials> appStoreKey(const TrackedApp& app) = 0;
    virtual AppStoreConnectClient::PreparePlan planAppStore(const ASCCredentials& key,
                                                            const ConsoleProposal& proposal,
                                                            const std::string& appID) = 0;
    virtual PrepareReport applyAppStore(const ASCCredentials& key,
                                        const AppStoreConnectClient::PreparePlan& plan) = 0;
    // The Play service account; none when none is stored.
    virtual std::optional<PlayServiceAccount> playAccount() = 0;
    virtual GooglePlayPublisher::PlayPreparePlan planPlay(const PlayServiceAccount& account,
                                                          const ConsoleProposal& proposal,
                                                          const std::string& packageName) = 0;
    virtual PlayPrepareReport applyPlay(const PlayServiceAccount& account,
                                        const GooglePlayPublisher::PlayPreparePlan& plan) = 0;
};

} // namespace tallisk
