/*
 * Carries out the settings page's actions in one shape: a guard and a busy mark on the calling
 * thread, a worker lambda that does the slow work and returns what it found, and a landing
 * callback that copies this into the members and emits changed(). Worker lambdas capture shared
 * pointers and copies, not the model, so they can finish after it is gone; the landing then gets
 * an empty optional and does nothing. The connections' actions share m_busy, while key tests,
 * Apple Ads and the services have marks of their own and can overlap with them.
 */
#include "Pages/Settings/SettingsModel.h"

#include "Agent/AppleAdsRefusal.h"
#include "BackupService/ServiceToken.h"
#include "Base/SystemSleeper.h"
#include "Consoles/ASCError.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/AppleAdsAuth.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/PlayServiceAccount.h"
#include "Consoles/StoreKeys.h"
#include "History/HistoryJob.h"
#include "History/PlayReportsClient.h"
#include "Platform/Keychain.h"
#include "Platform/SecretStore.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Connections.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Strings/PlayConsole.h"
#include "Strings/Settings.h"
#include "Strings/StoreHistory.h"
#include "Text/UnicodeText.h"
#include "Work/Worker.h"

#include <QFile>

#include <utility>
#include <variant>

namespace tallisk {

namespace {

constexpr double kTestTimeoutSeconds = 30.0;

// Turns a missing keyring into an exception, so a worker needs no null check of its own: its catch
// block words this like any other keyring failure. The reference is borrowed, so the caller's
// shared pointer has to outlive its use.
SecretStore& storeOf(const std::shared_ptr<SecretStore>& secrets)
{
    if (!secrets) throw Keychain::Failure::unavailable();
    return *secrets;
}

ActionOutcome failure(std::string message)
{
    return ActionOutcome{std::move(message), false};
}

// New keys or none: an old refusal no longer speaks of them. A record that cannot be cleared is
// shown until the next session clears it.
void clearRefusal(const std::shared_ptr<TalliskDatabase>& database)
{
    if (!database) return;
    try {
        AppleAdsRefusal::clear(*database);
    } catch (const std::exception&) {
    }
}

// Removes one item from the keyring; the sentence of what went wrong, none once it is gone.
std::optional<std::string> removedItem(const std::shared_ptr<SecretStore>& secrets,
                                       std::string_view account)
{
    try {
        // Inside the try, so that a missing keyring also comes back as a sentence.
        storeOf(secrets).remove(account);
        return std::nullopt;
    } catch (const std::exception& error) {
        return Strings::Errors::plain(error);
    }
}

std::vector<ASCAccounts::Entry> entriesOf(const std::shared_ptr<SecretStore>& secrets)
{
    // An empty list stands for no keyring, no keys and a refused listing alike; callers cannot
    // tell them apart here.
    if (!secrets) return {};
    try {
        return ASCAccounts(*secrets).entries();
    } catch (const Keychain::Failure&) {
        // A keyring that will not list shows no keys; saving one says what it refuses.
        return {};
    }
}

// The sentence of a failed key test: the console's own for its errors, else the plain one.
std::string testSentence(const std::exception_ptr& error)
{
    // Rethrown only to sort it by type. The first matching handler wins, so the specific one
    // stands ahead of std::exception, and the last takes whatever is no std::exception and so has
    // no text of its own to pass on.
    try {
        std::rethrow_exception(error);
    } catch (const ASCError& ascError) {
        return Strings::Connections::testFailed(ascError.message());
    } catch (const std::exception& other) {
        return Strings::Connections::testFailed(Strings::Errors::plain(other));
    } catch (...) {
        return Strings::Connections::testFailed(Strings::Errors::plain(std::current_exception()));
    }
}

} // namespace

// What a worker of the connections' actions brings back, built off the main thread and copied into
// the model by land().
struct SettingsModel::Read {
    std::vector<Entry> keys;
    bool playSaved = false;
    bool adsSaved = false;
    std::optional<std::chrono::system_clock::time_point> adsRefusedAt;
    bool servicesConnected = false;
    std::optional<std::string> bucket; // none: keep the field as it is
    // Counts only together with setOutcome. True with no outcome clears the line, as after a save
    // that worked; false leaves the line standing, as after a load that met no error.
    std::optional<ActionOutcome> outcome;
    bool setOutcome = false;

