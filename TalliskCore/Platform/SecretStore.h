#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// Where the program keeps every secret it holds (console keys, the service account, the store-ads
// credentials, the webhook address): one secret per account name, all under the build's service
// name. A secret is never written to a file, the preferences or a log. Failures are
// Keychain::Failure. Calls block, possibly while the desktop asks the user to unlock.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    // The account names of every item of the service, without reading a secret or unlocking
    // anything; an item whose name cannot be read is left out. Without any keyring, empty; a
    // keyring that is there and will not list (locked, refusing) fails, so that no reader takes
    // it for one holding nothing.
    virtual std::vector<std::string> accounts() const = 0;
    // Whether an item exists under the name, read the same way as accounts(); false on failure.
    virtual bool contains(std::string_view account) const = 0;
    // The secret's bytes; none when no item has that name.
    virtual std::optional<std::string> get(std::string_view account) const = 0;
    // Keeps `secret` under the name, replacing any earlier one in place: a failure leaves the
    // earlier secret as it was.
    virtual void set(std::string_view secret, std::string_view account) = 0;
    // Removing a name that holds nothing is no failure.
    virtual void remove(std::string_view account) = 0;
    // Whether the collection that new secrets go into is locked; none when there is none or the
    // question cannot be answered. Never unlocks.
    virtual std::optional<bool> locked() const = 0;
};

} // namespace tallisk
