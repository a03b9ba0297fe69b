#include "Pages/Settings/SettingsModel.h"

#include "Agent/AppleAdsRefusal.h"
#include "BackupService/BackupFailure.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/AppleAdsAuth.h"
#include "Consoles/AppleAdsCredentials.h"
#include "Consoles/AppleAdsKeyPair.h"
#include "History/HistoryJob.h"
#include "Platform/Keychain.h"
#include "Storage/TalliskDatabase.h"

#include "Model/Support/EventPump.h"
#include "Support/FakeConsole.h"
#include "Support/FakePlay.h"
#include "Support/JSONText.h"
#include "Support/LogCapture.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {
namespace {

using testing::FakeConsole;
using testing::MemorySecretStore;
using testing::pumpUntil;

// The model over a keyring in memory, a database in memory and App Store Connect on 127.0.0.1.
struct SettingsWorld {
    FakeConsole console;
    std::shared_ptr<MemorySecretStore> secrets = std::make_shared<MemorySecretStore>();
    std::shared_ptr<TalliskDatabase> database =
        std::make_shared<TalliskDatabase>(TalliskDatabase::inMemory());

    std::unique_ptr<SettingsModel> model(bool withDatabase = true)
    {
        auto appsSeen = [this](const ASCCredentials& key) {
            return AppStoreConnectClient(key, console.transport, console.sleeper).apps();
        };
        auto made = std::make_unique<SettingsModel>(SettingsModel::Services{
            secrets, withDatabase ? database : nullptr, appsSeen, {}, nullptr});
        made->load();
        EXPECT_TRUE(pumpUntil([&] { return made->loaded(); }));
        return made;
    }