    // The keyring's keys as they stand now; call it off the main thread.
    void takeKeys(const std::shared_ptr<SecretStore>& secrets)
    {
        // Without a keyring the list is empty and both flags are false.
        keys = entriesOf(secrets);
        playSaved = secrets && secrets->contains(PlayServiceAccount::account);
        adsSaved = secrets && secrets->contains(AppleAdsCredentials::account);
    }
};

SettingsModel::SettingsModel(Services services, QObject* parent)
    : QObject(parent), m_services(std::move(services))
{
    // Filled in once here, so later code calls both without asking whether they are set.
    // checkToken and unsavedKeyPair may stay empty and are tested where they are used. Nothing is
    // read yet: that waits for load().
    if (!m_services.appsSeen) m_services.appsSeen = liveAppsSeen();
    if (!m_services.clock) m_services.clock = [] { return std::chrono::system_clock::now(); };
    // Takes up a pair that an earlier model left unsaved in the slot.
    if (m_services.unsavedKeyPair) m_keyPair = *m_services.unsavedKeyPair;
}

void SettingsModel::keepPair(std::optional<AppleAdsKeyPair> pair)
{
    // After construction every change of m_keyPair goes through here, so the member and the
    // outside slot cannot drift apart. It sends no signal; the callers see to that.
    m_keyPair = std::move(pair);
    if (m_services.unsavedKeyPair) *m_services.unsavedKeyPair = m_keyPair;
}

SettingsModel::~SettingsModel() = default;

SettingsModel::AppsSeen SettingsModel::liveAppsSeen()
{
    // Transport, sleeper and client are built anew for each call and live on the worker's stack,
    // so calls share no state with each other or with the model.
    return [](const ASCCredentials& key) {
        CurlTransport transport{CurlTransport::Seconds(kTestTimeoutSeconds)};
        SystemSleeper sleeper;
        return AppStoreConnectClient(key, transport, sleeper).apps();
    };
}

void SettingsModel::setBucket(std::string text)
{
    // The field sets it as the user types: no signal, so the field is not rebuilt under the caret.
    m_bucket = std::move(text);
}

void SettingsModel::setOutcome(std::optional<ActionOutcome> outcome)
{
    // For outcomes set outside a landing, since it emits at once. Landing callbacks write
    // m_outcome directly and leave the signal to finish() or runFlagged().
    m_outcome = std::move(outcome);
    Q_EMIT changed();
}

void SettingsModel::setKeysOutcome(std::optional<ActionOutcome> outcome)
{
    m_keysOutcome = std::move(outcome);
    Q_EMIT changed();
}

void SettingsModel::land(const Read& read)
{
    // Copies without a signal, so that finish() can lower the flag first and views hear once of
    // both.
    m_keys = read.keys;
    m_playSaved = read.playSaved;
    m_adsSaved = read.adsSaved;
    m_adsRefusedAt = read.adsRefusedAt;
    m_servicesConnected = read.servicesConnected;
    if (read.bucket) m_bucket = *read.bucket;
    if (read.setOutcome) m_outcome = read.outcome;
}

void SettingsModel::finish()
{
    // Lowered before the signal: a view that asks busy() while handling changed() must find the
    // action over.
    m_busy = false;
    Q_EMIT changed();
}

void SettingsModel::load()
{
    // A load asked for while another connections' action runs is dropped, not queued. Unlike those
    // actions it sends no signal at its start, so views hear of it when the answer lands.
    if (m_busy) return;
    m_busy = true;
    std::function<void(std::optional<Read>)> landed = [this](std::optional<Read> read) {
        if (!read) return;
        land(*read);
        m_loaded = true;
        finish();
    };
    onWorker(this, [secrets = m_services.secrets, database = m_services.database] {
        Read read;
        // Has to come first: the refusal below is looked up only if this finds the Apple Ads item.
        read.takeKeys(secrets);
        // Engaged from the start, so land() replaces the field even when there is no database.
        // Only the failed read below resets it to none, which leaves the field's text alone.
        read.bucket = std::string();
        if (database && read.adsSaved) read.adsRefusedAt = AppleAdsRefusal::read(*database);
        read.servicesConnected = secrets && secrets->contains(Keychain::serviceTokenAccount);
        if (database) {
            try {
                read.bucket = database->setting(HistoryJob::playBucketSetting).value_or("");
            } catch (const std::exception& error) {
                read.bucket.reset();
                read.outcome = failure(Strings::Notice::readFailed(Strings::Errors::plain(error)));
                read.setOutcome = true;
            }
        }
        return read;
    }).then(std::move(landed));
}

void SettingsModel::show(std::vector<Entry> keys, bool playSaved, bool adsSaved, std::string bucket)
{
    m_keys = std::move(keys);
    m_playSaved = playSaved;
    m_adsSaved = adsSaved;
    m_bucket = std::move(bucket);
    // Marks the model as loaded, as a landed read would, so views that wait for loaded() draw the
    // page.
    m_loaded = true;
    Q_EMIT changed();
}

void SettingsModel::saveAppStoreConnect(std::string issuerID, std::string keyID,
                                        std::string keyFile, std::function<void(bool)> done)
{
    if (m_busy) return;
    m_busy = true;
    Q_EMIT changed();
    std::function<void(std::optional<Read>)> landed = [this, done](std::optional<Read> read) {
        if (!read) return;
        land(*read);
        finish();
        // The worker sets an outcome only on failure, so its absence means the key was kept. This
        // comes after finish(), so `done` may start another connections' action without being
        // turned away by m_busy. It is not called if the model has gone.
        if (done) done(!read->outcome.has_value());
    };
    onWorker(this, [secrets = m_services.secrets, issuerID = std::move(issuerID),
                    keyID = std::move(keyID), keyFile = std::move(keyFile)] {
        Read read;
        read.setOutcome = true;
        try {
            // Stands before the save: if it throws, the keyring is not touched.
            auto key = StoreKeys::appStoreConnect(issuerID, keyID, keyFile);
            ASCAccounts(storeOf(secrets)).save(key);
        } catch (const ASCError& error) {
            // The console's errors are shown in their own words; others are wrapped as a failed
            // save.
            read.outcome = failure(error.message());
        } catch (const std::exception& error) {
            read.outcome = failure(Strings::Notice::saveFailed(Strings::Errors::plain(error)));
        }
        // Read again whether or not the save worked, so the page shows what the keyring holds and
        // not what the action meant to do.
        read.takeKeys(secrets);
        return read;
    }).then(std::move(landed));
}

void SettingsModel::test(const Entry& entry)
{
    // Guarded by m_testing and not m_busy, so a test may run beside a save or a removal. Holding
    // the entry's name rather than a flag lets the page mark the one row under test.
    if (m_testing) return;
    m_testing = entry.name;
    Q_EMIT changed();

    struct Tested {
        std::vector<Entry> keys;
        std::string name; // where the sentence goes
        std::string sentence;
    };
    std::function<void(std::optional<Tested>)> landed = [this](std::optional<Tested> tested) {
        if (!tested) return;
        // Filed under the name the worker settled on, which may differ from the one the test began
        // with. The fresh key list lands in the same step, so sentence and row appear together.
        m_seen[tested->name] = tested->sentence;
        m_keys = tested->keys;
        m_testing.reset();
        Q_EMIT changed();
    };
    onWorker(this, [secrets = m_services.secrets, database = m_services.database,
                    appsSeen = m_services.appsSeen, entry] {
        // Starts with the entry's own name, so a failure before settle() still has a row to speak
        // in.
        Tested tested{{}, entry.name, {}};
        try {
            ASCAccounts accounts(storeOf(secrets));
            auto key = accounts.load(entry);
            // Thrown rather than returned, so a key that did not load ends in the catch below like
            // any other failed test.
            if (!key) throw ASCError::badCredentials();
            // Settled before the console is asked: if that question fails, the sentence still goes
            // under the settled name.
            tested.name = accounts.settle(entry, *key).name;
            auto apps = appsSeen(*key);
            // A key that sees no apps is an answer, not a failure, and gets its own sentence.
            if (apps.empty()) {
                tested.sentence = std::string(Strings::Connections::seesNothing());
            } else {
                std::vector<std::string> names;
                for (const auto& app : apps)
                    names.push_back(app.name);
                tested.sentence = Strings::Connections::sees(names);
            }
            // Which key sees which app is a cache for later console work: a failed write is
            // skipped, never reported.
            if (database) {
                // There is one setting per app, so of two keys that see the same app the one
                // tested last is remembered. The try is inside the loop: a failed write skips that
                // app only, and does not reach the outer catch, which would overwrite the sentence
                // of a good test.
                for (const auto& app : apps) {
                    try {
                        database->setSetting(ASCAccounts::setting(app.id), key->keyID);
                    } catch (const std::exception&) {
                    }
                }
            }
        } catch (...) {
            tested.sentence = testSentence(std::current_exception());
        }
        // After the catch, so the list is read again on success and failure alike.
        tested.keys = entriesOf(secrets);
        return tested;
    }).then(std::move(landed));
}

void SettingsModel::remove(const Entry& entry)
{
    if (m_busy) return;
    m_busy = true;
    Q_EMIT changed();
    std::function<void(std::optional<Read>)> landed =
        [this, name = entry.name](std::optional<Read> read) {
            if (!read) return;
            // The test sentence goes only with its key; after a failed removal the key is still
            // listed and keeps it.
            if (!read->outcome) m_seen.erase(name);
            land(*read);
            finish();
        };
    onWorker(this, [secrets = m_services.secrets, database = m_services.database, entry] {
        Read read;
        read.setOutcome = true;
        try {
            // The raw pointer is borrowed from the shared pointer this lambda holds, which keeps
            // the database open for the whole call.
            ASCAccounts(storeOf(secrets)).remove(entry, database.get());
        } catch (const std::exception& error) {
            read.outcome = failure(Strings::Notice::removeFailed(
                entry.keyID.value_or("App Store Connect"), Strings::Errors::plain(error)));
        }
        read.takeKeys(secrets);
        return read;
    }).then(std::move(landed));
}

void SettingsModel::savePlay(std::string json)
{
    if (m_busy) return;
    m_busy = true;
    Q_EMIT changed();
    std::function<void(std::optional<Read>)> landed = [this](std::optional<Read> read) {
        if (!read) return;
        land(*read);
        finish();
    };
    onWorker(this, [secrets = m_services.secrets, json = std::move(json)] {
        Read read;
        read.setOutcome = true;
        auto checked = StoreKeys::playServiceAccount(json);
        // The check gives either a problem or an account. A problem ends here with its own
        // sentence, before the keyring is asked for anything.
        if (const auto* problem = std::get_if<StoreKeys::PlayKeyProblem>(&checked)) {
            read.outcome = failure(*problem == StoreKeys::PlayKeyProblem::notAServiceAccount
                                       ? std::string(Strings::Connections::notAServiceAccount())
                                       : std::string(Strings::PlayConsole::unreadableKey()));
        } else {
            try {
                std::get<PlayServiceAccount>(checked).save(storeOf(secrets),
                                                           PlayServiceAccount::account);
            } catch (const std::exception& error) {
                read.outcome = failure(Strings::Notice::saveFailed(Strings::Errors::plain(error)));
            }
        }
        read.takeKeys(secrets);
        return read;
    }).then(std::move(landed));
}

void SettingsModel::deletePlay()
{
    if (m_busy) return;
    m_busy = true;
    Q_EMIT changed();
    std::function<void(std::optional<Read>)> landed = [this](std::optional<Read> read) {
        if (!read) return;
        land(*read);
        finish();
    };
    // Removes the account alone: Read::bucket stays none, so the bucket text on the page is left
    // as it is.
    onWorker(this, [secrets = m_services.secrets] {
        Read read;
        read.setOutcome = true;
        try {
            storeOf(secrets).remove(PlayServiceAccount::account);
        } catch (const std::exception& error) {
            read.outcome = failure(
                Strings::Notice::removeFailed("Google Play", Strings::Errors::plain(error)));
        }
        read.takeKeys(secrets);
        return read;
    }).then(std::move(landed));
}

void SettingsModel::readKeyFile(const QString& path, std::function<void(std::string bytes)> use)
{
    // Two layers of optional: the outer one is empty when the model has gone, the inner one when
    // the file could not be used. It does not take m_busy, so a file can be read while an action
    // runs.
    std::function<void(std::optional<std::optional<std::string>>)> landed =
        [this, use = std::move(use)](std::optional<std::optional<std::string>> read) {
            // None: the model went while the file was read.
            if (!read) return;
            if (!*read) {
                setOutcome(
                    ActionOutcome{std::string(Strings::Connections::unreadableKeyFile()), false});
                return;
            }
            // Moved out to the caller, so the model keeps no copy of the key's bytes.
            use(std::move(**read));
        };
    onWorker(this, [path]() -> std::optional<std::string> {
        QFile file(path);
        // Key files are a few kilobytes: anything much bigger is not one.
        constexpr qint64 kMaxKeyFile = 1 << 20;
        // The size is checked before readAll(), so a huge file is refused without being loaded.
        // The limit is 1,048,576 bytes: a file of exactly that size is read, one byte more is
        // refused.
        if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxKeyFile) return std::nullopt;
        return file.readAll().toStdString();
    }).then(std::move(landed));
}

