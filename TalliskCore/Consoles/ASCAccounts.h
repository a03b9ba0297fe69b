#pragma once

#include "Base/TalliskError.h"
#include "Consoles/ASCCredentials.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class SecretStore;
class TalliskDatabase;

// The App Store Connect keys of the user (one per team), each a JSON item of the secret store
// under "appstoreconnect:" and its key identifier; an item under the bare "appstoreconnect" is an
// older single-key item that is still read. The database settings "asc.account." + an App Store
// identifier remember which key last saw that app; they are a cache and never cause a failure.
class ASCAccounts {
public:
    static constexpr std::string_view prefix = "appstoreconnect:";

    struct Entry {
        std::string name;
        // The part after the prefix; none for the older single-key item.
        std::optional<std::string> keyID;
        bool operator==(const Entry&) const = default;
    };

    // A console's answer about one key and one app.
    struct Sight {
        enum class Kind { sees, doesNotSee, unanswered };
        Kind kind = Kind::doesNotSee;
        // Why it went unanswered: "offline", "unanswered", "server(503)", ...
        std::string reason;

        static Sight sees() { return {Kind::sees, {}}; }
        static Sight doesNotSee() { return {Kind::doesNotSee, {}}; }
        static Sight unanswered(std::string reason)
        {
            return {Kind::unanswered, std::move(reason)};
        }
        bool operator==(const Sight&) const = default;
    };

    // No key was seen to see the app and some question went unanswered; `reason` is the first.
    class Unanswered final : public TalliskError {
    public:
        explicit Unanswered(std::string reason);
        const std::string& reason() const noexcept { return m_reason; }
        std::optional<std::string> sentence() const override;

    private:
        std::string m_reason;
    };

    // Asks the console whether a key sees an app; blocks while it asks.
    using Question = std::function<Sight(const ASCCredentials& key, std::string_view appID)>;

    // The store must outlive the collection.
    explicit ASCAccounts(SecretStore& store) : m_store(store) {}

    // "asc.account." + the App Store identifier.
    static std::string setting(std::string_view appID);

    // The App Store Connect account names, sorted by plain text comparison, so the older
    // single-key name comes first. Reads no secret.
    std::vector<std::string> names() const;
    std::vector<Entry> entries() const;
    // Every key that reads and decodes, in name order; a bad item among good ones is skipped.
    // Throws the first failure only when not one key could be read.
    std::vector<ASCCredentials> readable() const;
    // readable(), or nothing when it fails.
    std::vector<ASCCredentials> all() const;
    std::optional<ASCCredentials> load(const Entry& entry) const;
    // Keeps the key where it already is (the older single-key item included), else under its own
    // name.
    void save(const ASCCredentials& key);
    // Where the key with that identifier is kept.
    std::optional<std::string> place(std::string_view keyID) const;
    // Moves a key from the older single-key item to its own name and gives the entry that now
    // holds it; an entry with a key identifier comes back unchanged.
    Entry settle(const Entry& entry, const ASCCredentials& key);
    void remove(const Entry& entry, TalliskDatabase* database);
    // Also clears the key's settings when the key is stored nowhere.
    void remove(std::string_view keyID, TalliskDatabase* database);

    // The key that sees the app: the only key without asking; else the remembered one; else each
    // key asked in turn, the first that sees it remembered. None when every key says it does not
    // see the app; Unanswered when none sees it and a question went unanswered.
    std::optional<ASCCredentials> credentials(std::string_view appID, TalliskDatabase* database,
                                              const Question& sees) const;

private:
    SecretStore& m_store;
};

} // namespace tallisk
