#pragma once

#include "Consoles/ASCAccounts.h"
#include "Consoles/ASCCredentials.h"
#include "Consoles/AppleAdsKeyPair.h"
#include "Work/ActionOutcome.h"
#include "Records/SeenApp.h"

#include <QObject>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

class SecretStore;
class TalliskDatabase;

// The keys and connections of the settings page: the App Store Connect keys with their tests, the
// Google Play service account, the Play reports bucket, the Apple Ads credentials and the token of
// the maker's services.
//
// It lives on the main thread. The keyring blocks on the session bus and the database is a file, so
// every read, write and console question runs on a worker and lands back here; each action refuses
// a second start while its first runs. Every action ends in one sentence: the connections' outcome
// line, a key's test sentence, or the Apple Ads outcome line. Secrets pass through it on their way
// to the keyring and are never kept, logged or written anywhere else. Views observe `changed()`.
class SettingsModel final : public QObject {
    Q_OBJECT

public:
    using Entry = ASCAccounts::Entry;
    // Asks App Store Connect which apps a key sees (one page); blocks, called on a worker.
    using AppsSeen = std::function<std::vector<SeenApp>(const ASCCredentials&)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Proves a token of the maker's services (ServiceToken::check); blocks, called on a worker.
    using CheckToken = std::function<void(const std::string& token)>;

    struct Services {
        std::shared_ptr<SecretStore> secrets;      // none: no keyring on this desktop
        std::shared_ptr<TalliskDatabase> database; // none: the database is unavailable
        AppsSeen appsSeen;                         // empty: the live console
        Clock clock;                               // empty: the system's
        // Where an unsaved Apple Ads key pair outlives this model (the window model's slot);
        // none: the pair lives and dies with the model.
        std::shared_ptr<std::optional<AppleAdsKeyPair>> unsavedKeyPair;
        // Empty: this build names no service of the maker, and there is no token to ask for.
        CheckToken checkToken = {};
    };

    explicit SettingsModel(Services services, QObject* parent = nullptr);
    ~SettingsModel() override;

    // The live console question: a curl transport with a 30-second request timeout.
    static AppsSeen liveAppsSeen();

    const std::vector<Entry>& keys() const { return m_keys; }
    // The account name of the key whose test runs.
    const std::optional<std::string>& testing() const { return m_testing; }
    // The last test sentence of each key, by account name.
    const std::map<std::string, std::string>& seen() const { return m_seen; }
    bool playSaved() const { return m_playSaved; }
    bool adsSaved() const { return m_adsSaved; }
    // When Apple Ads last refused the saved keys; none when it has not since they were saved.
    const std::optional<std::chrono::system_clock::time_point>& adsRefusedAt() const
    {
        return m_adsRefusedAt;
    }
    const std::string& bucket() const { return m_bucket; }
    void setBucket(std::string text);
    const std::optional<ActionOutcome>& outcome() const { return m_outcome; }
    void setOutcome(std::optional<ActionOutcome> outcome);
    // Whether a keyring or database action of the connections is under way.
    bool busy() const { return m_busy; }
    // Whether the first read has landed.
    bool loaded() const { return m_loaded; }

    // Reads the keys, whether the Play account and the Apple Ads item exist and the bucket. Typed
    // bucket text not saved is replaced.
    void load();
    // Shows what a read would have found, without reading: for pictures of the page.
    void show(std::vector<Entry> keys, bool playSaved, bool adsSaved, std::string bucket);
    // Proves the key by signing a token, then keeps it; `done` is told whether it was kept.
    void saveAppStoreConnect(std::string issuerID, std::string keyID, std::string keyFile,
                             std::function<void(bool)> done = {});
    // Asks the console which apps the key sees and remembers, in the database, which key sees
    // which app. One test at a time across all keys.
    void test(const Entry& entry);
    void remove(const Entry& entry);
    // `json`: the service account's key file as read.
    void savePlay(std::string json);
    void deletePlay();
    void saveBucket();
    // Reads a key file the user chose, on a worker, and gives its bytes to `use` here. A file that
    // cannot be read, or is too big to be a key, is said to be unreadable on the outcome line.
    void readKeyFile(const QString& path, std::function<void(std::string bytes)> use);

    // Apple Ads. The generated pair stays until it is saved or discarded, across pages.
    const std::optional<AppleAdsKeyPair>& keyPair() const { return m_keyPair; }
    void createKeyPair();
    void discardKeyPair();
    const std::optional<ActionOutcome>& keysOutcome() const { return m_keysOutcome; }
    void setKeysOutcome(std::optional<ActionOutcome> outcome);
    bool adsBusy() const { return m_adsBusy; }
    // Proves the private key (P-256, signs a token) before keeping the four fields in the keyring;
    // `done` is told whether they were kept.
    void saveAppleAds(std::string clientID, std::string teamID, std::string keyID,
                      std::string privateKeyPEM, std::function<void(bool)> done = {});
    void deleteAppleAds();

    // The maker's services: whether this build names them, whether a token is kept, and the
    // outcome of the last connect or disconnect.
    bool offersServices() const { return static_cast<bool>(m_services.checkToken); }
    bool servicesConnected() const { return m_servicesConnected; }
    bool servicesBusy() const { return m_servicesBusy; }
    const std::optional<ActionOutcome>& servicesOutcome() const { return m_servicesOutcome; }
    // Proves the token (trimmed) with one call before keeping it in the keyring; a refused one is
    // not kept.
    void connectServices(std::string token);
    void disconnectServices();

Q_SIGNALS:
    void changed();

private:
    struct Read;
    void land(const Read& read);
    void finish();
    void keepPair(std::optional<AppleAdsKeyPair> pair);
    // Runs `work` on a worker with `busy` set and the page told; once it lands, clears `busy`,
    // lets `landed` record the answer (the problem's sentence, none on success), tells the page,
    // and then `told`. Nothing lands once the model is gone.
    void runFlagged(bool& busy, std::function<std::optional<std::string>()> work,
                    std::function<void(std::optional<std::string>)> landed,
                    std::function<void(const std::optional<std::string>&)> told = {});

    Services m_services;
    std::vector<Entry> m_keys;
    std::optional<std::string> m_testing;
    std::map<std::string, std::string> m_seen;
    bool m_playSaved = false;
    bool m_adsSaved = false;
    std::optional<std::chrono::system_clock::time_point> m_adsRefusedAt;
    std::string m_bucket;
    std::optional<ActionOutcome> m_outcome;
    bool m_busy = false;
    bool m_loaded = false;
    std::optional<AppleAdsKeyPair> m_keyPair;
    std::optional<ActionOutcome> m_keysOutcome;
    bool m_adsBusy = false;
    bool m_servicesConnected = false;
    bool m_servicesBusy = false;
    std::optional<ActionOutcome> m_servicesOutcome;
};

} // namespace tallisk