void SettingsModel::saveBucket()
{
    // An empty field is passed over without a sentence; text that does not parse gets one below.
    if (m_busy || m_bucket.empty()) return;
    const auto name = PlayReportsBucket::parse(m_bucket);
    if (!name) {
        setOutcome(failure(std::string(Strings::StoreHistory::bucketInvalid())));
        return;
    }
    // Without a database nothing can be kept: saying "Saved" would promise a read that never
    // comes.
    if (!m_services.database) {
        setOutcome(failure(std::string(Strings::Notice::noDatabase())));
        return;
    }
    const std::string address = "gs://" + *name;
    runFlagged(
        m_busy,
        [database = m_services.database, address]() -> std::optional<std::string> {
            try {
                database->setSetting(HistoryJob::playBucketSetting, address);
                return std::nullopt;
            } catch (const std::exception& error) {
                return Strings::Errors::plain(error);
            }
        },
        [this, address](std::optional<std::string> problem) {
            if (problem) {
                m_outcome = failure(Strings::Notice::saveFailed(*problem));
            } else {
                // The field takes the full address only after the write worked; after a failure
                // the typed text stays for another try.
                m_bucket = address;
                m_outcome = ActionOutcome{std::string(Strings::StoreHistory::bucketSaved()), true};
            }
        });
}

