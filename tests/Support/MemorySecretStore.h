#pragma once

#include "Platform/Keychain.h"
#include "Platform/SecretStore.h"

#include <map>
#include <optional>
#include <string>

namespace tallisk::testing {

// A secret store in memory, in name order. A name in `refusing` fails every get with its failure
// (the item is still listed); `failWrites` makes set and remove fail, changing nothing; `failLists`
// makes accounts() fail, as a keyring that is locked to every question does.
class MemorySecretStore final : public SecretStore {
public:
    std::map<std::string, std::string, std::less<>> items;
    std::map<std::string, Keychain::Failure, std::less<>> refusing;
    std::optional<Keychain::Failure> failWrites;
    std::optional<Keychain::Failure> failLists;
    std::optional<bool> lockState;

    std::vector<std::string> accounts() const override;
    bool contains(std::string_view account) const override;
    std::optional<std::string> get(std::string_view account) const override;
    void set(std::string_view secret, std::string_view account) override;
    void remove(std::string_view account) override;
    std::optional<bool> locked() const override { return lockState; }
};

} // namespace tallisk::testing