    static bool settled(const SettingsModel& model)
    {
        return !model.busy() && !model.adsBusy() && !model.testing();
    }
};

std::string app(const std::string& id, const std::string& name)
{
    return FakeConsole::resource("apps", id,
                                 {{"name", testing::jsonString(name)}, {"bundleId", "\"app.x\""}});
}

struct BucketCase {
    const char* name;
    const char* typed;
    std::optional<std::string> stored; // none: refused, nothing written
    const char* field;                 // what the field shows afterwards
};

class BucketSaving : public ::testing::TestWithParam<BucketCase> {};

TEST_P(BucketSaving, keepsOnlyTheNormalFormOfAReportsAddress)
{
    SettingsWorld world;
    auto model = world.model();
    model->setBucket(GetParam().typed);

    model->saveBucket();
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_EQ(world.database->setting(HistoryJob::playBucketSetting), GetParam().stored);
    EXPECT_EQ(model->bucket(), GetParam().field);
    ASSERT_TRUE(model->outcome().has_value());
    if (GetParam().stored) {
        EXPECT_EQ(*model->outcome(),
                  (ActionOutcome{"Saved: read after the next measurement.", true}));
    } else {
        EXPECT_EQ(*model->outcome(),
                  (ActionOutcome{"This isn't a Play Console reports address: it starts with "
                                 "gs://pubsite_prod_.",
                                 false}));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BucketSaving,
    ::testing::Values(BucketCase{"pathDropped", "gs://pubsite_prod_123/stats/x",
                                 "gs://pubsite_prod_123", "gs://pubsite_prod_123"},
                      BucketCase{"bareName", "  pubsite_prod_abc ", "gs://pubsite_prod_abc",
                                 "gs://pubsite_prod_abc"},
                      BucketCase{"capitals", "gs://pubsite_Prod_1", std::nullopt,
                                 "gs://pubsite_Prod_1"},
                      BucketCase{"otherBucket", "gs://my-bucket", std::nullopt, "gs://my-bucket"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsModel, savedBucketIsReadBackAndAnUnsavedOneIsReplaced)
{
    SettingsWorld world;
    world.database->setSetting(HistoryJob::playBucketSetting, "gs://pubsite_prod_9");
    auto model = world.model();
    EXPECT_EQ(model->bucket(), "gs://pubsite_prod_9");

    model->setBucket("typed but not saved");
    model->load();
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));
    EXPECT_EQ(model->bucket(), "gs://pubsite_prod_9");
}

TEST(SettingsModel, bucketWithoutDatabaseSaysSoInsteadOfSaved)
{
    SettingsWorld world;
    auto model = world.model(false);
    model->setBucket("gs://pubsite_prod_123");

    model->saveBucket();

    ASSERT_TRUE(model->outcome().has_value());
    EXPECT_EQ(*model->outcome(), (ActionOutcome{"Database unavailable.", false}));
    EXPECT_EQ(model->bucket(), "gs://pubsite_prod_123");
}

TEST(SettingsModel, keyTestListsWhatTheConsoleSeesAndRemembersIt)
{
    SettingsWorld world;
    const auto key = world.console.newKey("2X9R4HXF34");
    ASCAccounts(*world.secrets).save(key);
    world.console.on("GET", "/v1/apps",
                     {FakeConsole::json(FakeConsole::page(
                         {app("11", "Alpha"), app("12", "Beta"), app("13", "Gamma")}))});
    auto model = world.model();
    ASSERT_EQ(model->keys().size(), 1u);

    model->test(model->keys()[0]);
    EXPECT_EQ(model->testing(), "appstoreconnect:2X9R4HXF34");
    model->test(model->keys()[0]); // a second press while the first runs does nothing
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_EQ(model->seen().at("appstoreconnect:2X9R4HXF34"), "Sees 3 apps: Alpha, Beta and Gamma");
    EXPECT_EQ(world.console.log().size(), 1u);
    for (const auto* id : {"11", "12", "13"})
        EXPECT_EQ(world.database->setting(ASCAccounts::setting(id)), "2X9R4HXF34") << id;
}

TEST(SettingsModel, olderKeyIsSettledUnderItsOwnNameByItsTest)
{
    SettingsWorld world;
    const auto key = world.console.newKey("OLDKEY1234");
    world.secrets->items["appstoreconnect"] = key.json();
    world.console.on("GET", "/v1/apps", {FakeConsole::json(FakeConsole::page({app("7", "Solo")}))});
    auto model = world.model();
    ASSERT_EQ(model->keys(), (std::vector<ASCAccounts::Entry>{{"appstoreconnect", std::nullopt}}));

    model->test(model->keys()[0]);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_EQ(model->keys(), (std::vector<ASCAccounts::Entry>{
                                 {"appstoreconnect:OLDKEY1234", std::string("OLDKEY1234")}}));
    EXPECT_EQ(model->seen().at("appstoreconnect:OLDKEY1234"), "Sees 1 app: Solo");
}

TEST(SettingsModel, revokedKeyTestReportsTheConsolesRefusalInItsRow)
{
    SettingsWorld world;
    const auto key = world.console.newKey("REVOKED123", true);
    ASCAccounts(*world.secrets).save(key);
    auto model = world.model();

    model->test(model->keys()[0]);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    const auto& sentence = model->seen().at("appstoreconnect:REVOKED123");
    EXPECT_EQ(sentence.rfind("The test failed: App Store Connect refused the keys", 0), 0u)
        << sentence;
    EXPECT_FALSE(model->outcome().has_value());
}

TEST(SettingsModel, unsignableConsoleKeyIsRefusedAndNothingKept)
{
    SettingsWorld world;
    auto model = world.model();
    bool kept = true;

    model->saveAppStoreConnect("issuer", "KEY1", "not a key", [&](bool ok) { kept = ok; });
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_FALSE(kept);
    EXPECT_TRUE(world.secrets->items.empty());
    ASSERT_TRUE(model->outcome().has_value());
    EXPECT_EQ(model->outcome()->message.rfind("The .p8 key can’t be read", 0), 0u)
        << model->outcome()->message;
}

TEST(SettingsModel, playFileWithoutServiceAccountFieldsIsRefused)
{
    SettingsWorld world;
    auto model = world.model();

    model->savePlay(R"({"private_key": "x"})");
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_FALSE(model->playSaved());
    EXPECT_TRUE(world.secrets->items.empty());
    EXPECT_EQ(*model->outcome(), (ActionOutcome{"This file isn't a service account's key: it has "
                                                "no client_email and private_key.",
                                                false}));
}

struct AdsCase {
    const char* name;
    const char* clientID;
    const char* privateKey; // "generated": the pair the model made
    const char* refusal;
};

class AppleAdsForm : public ::testing::TestWithParam<AdsCase> {};

TEST_P(AppleAdsForm, keepsNothingThatCannotSign)
{
    SettingsWorld world;
    auto model = world.model();
    model->createKeyPair();
    const std::string pem = std::string(GetParam().privateKey) == "generated"
                                ? model->keyPair()->privatePEM
                                : GetParam().privateKey;

    model->saveAppleAds(GetParam().clientID, "SEARCHADS.team", "key-1", pem);

    EXPECT_FALSE(model->adsSaved());
    EXPECT_TRUE(model->keyPair().has_value());
    EXPECT_TRUE(world.secrets->items.empty());
    EXPECT_EQ(*model->keysOutcome(), (ActionOutcome{GetParam().refusal, false}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AppleAdsForm,
    ::testing::Values(
        AdsCase{"garbage", "SEARCHADS.c", "-----BEGIN EC PRIVATE KEY-----\nabc\n",
                "The private key can’t be read: paste the EC private key as it is, with its "
                "BEGIN and END lines."},
        AdsCase{"blankClient", "   ", "generated",
                "The client ID, the team ID and the key ID are all needed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsModel, generatedAppleAdsPairIsSavedTrimmedAndThenDropped)
{
    SettingsWorld world;
    auto model = world.model();
    model->createKeyPair();
    const auto pair = *model->keyPair();

    model->saveAppleAds(" SEARCHADS.c \n", "SEARCHADS.t", "k1", pair.privatePEM + "\n");
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_TRUE(model->adsSaved());
    EXPECT_FALSE(model->keyPair().has_value());
    EXPECT_EQ(*model->keysOutcome(), (ActionOutcome{"Apple Ads keys saved.", true}));
    const auto stored = AppleAdsCredentials::load(*world.secrets, AppleAdsCredentials::account);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->clientID, "SEARCHADS.c");
    EXPECT_EQ(stored->privateKeyPEM,
              AppleAdsCredentials::fromForm("", "", "", pair.privatePEM).privateKeyPEM);
}

// The agent found the saved keys refused: the page shows it beside them until they are removed
// (or saved again), which also clears the record.
TEST(SettingsModel, aRefusedAppleAdsKeyShowsUntilTheKeysChange)
{
    SettingsWorld world;
    world.secrets->items[std::string(AppleAdsCredentials::account)] = "{}";
    const auto at = std::chrono::system_clock::time_point(std::chrono::hours(490'000));
    AppleAdsRefusal::note(*world.database,
                          std::make_exception_ptr(AppleAdsAuth::Failure::noToken()), at);
    auto model = world.model();
    ASSERT_TRUE(model->adsSaved());
    EXPECT_EQ(model->adsRefusedAt(), at);

    model->deleteAppleAds();
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_FALSE(model->adsSaved());
    EXPECT_EQ(model->adsRefusedAt(), std::nullopt);
    EXPECT_EQ(AppleAdsRefusal::read(*world.database), std::nullopt);
}

// The maker's token is proved by one call before it is kept; a refused one is not kept, and
// disconnecting removes it from the keyring.
TEST(SettingsModel, aServiceTokenIsKeptOnlyOnceTheServiceTakesIt)
{
    SettingsWorld world;
    std::vector<std::string> checked;
    SettingsModel model(SettingsModel::Services{
        world.secrets, world.database, {}, {}, nullptr, [&](const std::string& token) {
            checked.push_back(token);
            if (token != "good-token") throw BackupFailure::refused(401);
        }});
    model.load();
    ASSERT_TRUE(pumpUntil([&] { return model.loaded(); }));
    ASSERT_TRUE(model.offersServices());
    EXPECT_FALSE(model.servicesConnected());
    const auto settled = [&] { return pumpUntil([&] { return !model.servicesBusy(); }); };

    model.connectServices("  ");
    EXPECT_EQ(*model.servicesOutcome(), (ActionOutcome{"Paste the service token first.", false}));
    model.connectServices("bad-token");
    ASSERT_TRUE(settled());
    EXPECT_EQ(*model.servicesOutcome(),
              (ActionOutcome{"Ranquill’s services refused this token: check it, then paste it "
                             "again.",
                             false}));
    EXPECT_FALSE(world.secrets->items.count("service.token"));

    model.connectServices(" good-token\n");
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model.servicesConnected());
    EXPECT_EQ(world.secrets->items.at("service.token"), "good-token");
    EXPECT_EQ(checked, (std::vector<std::string>{"bad-token", "good-token"}));

    model.disconnectServices();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(model.servicesConnected());
    EXPECT_FALSE(world.secrets->items.count("service.token"));
}

TEST(SettingsModel, failingAppleAdsDeleteKeepsTheSavedRow)
{
    SettingsWorld world;
    world.secrets->items[std::string(AppleAdsCredentials::account)] = "{}";
    world.secrets->failWrites = Keychain::Failure::locked();
    auto model = world.model();
    ASSERT_TRUE(model->adsSaved());

    model->deleteAppleAds();
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));

    EXPECT_TRUE(model->adsSaved());
    ASSERT_TRUE(model->keysOutcome().has_value());
    EXPECT_FALSE(model->keysOutcome()->succeeded);
    EXPECT_EQ(model->keysOutcome()->message.rfind("Couldn’t remove Apple Ads: ", 0), 0u)
        << model->keysOutcome()->message;
}

TEST(SettingsModel, generatedPairOutlivesTheModelUntilSavedOrDiscarded)
{
    SettingsWorld world;
    auto slot = std::make_shared<std::optional<AppleAdsKeyPair>>();
    const auto made = [&] {
        return std::make_unique<SettingsModel>(
            SettingsModel::Services{world.secrets, world.database, {}, {}, slot});
    };
    auto first = made();
    first->createKeyPair();
    const auto pair = *first->keyPair();
    first.reset();

    // A page opened again shows the same pair: its public key may already be in the console.
    auto second = made();
    ASSERT_TRUE(second->keyPair().has_value());
    EXPECT_EQ(*second->keyPair(), pair);
    second->discardKeyPair();
    EXPECT_FALSE(slot->has_value());
    EXPECT_FALSE(made()->keyPair().has_value());

    auto third = made();
    third->createKeyPair();
    third->saveAppleAds("SEARCHADS.c", "SEARCHADS.t", "k1", third->keyPair()->privatePEM);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*third); }));
    EXPECT_TRUE(third->adsSaved());
    EXPECT_FALSE(slot->has_value());
}

// The body of a PEM text, without its armour lines: what would give a key away if it leaked.
std::string pemBody(const std::string& pem)
{
    std::string body;
    std::size_t start = 0;
    while (start < pem.size()) {
        auto end = pem.find('\n', start);
        if (end == std::string::npos) end = pem.size();
        const auto line = pem.substr(start, end - start);
        if (line.rfind("-----", 0) != 0) body += line;
        start = end + 1;
    }
    return body.substr(0, 40);
}

TEST(SettingsModel, keysReachTheKeyringAndNowhereElse)
{
    testing::TemporaryFolder folder;
    SettingsWorld world;
    world.database = std::make_shared<TalliskDatabase>(folder / "tallisk.sqlite",
                                                       std::chrono::milliseconds(1000));
    const testing::LogCapture logs;
    const auto key = world.console.newKey("2X9R4HXF34");
    world.console.on("GET", "/v1/apps",
                     {FakeConsole::json(FakeConsole::page({app("11", "Alpha")}))});
    auto model = world.model();
    const auto play = testing::FakePlay::account();

    model->saveAppStoreConnect(key.issuerID, key.keyID, key.privateKeyPEM);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));
    ASSERT_EQ(model->keys().size(), 1u);
    model->test(model->keys()[0]);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));
    model->savePlay(play.json());
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));
    model->createKeyPair();
    const auto ads = model->keyPair()->privatePEM;
    model->saveAppleAds("SEARCHADS.c", "SEARCHADS.t", "k1", ads);
    ASSERT_TRUE(pumpUntil([&] { return SettingsWorld::settled(*model); }));
    ASSERT_TRUE(model->playSaved());
    ASSERT_TRUE(model->adsSaved());
    EXPECT_EQ(world.database->setting(ASCAccounts::setting("11")), "2X9R4HXF34");
    world.database.reset();

    std::string written = logs.lines();
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        written += testing::fileBytes(entry.path());
    for (const auto& secret : {key.privateKeyPEM, play.privateKeyPEM, ads}) {
        const auto body = pemBody(secret);
        ASSERT_GE(body.size(), 32u);
        EXPECT_EQ(written.find(body), std::string::npos) << body;
    }
    EXPECT_EQ(world.secrets->items.size(), 3u);
}

} // namespace
} // namespace tallisk