void SettingsModel::createKeyPair()
{
    // A pair already held is kept, since a new one would overwrite a private key that has not been
    // saved.
    if (m_keyPair) return;
    keepPair(AppleAdsKeyPair::generate());
    Q_EMIT changed();
}

void SettingsModel::discardKeyPair()
{
    if (!m_keyPair) return;
    keepPair(std::nullopt);
    Q_EMIT changed();
}

void SettingsModel::saveAppleAds(std::string clientID, std::string teamID, std::string keyID,
                                 std::string privateKeyPEM, std::function<void(bool)> done)
{
    if (m_adsBusy) return;
    auto credentials = AppleAdsCredentials::fromForm(clientID, teamID, keyID, privateKeyPEM);
    // Proved before anything is kept, as the console keys are: the popularity job would only
    // find out a week later.
    std::optional<std::string> problem;
    // The IDs are looked at first, so a form with both an empty ID and a bad key is told of the
    // missing ID.
    if (credentials.clientID.empty() || credentials.teamID.empty() || credentials.keyID.empty()) {
        problem = std::string(Strings::Settings::adsMissingID());
    } else {
        try {
            // The signed secret is dropped; the call is made only to see whether it throws. It
            // runs on the calling thread, before the busy flag is raised.
            AppleAdsAuth::clientSecret(credentials, m_services.clock(), 60.0);
        } catch (const std::exception&) {
            problem = std::string(Strings::Settings::adsUnreadableKey());
        }
    }
    if (problem) {
        setKeysOutcome(failure(std::move(*problem)));
        // On this path `done` runs before saveAppleAds() returns; on the path below it runs later,
        // once the worker has landed.
        if (done) done(false);
        return;
    }
    runFlagged(
        m_adsBusy,
        [secrets = m_services.secrets, database = m_services.database,
         credentials = std::move(credentials)]() -> std::optional<std::string> {
            try {
                credentials.save(storeOf(secrets), AppleAdsCredentials::account);
                // Only after the save: if that throws, the old keys still stand and so does their
                // refusal. clearRefusal() swallows its own errors, so keys that were kept are not
                // reported as unsaved.
                clearRefusal(database);
                return std::nullopt;
            } catch (const std::exception& error) {
                return Strings::Errors::plain(error);
            }
        },
        [this](std::optional<std::string> saveProblem) {
            if (saveProblem) {
                m_keysOutcome = failure(Strings::Notice::saveFailed(*saveProblem));
            } else {
                m_adsSaved = true;
                m_adsRefusedAt.reset();
                // The pair is let go only once the keyring has the credentials; after a failed
                // save it is still there for another try.
                keepPair(std::nullopt);
                m_keysOutcome = ActionOutcome{std::string(Strings::Settings::adsKeysSaved()), true};
            }
        },
        [done](const std::optional<std::string>& saveProblem) {
            if (done) done(!saveProblem.has_value());
        });
}

