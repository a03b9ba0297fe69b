#include "Pages/Settings/SettingsPage.h"

#include "AlertDelivery/AlertEmailSettings.h"
#include "AlertDelivery/WebhookSettings.h"
#include "BackupService/BackupSetting.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Pages/Settings/WebhookModel.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Platform/Keychain.h"

#include "Model/Support/EventPump.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

namespace tallisk {
namespace {

using testing::pumpUntil;

// The webhook's work without its row: an address kept in a keyring in memory, its marks in
// memory, and the test note sent to a server of our own on 127.0.0.1.
struct WebhookWorld {
    std::shared_ptr<MemoryHealthMarks> marks = std::make_shared<MemoryHealthMarks>();
    testing::MemorySecretStore store;
    testing::LoopbackServer server;
    std::shared_ptr<testing::LoopbackTransport> transport =
        std::make_shared<testing::LoopbackTransport>(server);

    std::string address() const
    {
        return "https://127.0.0.1:" + std::to_string(server.port()) + "/hook";
    }
    WebhookModel model()
    {
        return WebhookModel(
            WebhookChannel::open(std::make_shared<WebhookSettings>(store, *marks), transport),
            std::nullopt);
    }
};

TEST(WebhookModel, aKeptAddressIsTestedOnceAtATimeAndTheMarksFollow)
{
    WebhookWorld world;
    world.server.on("POST", "*", "/hook",
                    {testing::LoopbackServer::Answer::text("{}", 200),
                     testing::LoopbackServer::Answer::text("busy", 500)});
    auto webhook = world.model();
    std::optional<bool> kept;
    webhook.save(world.address(), [&](bool told) { kept = told; });
    ASSERT_TRUE(pumpUntil([&] { return !webhook.saving(); }));
    EXPECT_EQ(kept, true);
    EXPECT_EQ(webhook.shown(), (WebhookShown{"json", "127.0.0.1"}));
    EXPECT_FALSE(webhook.status().sentAt);

    webhook.test();
    webhook.test(); // a second test while one runs sends nothing
    ASSERT_TRUE(pumpUntil([&] { return !webhook.testing(); }));
    ASSERT_EQ(world.server.requests().size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(world.server.requests()[0].body).at("title"), "Ranquill");
    EXPECT_EQ(webhook.outcome(), (ActionOutcome{"Sent: have a look in Web address.", true}));
    EXPECT_TRUE(webhook.status().sentAt);

    // A refused test says so, and the status read back from the marks records the failure.
    webhook.test();
    ASSERT_TRUE(pumpUntil([&] { return !webhook.testing(); }));
    ASSERT_TRUE(webhook.outcome());
    EXPECT_FALSE(webhook.outcome()->succeeded);
    EXPECT_EQ(webhook.outcome()->message.rfind("Not sent: ", 0), 0u) << webhook.outcome()->message;
    EXPECT_TRUE(webhook.status().failure);
    EXPECT_TRUE(webhook.status().failedAt);

    webhook.remove();
    ASSERT_TRUE(pumpUntil([&] { return !webhook.shown(); }));
    EXPECT_FALSE(webhook.outcome());
    EXPECT_FALSE(world.store.items.count(std::string(Keychain::webhookAccount)));
}

TEST(WebhookModel, anAddressThatDoesNotParseIsRefusedAtOnceAndNothingIsKept)
{
    WebhookWorld world;
    auto webhook = world.model();
    std::optional<bool> kept;
    webhook.save("http://example.com/h", [&](bool told) { kept = told; });

    EXPECT_FALSE(webhook.saving());
    ASSERT_TRUE(webhook.outcome());
    EXPECT_FALSE(webhook.outcome()->succeeded);
    testing::settleWorkers();
    EXPECT_FALSE(kept); // nothing ran, so nothing was told
    EXPECT_TRUE(world.store.items.empty());
    EXPECT_FALSE(world.marks->string(WebhookSettings::shownKey));
}

// The page over preferences in a file, as the window and the agent share them.
struct PageWorld {
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");

