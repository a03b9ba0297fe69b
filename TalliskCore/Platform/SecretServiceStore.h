#pragma once

#include "Base/Environment.h"
#include "Platform/SecretStore.h"

#include <string>

namespace tallisk {

// The secret store over the desktop's Secret Service (GNOME Keyring, KWallet, ...) through
// libsecret. Items carry the attributes "service" and "account" and the label of
// Keychain::label, and go into the default collection. With prompts off, a locked item or
// collection is a `locked` failure and the service is never asked to unlock; with prompts on, the
// desktop may ask for the keyring's password. No session bus or no service: `unavailable`, and
// nothing is ever kept elsewhere instead.
class SecretServiceStore final : public SecretStore {
public:
    // `service`: the build's service name (AppIdentity::keychainService). `promptsAllowed`: see
    // Keychain::promptsAllowed.
    SecretServiceStore(std::string service, bool promptsAllowed);
    // The store of this build's secrets, prompting unless the environment turns prompts off.
    static SecretServiceStore forThisBuild(const Environment& environment);

    std::vector<std::string> accounts() const override;
    bool contains(std::string_view account) const override;
    std::optional<std::string> get(std::string_view account) const override;
    void set(std::string_view secret, std::string_view account) override;
    void remove(std::string_view account) override;
    std::optional<bool> locked() const override;

private:
    std::string m_service;
    bool m_promptsAllowed;
};

} // namespace tallisk