void SettingsModel::deleteAppleAds()
{
    if (m_adsBusy) return;
    runFlagged(
        m_adsBusy,
        [secrets = m_services.secrets,
         database = m_services.database]() -> std::optional<std::string> {
            auto problem = removedItem(secrets, AppleAdsCredentials::account);
            // A refusal is cleared only once the item is gone; after a failed removal it still
            // speaks of the saved keys.
            if (!problem) clearRefusal(database);
            return problem;
        },
        [this](std::optional<std::string> problem) {
            if (problem) {
                m_keysOutcome = failure(Strings::Notice::removeFailed("Apple Ads", *problem));
            } else {
                m_adsSaved = false;
                m_adsRefusedAt.reset();
            }
        });
}

void SettingsModel::connectServices(std::string token)
{
    if (m_servicesBusy || !m_services.checkToken) return;
    // Trimmed before the empty check, so a token of blanks alone gets the empty-token sentence and
    // no worker is started.
    token = std::string(trimmedWhitespace(token));
    if (token.empty()) {
        m_servicesOutcome = failure(std::string(Strings::Settings::serviceTokenEmpty()));
        Q_EMIT changed();
        return;
    }
    runFlagged(
        m_servicesBusy,
        [secrets = m_services.secrets, check = m_services.checkToken,
         token = std::move(token)]() -> std::optional<std::string> {
            try {
                // Tells its verdict by throwing. It has a try block of its own, whose catch
                // returns on both branches, so the keyring below is reached only with a token that
                // passed.
                check(token);
            } catch (...) {
                if (ServiceToken::refusesToken(std::current_exception()))
                    return std::string(Strings::Settings::serviceTokenRefused());
                return Strings::Notice::saveFailed(
                    Strings::Errors::plain(std::current_exception()));
            }
            try {
                storeOf(secrets).set(token, Keychain::serviceTokenAccount);
                return std::nullopt;
            } catch (const std::exception& error) {
                return Strings::Notice::saveFailed(Strings::Errors::plain(error));
            }
        },
        [this](std::optional<std::string> problem) {
            if (problem) {
                // Already a full sentence from the worker, which alone knows whether the token was
                // refused or the save failed, so nothing is wrapped around it here.
                m_servicesOutcome = failure(std::move(*problem));
            } else {
                m_servicesConnected = true;
                m_servicesOutcome =
                    ActionOutcome{std::string(Strings::Settings::servicesConnected()), true};
            }
        });
}