    std::unique_ptr<SettingsPage> page(bool withPreferences = true)
    {
        SettingsServices services;
        services.keys.appsSeen = [](const ASCCredentials&) { return std::vector<SeenApp>{}; };
        if (withPreferences) services.preferences = preferences;
        services.alerts = false;
        return std::make_unique<SettingsPage>(std::move(services));
    }
};

// The switches show what the preferences hold once read, and a change is written where the next
// opening of the page, and the agent, read it.
TEST(SettingsPage, theBackupSwitchAndTheLanguageAreReadAsThePageOpensAndWrittenForTheNext)
{
    PageWorld world;
    world.preferences->setString("language", "de");
    auto first = world.page();
    ASSERT_TRUE(pumpUntil([&] { return first->backupOn() && first->language(); }));
    EXPECT_EQ(first->backupOn(), true); // on until turned off
    EXPECT_EQ(first->language(), LanguageChoice::system);

    first->setBackup(false);
    first->chooseLanguage(LanguageChoice::french);
    EXPECT_EQ(first->backupOn(), false);
    EXPECT_EQ(first->language(), LanguageChoice::french);
    ASSERT_TRUE(pumpUntil([&] {
        return world.preferences->boolean(BackupSetting::key) == false &&
               world.preferences->string("language") == "fr";
    }));

    auto second = world.page();
    ASSERT_TRUE(pumpUntil([&] { return second->backupOn() && second->language(); }));
    EXPECT_EQ(second->backupOn(), false);
    EXPECT_EQ(second->language(), LanguageChoice::french);

    // Without preferences there is nothing to read, nor anywhere to write the switch.
    auto without = world.page(false);
    without->setBackup(false);
    testing::settleWorkers();
    EXPECT_FALSE(without->backupOn());
    EXPECT_FALSE(without->language());
}

QCoro::Task<std::unique_ptr<AlertSettingsModel>> alertSettings(std::shared_ptr<HealthMarks> marks)
{
    co_return std::make_unique<AlertSettingsModel>(
        AlertSettingsModel::Storage{marks, nullptr}, AlertSettingsModel::read(*marks),
        std::vector<std::string>{"Lumen"}, "us", [] { return std::chrono::system_clock::now(); },
        Calendar::utc());
}

// The alerts are read with the webhook's and the notifications' marks before the page says so;
// without a keyring there is no webhook to show.
TEST(SettingsPage, theAlertsAreReadWithTheWebhooksMarks)
{
    for (const bool keyring : {true, false}) {
        SCOPED_TRACE(keyring ? "with a keyring" : "without a keyring");
        const auto marks = std::make_shared<MemoryHealthMarks>();
        marks->set(WebhookSettings::encode(WebhookShown{"slack", "hooks.slack.com"}),
                   WebhookSettings::shownKey);
        NotificationPermissions::record(NotificationPermission::denied, *marks);
        testing::LoopbackServer server;
        SettingsServices services;
        if (keyring) services.keys.secrets = std::make_shared<testing::MemorySecretStore>();
        services.marks = marks;
        services.webhookTransport = std::make_shared<testing::LoopbackTransport>(server);
        services.read = false;
        SettingsPage page(std::move(services));
        int told = 0;
        QObject::connect(&page, &SettingsPage::alertsRead, [&] { ++told; });

        QCoro::waitFor(page.load([marks] { return alertSettings(marks); }));

        EXPECT_EQ(told, 1);
        ASSERT_NE(page.alerts(), nullptr);
        if (!keyring) {
            EXPECT_EQ(page.webhook(), nullptr);
            continue;
        }
        ASSERT_NE(page.webhook(), nullptr);
        EXPECT_EQ(page.webhook()->shown(), (WebhookShown{"slack", "hooks.slack.com"}));
        EXPECT_EQ(page.permission(), NotificationPermission::denied);
    }
}

// The alerts follow the services' token: connected, the line under a confirmed address tells of
// the mails; once Disconnect has taken the token away it says that none can go, and so does the
// page made again on the next visit.
TEST(SettingsPage, theAlertsSayNoMailCanGoOnceTheServicesAreDisconnectedAndOnTheNextVisit)
{
    const auto marks = std::make_shared<MemoryHealthMarks>();
    AlertEmailSettings(*marks).changeState([](AlertEmailState& state) {
        state.address = "me@example.com";
        state.verifiedAt = std::chrono::system_clock::now() - std::chrono::hours(24);
    });
    const auto secrets = std::make_shared<testing::MemorySecretStore>();
    secrets->set("token-9", Keychain::serviceTokenAccount);
    testing::LoopbackServer server;
    const auto open = [&] {
        SettingsServices services;
        services.keys.secrets = secrets;
        services.keys.checkToken = [](const std::string&) {};
        services.marks = marks;
        services.webhookTransport = std::make_shared<testing::LoopbackTransport>(server);
        auto page = std::make_unique<SettingsPage>(std::move(services));
        QCoro::waitFor(page->load([marks] { return alertSettings(marks); }));
        pumpUntil([&page] { return page->keys().loaded() && page->alerts() != nullptr; });
        return page;
    };

    auto page = open();
    ASSERT_NE(page->alerts(), nullptr);
    EXPECT_TRUE(page->alerts()->servicesConnected());
    EXPECT_EQ(page->alerts()->statusLine(),
              (AlertSettingsModel::StatusLine{
                  "Nothing e-mailed yet: the next alert goes there too.", false}));

    page->keys().disconnectServices();
    pumpUntil([&page] { return !page->keys().servicesBusy(); });
    EXPECT_FALSE(secrets->contains(Keychain::serviceTokenAccount));
    EXPECT_FALSE(page->alerts()->servicesConnected());
    const auto line = page->alerts()->statusLine();
    ASSERT_TRUE(line.has_value());
    EXPECT_TRUE(line->problem);
    EXPECT_TRUE(line->text.starts_with("Not e-mailed yet. Ranquill’s services aren’t connected"))
        << line->text;

    page.reset();
    page = open();
    ASSERT_NE(page->alerts(), nullptr);
    EXPECT_FALSE(page->alerts()->servicesConnected());
    EXPECT_EQ(page->alerts()->statusLine(), line);
}

} // namespace
} // namespace tallisk
