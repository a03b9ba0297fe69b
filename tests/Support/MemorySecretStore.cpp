/*
 * Keeps secrets in a sorted map and throws the failures a test has set, checking for them before
 * the map is touched.
 */
#include "Support/MemorySecretStore.h"

namespace tallisk::testing {

std::vector<std::string> MemorySecretStore::accounts() const
{
    if (failLists) throw *failLists;
    std::vector<std::string> names;
    for (const auto& [name, secret] : items)
        names.push_back(name);
    return names;
}

bool MemorySecretStore::contains(std::string_view account) const
{
    return items.find(account) != items.end();
}

std::optional<std::string> MemorySecretStore::get(std::string_view account) const
{
    // Checked first, so a refusing name throws even when no such item is stored.
    if (const auto refused = refusing.find(account); refused != refusing.end())
        throw refused->second;
    const auto found = items.find(account);
    if (found == items.end()) return std::nullopt;
    return found->second;
}

void MemorySecretStore::set(std::string_view secret, std::string_view account)
{
    if (failWrites) throw *failWrites;
    items.insert_or_assign(std::string(account), std::string(secret));
}

void MemorySecretStore::remove(std::string_view account)
{
    // A failing store refuses to remove a missing name too; otherwise removing one does nothing.
    if (failWrites) throw *failWrites;
    if (const auto found = items.find(account); found != items.end()) items.erase(found);
}

} // namespace tallisk::testing