void SettingsModel::disconnectServices()
{
    if (m_servicesBusy) return;
    runFlagged(
        m_servicesBusy,
        [secrets = m_services.secrets] {
            return removedItem(secrets, Keychain::serviceTokenAccount);
        },
        [this](std::optional<std::string> problem) {
            if (problem) {
                m_servicesOutcome = failure(std::move(*problem));
            } else {
                m_servicesConnected = false;
                // Cleared on success, or the line from the last connect would go on saying the
                // services are connected.
                m_servicesOutcome.reset();
            }
        });
}

void SettingsModel::runFlagged(bool& busy, std::function<std::optional<std::string>()> work,
                               std::function<void(std::optional<std::string>)> landed,
                               std::function<void(const std::optional<std::string>&)> told)
{
    // `busy` has to be a member of this model, not a caller's local: the reference is kept in the
    // callback and written after this function has returned. The callback touches it only after
    // the check that the model is still there.
    busy = true;
    Q_EMIT changed();
    std::function<void(std::optional<std::optional<std::string>>)> settle =
        [this, &busy, landed = std::move(landed),
         told = std::move(told)](std::optional<std::optional<std::string>> problem) {
            // None: the page went away before the work came back.
            if (!problem) return;
            // Lowered before `landed` and the signal, so views see the finished state at once.
            busy = false;
            // `landed` takes its argument by value, so `told` still finds the problem whole below.
            landed(*problem);
            Q_EMIT changed();
            // Last of all, so a callback that starts the next action finds the flag down and the
            // views already up to date.
            if (told) told(*problem);
        };
    onWorker(this, std::move(work)).then(std::move(settle));
}

} // namespace tallisk
