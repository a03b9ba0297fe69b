#include "Consoles/ASCAccounts.h"

#include "Platform/SecretStore.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Errors.h"

#include <algorithm>
#include <exception>

namespace tallisk {

namespace {

constexpr std::string_view kSettingPrefix = "asc.account.";

} // namespace

ASCAccounts::Unanswered::Unanswered(std::string reason)
    : TalliskError("App Store Connect did not say which key sees the app (" + reason + ")"),
      m_reason(std::move(reason))
{
}

std::optional<std::string> ASCAccounts::Unanswered::sentence() const
{
    return Strings::Errors::unanswered(m_reason);
}

std::string ASCAccounts::setting(std::string_view appID)
{
    return std::string(kSettingPrefix) + std::string(appID);
}

std::vector<std::string> ASCAccounts::names() const
{
    std::vector<std::string> names;
    for (std::string& name : m_store.accounts()) {
        if (name == ASCCredentials::account || name.starts_with(prefix))
            names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<ASCAccounts::Entry> ASCAccounts::entries() const
{
    std::vector<Entry> entries;
    for (std::string& name : names()) {
        std::optional<std::string> keyID;
        if (name.starts_with(prefix)) keyID = name.substr(prefix.size());
        entries.push_back(Entry{std::move(name), std::move(keyID)});
    }
    return entries;
}

std::vector<ASCCredentials> ASCAccounts::readable() const
{
    std::vector<ASCCredentials> keys;
    std::exception_ptr first;
    for (const std::string& name : names()) {
        try {
            if (auto key = ASCCredentials::load(m_store, name)) keys.push_back(std::move(*key));
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (keys.empty() && first) std::rethrow_exception(first);
    return keys;
}

std::vector<ASCCredentials> ASCAccounts::all() const
{
    try {
        return readable();
    } catch (...) {
        return {};
    }
}

std::optional<ASCCredentials> ASCAccounts::load(const Entry& entry) const
{
    return ASCCredentials::load(m_store, entry.name);
}

void ASCAccounts::save(const ASCCredentials& key)
{
    const std::string name = place(key.keyID).value_or(std::string(prefix) + key.keyID);
    key.save(m_store, name);
}

std::optional<std::string> ASCAccounts::place(std::string_view keyID) const
{
    const std::vector<std::string> known = names();
    const std::string own = std::string(prefix) + std::string(keyID);
    if (std::find(known.begin(), known.end(), own) != known.end()) return own;
    if (std::find(known.begin(), known.end(), ASCCredentials::account) == known.end())
        return std::nullopt;
    try {
        const auto old = ASCCredentials::load(m_store, ASCCredentials::account);
        if (old && old->keyID == keyID) return std::string(ASCCredentials::account);
    } catch (...) {
        // An unreadable older item holds no key that can be found.
    }
    return std::nullopt;
}

ASCAccounts::Entry ASCAccounts::settle(const Entry& entry, const ASCCredentials& key)
{
    if (entry.keyID) return entry;
    // Written before the old item goes, so a failure never leaves the key nowhere.
    const std::string name = std::string(prefix) + key.keyID;
    key.save(m_store, name);
    m_store.remove(entry.name);
    return Entry{name, key.keyID};
}

void ASCAccounts::remove(const Entry& entry, TalliskDatabase* database)
{
    m_store.remove(entry.name);
    if (entry.keyID && database) database->removeSettings(kSettingPrefix, *entry.keyID);
}

void ASCAccounts::remove(std::string_view keyID, TalliskDatabase* database)
{
    if (const auto name = place(keyID)) m_store.remove(*name);
    if (database) database->removeSettings(kSettingPrefix, keyID);
}

std::optional<ASCCredentials> ASCAccounts::credentials(std::string_view appID,
                                                       TalliskDatabase* database,
                                                       const Question& sees) const
{
    const std::vector<ASCCredentials> keys = readable();
    if (keys.empty()) return std::nullopt;
    if (keys.size() == 1) return keys.front();

    if (database) {
        std::optional<std::string> remembered;
        try {
            remembered = database->setting(setting(appID));
        } catch (...) {
            // The cache is only a shortcut: an unreadable setting means asking.
        }
        if (remembered) {
            const auto found = std::find_if(keys.begin(), keys.end(), [&](const auto& key) {
                return key.keyID == *remembered;
            });
            if (found != keys.end()) return *found;
        }
    }

    std::optional<std::string> firstReason;
    for (const ASCCredentials& key : keys) {
        const Sight sight = sees(key, appID);
        switch (sight.kind) {
        case Sight::Kind::sees:
            if (database) {
                try {
                    database->setSetting(setting(appID), key.keyID);
                } catch (...) {
                    // The next question finds the key again.
                }
            }
            return key;
        case Sight::Kind::doesNotSee:
            break;
        case Sight::Kind::unanswered:
            if (!firstReason) firstReason = sight.reason;
            break;
        }
    }
    if (firstReason) throw Unanswered(*firstReason);
    return std::nullopt;
}

} // namespace tallisk
