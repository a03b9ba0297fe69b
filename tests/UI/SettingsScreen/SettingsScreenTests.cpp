#include "SettingsScreen/SettingsScreen.h"

#include "AppModel/AppModel.h"
#include "Agent/AppleAdsRefusal.h"
#include "Consoles/AppleAdsAuth.h"
#include "Controls/CharterField.h"
#include "Controls/ChoiceChip.h"
#include "Controls/InkButton.h"
#include "Controls/OutlineButton.h"
#include "MCP/MCPSetup.h"
#include "Platform/FilePreferences.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Health.h"
#include "Strings/Language.h"
#include "Strings/AlertEmail.h"
#include "Strings/Settings.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "AlertDelivery/AlertEmailSettings.h"
#include "AlertDelivery/AlertEmailSetup.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "Platform/HealthMarks.h"
#include "SettingsScreen/AlertChannelRows.h"
#include "SettingsScreen/AlertControls.h"
#include "SettingsScreen/AlertsSection.h"
#include "ConnectionsGuide/ConnectionsGuideView.h"
#include "SettingsScreen/MCPSetupView.h"
#include "SettingsScreen/StoreConnectionsSection.h"
#include "Strings/Connections.h"
#include "SettingsScreen/WakeToggle.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"

#include "Model/Support/ActionModelRig.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/VirtualModelClock.h"
#include "Support/FakeConsole.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/Render.h"
#include "UI/Support/TypedChildren.h"

#include <QApplication>
#include <QCoreApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::pumpUntil;

std::vector<QString> settingsTexts(const QWidget& root)
{
    // What a rebuild discarded goes once the event loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    std::vector<QString> texts;
    for (const auto* label : root.findChildren<QLabel*>())
        texts.push_back(label->text());
    for (const auto* widget : root.findChildren<QWidget*>())
        if (const auto* text = dynamic_cast<const WrappedText*>(widget))
            texts.push_back(text->text());
    return texts;
}

bool settingsShows(const QWidget& root, const QString& text)
{
    for (const auto& shown : settingsTexts(root))
        if (shown == text) return true;
    return false;
}

template <typename Button> Button* settingsChild(const QWidget& root, const QString& name)
{
    // What a rebuild discarded goes once the event loop turns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* widget : root.findChildren<QWidget*>(name))
        if (auto* button = dynamic_cast<Button*>(widget)) return button;
    return nullptr;
}

// The wake helper, standing in for pkexec: it writes the timer it was asked for, or answers as a
// dismissed prompt. Each call is counted, so a second prompt would show.
struct SettingsTimerHelper final : PrivilegedHelper {
    std::filesystem::path timer;
    int status = 0;
    std::optional<std::string> gone;
    std::vector<std::vector<std::string>> calls;

    std::optional<std::string> missing() const override { return gone; }

    Result run(const std::vector<std::string>& arguments) override
    {
        calls.push_back(arguments);
        if (status != 0) return {status, "dismissed"};
        if (arguments.size() == 1 && arguments[0].find(':') != std::string::npos)
            std::ofstream(timer) << "[Timer]\nOnCalendar=*-*-* " << arguments[0]
                                 << ":00\nWakeSystem=true\n";
        else
            std::filesystem::remove(timer);
        return {0, {}};
    }
};

struct SettingsWorld {
    testing::TemporaryFolder folder;
    std::shared_ptr<testing::MemorySecretStore> secrets =
        std::make_shared<testing::MemorySecretStore>();
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::shared_ptr<SettingsTimerHelper> helper = std::make_shared<SettingsTimerHelper>();
    std::shared_ptr<WakeSchedule> wake;
    AppModel model{AppModel::Services{}};

    SettingsWorld()
    {
        helper->timer = folder / "wake.timer";
        wake = std::make_shared<WakeSchedule>(*preferences, *helper, helper->timer);
    }

    SettingsServices services()
    {
        SettingsServices made;
        made.keys.secrets = secrets;
        made.keys.appsSeen = [](const ASCCredentials&) { return std::vector<SeenApp>{}; };
        made.keys.unsavedKeyPair = model.unsavedKeyPair();
        made.preferences = preferences;
        made.wake = wake;
        made.agentTime = [] { return std::optional<DailyTime>(); };
        made.programFolder = "/opt/ranquill/bin";
        made.dataFolder = folder.path();
        made.alerts = false;
        return made;
    }

    // The page's models over these services, read as the settings page's row reads them.
    static std::shared_ptr<SettingsPage> page(SettingsServices made)
    {
        auto page = std::make_shared<SettingsPage>(std::move(made));
        static_cast<void>(page->load({}));
        return page;
    }
    std::shared_ptr<SettingsPage> page() { return page(services()); }
};

QCoro::Task<std::unique_ptr<AlertSettingsModel>> readAlerts(std::shared_ptr<HealthMarks> marks)
{
    co_return std::make_unique<AlertSettingsModel>(
        AlertSettingsModel::Storage{marks, nullptr}, AlertSettingsModel::read(*marks),
        std::vector<std::string>{"Lumen"}, "us", [] { return std::chrono::system_clock::now(); },
        Calendar::utc());
}

const AlertsSection* alertsSection(const QWidget& root)
{
    for (const auto* widget : root.findChildren<QWidget*>())
        if (const auto* section = dynamic_cast<const AlertsSection*>(widget)) return section;
    return nullptr;
}

// The alerts section stands on the alert settings the page reads after the screen is built: the
// page shows none until they land, then the section over them.
TEST(SettingsScreen, theAlertsSectionShowsOnceThePageHasReadItsAlertSettings)
{
    SettingsWorld world;
    testing::LoopbackServer server;
    auto services = world.services();
    const auto marks = std::make_shared<MemoryHealthMarks>();
    services.alerts = true;
    services.marks = marks;
    services.webhookTransport = std::make_shared<testing::LoopbackTransport>(server);
    const auto page = std::make_shared<SettingsPage>(std::move(services));
    SettingsScreen screen(world.model, page);
    EXPECT_EQ(alertsSection(screen), nullptr);

    QCoro::waitFor(page->load([marks] { return readAlerts(marks); }));

    ASSERT_NE(page->alerts(), nullptr);
    // The section's marks are read off the main thread before it is built.
    pumpUntil([&] { return alertsSection(screen) != nullptr; });
    const AlertsSection* section = alertsSection(screen);
    ASSERT_NE(section, nullptr);
    EXPECT_TRUE(section->isVisibleTo(&screen));

    // Back in front, the page reads the marks again: the mail paused elsewhere shows.
    EXPECT_TRUE(page->alerts()->emailOn());
    AlertEmailSettings(*marks).changeState([](AlertEmailState& state) { state.on = false; });
    page->becameActive();
    EXPECT_TRUE(pumpUntil([&] { return !page->alerts()->emailOn(); }));
}

// The alert settings over the relay flow against a relay of our own on 127.0.0.1.
QCoro::Task<std::unique_ptr<AlertSettingsModel>>
readAlertsOverRelay(std::shared_ptr<HealthMarks> marks, std::shared_ptr<AlertEmailSetup> setup)
{
    co_return std::make_unique<AlertSettingsModel>(
        AlertSettingsModel::Storage{marks, std::move(setup)}, AlertSettingsModel::read(*marks),
        std::vector<std::string>{"Lumen"}, "us", [] { return std::chrono::system_clock::now(); },
        Calendar::utc());
}

testing::LoopbackServer::Answer relayAnswer(std::string body)
{
    auto answer = testing::LoopbackServer::Answer::text(std::move(body), 200);
    answer.contentType = "application/json";
    return answer;
}

// The settings page on screen with its alerts over a relay of our own (none: a build that names
// no relay), the relay's token read from the keyring as the page keeps it.
struct RelayedSettings {
    SettingsWorld world;
    testing::LoopbackServer relay;
    std::shared_ptr<MemoryHealthMarks> marks = std::make_shared<MemoryHealthMarks>();
    std::shared_ptr<testing::LoopbackTransport> transport =
        std::make_shared<testing::LoopbackTransport>(relay);
    std::shared_ptr<SettingsPage> page;
    std::unique_ptr<SettingsScreen> screen;

    explicit RelayedSettings(bool named = true)
    {
        const auto secrets = world.secrets;
        AlertEmailClient client(
            [secrets] {
                const auto found = secrets->items.find("service.token");
                return found == secrets->items.end() ? std::nullopt : std::optional(found->second);
            },
            {}, std::string(64, 'a'), *transport, "0.1.19",
            AlertEmailClient::productUserAgent("0.1.19"),
            [] { return std::chrono::system_clock::now(); },
            named ? std::optional(relay.baseURL()) : std::nullopt);
        auto setup =
            std::make_shared<AlertEmailSetup>(std::move(client), AlertEmailSettings(*marks),
                                              [] { return std::chrono::system_clock::now(); });
        auto services = world.services();
        services.alerts = true;
        services.marks = marks;
        services.webhookTransport = transport;
        services.keys.checkToken = [](const std::string&) {};
        page = std::make_shared<SettingsPage>(std::move(services));
        screen = std::make_unique<SettingsScreen>(world.model, page);
        screen->resize(1120, 728);
        screen->show();
        QCoro::waitFor(page->load([m = marks, setup] { return readAlertsOverRelay(m, setup); }));
        pumpUntil([&] { return alertsSection(*screen) != nullptr && screen->keys().loaded(); });
    }

    EmailRow& row() const { return alertsSection(*screen)->emailRow(); }

    // Add, then the address typed and Return pressed in its field.
    void sendCodeTo(const char* address)
    {
        auto* add = dynamic_cast<QAbstractButton*>(row().row().trailing());
        ASSERT_NE(add, nullptr);
        add->click();
        ASSERT_NE(row().addressField(), nullptr);
        QTest::keyClicks(row().addressField(), address);
        QTest::keyClick(row().addressField(), Qt::Key_Return);
    }
};

// The keys a user presses to set up the alert mail: Return in the address field sends the code,
// and the sixth figure typed checks it. Each rebuilds the row from inside the key's own handling
// of the field it was typed in, which must live until that handling is over.
TEST(SettingsScreen, anAddressIsConfirmedWithReturnAndTheSixFiguresTypedOneByOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    RelayedSettings settings;
    settings.world.secrets->items["service.token"] = "token-9";
    const auto expires =
        std::chrono::duration_cast<std::chrono::seconds>(
            (std::chrono::system_clock::now() + std::chrono::minutes(10)).time_since_epoch())
            .count();
    settings.relay.on(
        "POST", "*", "/v1/alert-email/start",
        relayAnswer(R"({"status":"code_sent","expires_at":)" + std::to_string(expires) + "}"));
    settings.relay.on("POST", "*", "/v1/alert-email/verify",
                      relayAnswer(R"({"status":"verified"})"));
    ASSERT_NE(alertsSection(*settings.screen), nullptr);
    EmailRow& row = settings.row();

    settings.sendCodeTo("maker@example.com");
    ASSERT_TRUE(
        pumpUntil([&] { return row.codeBoxes() != nullptr && row.codeBoxes()->editable(); }));
    EXPECT_EQ(settings.relay.requests().size(), 1u);
    for (const char figure : std::string("123456")) {
        ASSERT_NE(row.codeBoxes(), nullptr) << figure;
        QTest::keyClick(row.codeBoxes()->field(), figure);
    }

    ASSERT_TRUE(pumpUntil([&] {
        return std::holds_alternative<EmailStep::Verified>(settings.page->alerts()->step());
    }));
    const auto requests = settings.relay.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[1].path, "/v1/alert-email/verify");
    EXPECT_NE(requests[1].body.find("123456"), std::string::npos) << requests[1].body;
    EXPECT_EQ(AlertEmailSettings(*settings.marks).state().address, "maker@example.com");
    EXPECT_TRUE(pumpUntil([&] {
        return settingsShows(*settings.screen,
                             "Address confirmed: the alerts go there too from now on.");
    }));
}

// A code asked for before this computer was connected says so; once Connect has connected it,
// the e-mail row stops saying so at once.
TEST(SettingsScreen, connectingTheServicesClearsTheEmailRowsNotConnectedLineAtOnce)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    RelayedSettings settings;
    ASSERT_NE(alertsSection(*settings.screen), nullptr);
    const QString notConnected = QString::fromUtf8(
        "Ranquill’s services aren’t connected on this computer: add your service token in "
        "Settings.");
    settings.sendCodeTo("maker@example.com");
    ASSERT_TRUE(pumpUntil([&] { return !settings.page->alerts()->sending(); }));
    EXPECT_TRUE(settingsShows(*settings.screen, notConnected));
    EXPECT_TRUE(settings.relay.requests().empty());

    settingsChild<CharterField>(*settings.screen, "serviceToken")->setText("token-7");
    settingsChild<InkButton>(*settings.screen, "connectServices")->click();
    ASSERT_TRUE(pumpUntil([&] { return settings.screen->keys().servicesConnected(); }));

    EXPECT_FALSE(settings.page->alerts()->problem());
    EXPECT_FALSE(settingsShows(*settings.screen, notConnected));
}

// A build that names no relay offers no address to confirm, and says what still reaches the user.
TEST(SettingsScreen, withoutARelayTheEmailRowOffersNoAddressAndSaysSo)
{
    for (const auto language : {UILanguage::en, UILanguage::fr}) {
        const Strings::ScopedLanguage chosen(language);
        RelayedSettings settings(false);
        ASSERT_NE(alertsSection(*settings.screen), nullptr);
        EXPECT_EQ(settings.row().row().trailing(), nullptr);
        EXPECT_TRUE(settingsShows(*settings.screen, toQString(Strings::AlertEmail::noRelay())));
        EXPECT_FALSE(settingsShows(*settings.screen, toQString(Strings::AlertEmail::emailNone())));
    }
}

TEST(SettingsScreen, languageShowsSystemForAnyOtherStoredValueAndKeepsTheChoiceForTheNextStart)
{
    SettingsWorld world;
    world.preferences->setString("language", "de");
    SettingsScreen screen(world.model, world.page());
    const auto chosen = [&](const char* name) {
        return settingsChild<ChoiceChip>(screen, QString("language-") + name)->values().chosen;
    };
    testing::settleWorkers();
    EXPECT_TRUE(chosen("system"));
    EXPECT_FALSE(chosen("en"));

    settingsChild<ChoiceChip>(screen, "language-en")->click();
    ASSERT_TRUE(pumpUntil([&] { return world.preferences->string("language") == "en"; }));
    EXPECT_TRUE(chosen("en"));
    EXPECT_FALSE(chosen("system"));
    // The running page keeps its language until the next start.
    EXPECT_TRUE(settingsShows(screen, "Settings"));

    settingsChild<ChoiceChip>(screen, "language-system")->click();
    ASSERT_TRUE(pumpUntil([&] { return world.preferences->string("language") == "system"; }));
}

// A chosen key file is read off the window's thread; one that cannot be read, or is too big to be
// a key, is said to be unreadable once the read is done.
TEST(SettingsScreen, aChosenKeyFileIsReadOnAWorkerAndAnUnreadableOneIsSaidSo)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    std::ofstream(world.folder / "AuthKey.p8") << "-----BEGIN PRIVATE KEY-----\n";
    std::ofstream(world.folder / "huge.p8") << std::string((1 << 20) + 1, 'k');
    SettingsScreen screen(world.model, world.page());
    StoreConnectionsSection& section = screen.connections();
    const ActionOutcome unreadable{std::string(Strings::Connections::unreadableKeyFile()), false};
    const ActionOutcome earlier{"earlier", true};
    for (const auto& [name, expected] : {std::pair{"AuthKey.p8", std::optional<ActionOutcome>()},
                                         std::pair{"huge.p8", std::optional(unreadable)},
                                         std::pair{"missing.p8", std::optional(unreadable)}}) {
        const auto path = QString::fromStdString((world.folder / name).string());
        section.setChooseFile([path](const QString&) { return std::optional(path); });
        screen.keys().setOutcome(earlier);
        section.chooseKeyFile();
        testing::settleWorkers();
        EXPECT_EQ(screen.keys().outcome(), expected) << name;
    }
}

// The page's model outlives its screen (a rebuilt page, a closed one): a key saved as its screen
// goes is still kept, and the answer that lands after finds no form to clear.
TEST(SettingsScreen, aKeySavedAsItsScreenGoesIsKeptAndItsLateAnswerTouchesNothing)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    testing::FakeConsole console;
    const auto key = console.newKey("2X9R4HXF34");
    std::ofstream(world.folder / "AuthKey.p8") << key.privateKeyPEM;
    const auto page = world.page();
    auto screen = std::make_unique<SettingsScreen>(world.model, page);
    StoreConnectionsSection& section = screen->connections();
    const auto path = QString::fromStdString((world.folder / "AuthKey.p8").string());
    section.setChooseFile([path](const QString&) { return std::optional(path); });
    section.chooseKeyFile();
    testing::settleWorkers();
    auto* issuer = settingsChild<CharterField>(section, "issuerID");
    auto* keyID = settingsChild<CharterField>(section, "keyID");
    ASSERT_TRUE(issuer && keyID);
    Q_EMIT issuer->textEdited(QString::fromStdString(key.issuerID));
    Q_EMIT keyID->textEdited(QString::fromStdString(key.keyID));
    InkButton* save = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (auto* button : testing::typedChildren<InkButton>(section))
        if (button->text() == toQString(Strings::Settings::saveInKeychain())) save = button;
    ASSERT_NE(save, nullptr);
    ASSERT_TRUE(save->isEnabled());

    save->click();
    screen.reset();
    ASSERT_TRUE(pumpUntil([&] { return !page->keys().busy(); }));
    testing::settleWorkers();
    ASSERT_EQ(page->keys().keys().size(), 1u);
    EXPECT_EQ(world.secrets->items.size(), 1u);
}

TEST(SettingsScreen, copiesTheAssistantConfigurationForTheInstalledHelper)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());
    auto& assistant = screen.assistant();
    QApplication::clipboard()->setText("something else");

    assistant.copyButton().click();

    const auto copied = QApplication::clipboard()->text();
    EXPECT_EQ(copied.toStdString(), MCPSetup::config("/opt/ranquill/bin"));
    EXPECT_NE(copied.indexOf("\"command\": \"/opt/ranquill/bin/ran-quill-mcp\""), -1)
        << copied.toStdString();
    EXPECT_EQ(assistant.copyButton().text(), "Copied");
    // A second press keeps the first press's wait, and the title turns back on its own.
    assistant.copyButton().click();
    ASSERT_TRUE(pumpUntil([&] { return !assistant.copied(); }));
    EXPECT_EQ(assistant.copyButton().text(), "Copy");
}

TEST(SettingsScreen, theHistoryExportSaysWhatBecameOfIt)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    const auto clock = std::make_shared<testing::VirtualModelClock>();
    AppModel model(AppModel::Services{nullptr, clock, nullptr});
    SettingsScreen screen(model, world.page());
    OutlineButton& button = screen.exportHistoryButton();
    EXPECT_EQ(button.text(), QString::fromUtf8("Export All History…"));
    EXPECT_EQ(button.toolTip(),
              plainToolTip("A file that opens as it is in Excel, Numbers or Google Sheets: one "
                           "row per app, keyword and day."));
    // Without a database there is nothing to export, and the page says so while it is open.
    EXPECT_FALSE(settingsShows(screen, "Database unavailable."));
    button.click();
    ASSERT_TRUE(pumpUntil([&] { return settingsShows(screen, "Database unavailable."); }));
    clock->advance(std::chrono::seconds(5));
    EXPECT_FALSE(settingsShows(screen, "Database unavailable."));
}

TEST(SettingsScreen, stepsStartAtTheStandardTimeAndStopAtTheirEnds)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());

    EXPECT_EQ(screen.hourStepper().text(), "09 h");
    EXPECT_EQ(screen.minuteStepper().text(), "07 min");
    screen.hourStepper().setValue(30);
    screen.minuteStepper().setValue(-3);
    EXPECT_EQ(screen.hourStepper().value(), 23);
    EXPECT_EQ(screen.minuteStepper().value(), 0);
    screen.hourStepper().stepUp();
    EXPECT_EQ(screen.hourStepper().value(), 23);
}

// The hour and minute are the application's framed fields: the value in the system face on
// paper inside the field's rule, not a bare platform box in another face.
TEST(SettingsScreen, theTimeStepsAreFramedFieldsInTheSystemFace)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());
    const QImage image = testing::render(screen, QSize(760, 1400), Appearance::light);
    for (QSpinBox* box : {&screen.hourStepper(), &screen.minuteStepper()}) {
        EXPECT_EQ(box->font().family(), Typeface::system(12.5).family());
        const QWidget* field = box->parentWidget();
        const QRect frame(field->mapTo(&screen, QPoint()), field->size());
        ASSERT_FALSE(frame.isEmpty());
        const int middle = frame.center().y();
        EXPECT_TRUE(testing::near(image.pixelColor(frame.left() + 3, middle),
                                  Palette::paper.resolve(Appearance::light), 3));
        EXPECT_TRUE(testing::near(image.pixelColor(frame.left(), middle),
                                  Palette::rule.resolve(Appearance::light), 40));
    }
}

TEST(SettingsScreen, wakeIsInstalledOnlyAfterAClickAndOncePerClick)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());
    auto& toggle = screen.wakeToggle();
    ASSERT_TRUE(pumpUntil([&] { return toggle.wakeSwitch().isEnabled(); }));
    EXPECT_TRUE(world.helper->calls.empty());

    toggle.wakeSwitch().click();
    EXPECT_TRUE(toggle.busy());
    EXPECT_FALSE(toggle.wakeSwitch().isEnabled());
    toggle.set(false); // a second change while one runs asks nothing
    ASSERT_TRUE(pumpUntil([&] { return !toggle.busy(); }));

    ASSERT_EQ(world.helper->calls.size(), 1u);
    EXPECT_EQ(world.helper->calls[0], (std::vector<std::string>{"09:08"}));
    EXPECT_EQ(toggle.state().kind, WakeState::Kind::ours);
    EXPECT_TRUE(toggle.wakeSwitch().isChecked());
    EXPECT_NE(toggle.line().indexOf("09:08"), -1) << toggle.line().toStdString();
}

TEST(SettingsScreen, dismissedPasswordPromptChangesNothingAndSaysSo)
{
    SettingsWorld world;
    world.helper->status = WakeSchedule::dismissedStatus;
    SettingsScreen screen(world.model, world.page());
    auto& toggle = screen.wakeToggle();
    ASSERT_TRUE(pumpUntil([&] { return toggle.wakeSwitch().isEnabled(); }));

    toggle.wakeSwitch().click();
    ASSERT_TRUE(pumpUntil([&] { return !toggle.busy(); }));

    EXPECT_EQ(toggle.state().kind, WakeState::Kind::none);
    EXPECT_FALSE(toggle.wakeSwitch().isChecked());
    ASSERT_TRUE(toggle.outcome().has_value());
    EXPECT_EQ(toggle.outcome()->message, "Nothing changed: the password wasn't given.");
}

TEST(SettingsScreen, aWakeHelperNotInstalledIsNamedWithTheWayToInstallIt)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    world.helper->gone = std::string(WakeSchedule::helperPath);
    SettingsScreen screen(world.model, world.page());
    auto& toggle = screen.wakeToggle();
    ASSERT_TRUE(pumpUntil([&] { return toggle.wakeSwitch().isEnabled(); }));

    toggle.wakeSwitch().click();
    ASSERT_TRUE(pumpUntil([&] { return !toggle.busy(); }));

    EXPECT_TRUE(world.helper->calls.empty());
    EXPECT_FALSE(toggle.wakeSwitch().isChecked());
    ASSERT_TRUE(toggle.outcome().has_value());
    EXPECT_EQ(toggle.outcome()->message,
              "The wake needs /usr/libexec/ranquill/ranquill-wake, which this computer doesn’t "
              "have: run “make wake” in Ranquill’s source folder (it asks for an administrator’s "
              "password), then try again.");
}

TEST(SettingsScreen, anotherProgramsWakeIsLeftAlone)
{
    SettingsWorld world;
    std::ofstream(world.helper->timer) << "[Timer]\nOnCalendar=*-*-* 06:30:00\nWakeSystem=true\n";
    SettingsScreen screen(world.model, world.page());
    auto& toggle = screen.wakeToggle();

    ASSERT_TRUE(pumpUntil([&] { return toggle.state().kind == WakeState::Kind::other; }));

    EXPECT_FALSE(toggle.wakeSwitch().isEnabled());
    EXPECT_FALSE(toggle.wakeSwitch().isChecked());
    EXPECT_NE(toggle.line().indexOf("Ranquill leaves it as it is"), -1)
        << toggle.line().toStdString();
}

TEST(SettingsScreen, createdKeyPairFillsTheHiddenFieldUntilSaved)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().loaded(); }));
    auto* save = settingsChild<InkButton>(screen, "saveAppleAds");
    ASSERT_NE(save, nullptr);
    EXPECT_FALSE(save->isEnabled());

    settingsChild<OutlineButton>(screen, "createKeyPair")->click();

    ASSERT_TRUE(screen.keys().keyPair().has_value());
    auto* secure = screen.adsField(3);
    ASSERT_NE(secure, nullptr);
    EXPECT_EQ(secure->echoMode(), QLineEdit::Password);
    EXPECT_EQ(secure->text().toStdString(), screen.keys().keyPair()->privatePEM);
    auto* copy = settingsChild<OutlineButton>(screen, "copyPublicKey");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(settingsChild<OutlineButton>(screen, "createKeyPair"), nullptr);
    copy->click();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), screen.keys().keyPair()->publicPEM);
    EXPECT_TRUE(settingsShows(screen, "Public key copied."));

    screen.adsField(0)->setText("SEARCHADS.c");
    screen.adsField(1)->setText("SEARCHADS.t");
    screen.adsField(2)->setText(" ");
    save = settingsChild<InkButton>(screen, "saveAppleAds");
    EXPECT_TRUE(save->isEnabled()); // spaces count as typed; the model refuses them
    screen.adsField(2)->setText("key-1");
    save->click();
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().adsSaved(); }));

    EXPECT_EQ(screen.adsField(0), nullptr);
    EXPECT_FALSE(screen.keys().keyPair().has_value());
    EXPECT_TRUE(settingsShows(screen, "Apple Ads keys saved."));
    EXPECT_TRUE(world.secrets->items.count("appleads"));
}

// Apple Ads refused the saved keys at the agent's last try: the page says so where the keys are.
TEST(SettingsScreen, aRefusedAppleAdsKeyShowsBesideTheSavedKeys)
{
    SettingsWorld world;
    world.secrets->items["appleads"] = "{}";
    auto database = std::make_shared<TalliskDatabase>(TalliskDatabase::inMemory());
    const auto at = std::chrono::sys_days{std::chrono::year{2026} / 3 / 9} + std::chrono::hours(12);
    AppleAdsRefusal::note(*database, std::make_exception_ptr(AppleAdsAuth::Failure::noToken()), at);
    auto services = world.services();
    services.keys.database = database;
    SettingsScreen screen(world.model, world.page(std::move(services)));
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().loaded(); }));

    EXPECT_TRUE(settingsShows(screen, "Keys saved in the keyring."));
    EXPECT_TRUE(settingsShows(screen, "Apple Ads refused these keys on 9 Mar: check the three IDs "
                                      "and that the public key is in Apple Ads, then save the "
                                      "keys again."));
}

// A build that names the maker's services says whether this computer is connected to them and
// takes the token in a hidden field; a build that names none shows no such row.
TEST(SettingsScreen, theServiceTokenRowSaysWhetherTheServicesAreConnected)
{
    SettingsWorld world;
    {
        SettingsScreen plain(world.model, world.page());
        ASSERT_TRUE(pumpUntil([&] { return plain.keys().loaded(); }));
        EXPECT_EQ(settingsChild<InkButton>(plain, "connectServices"), nullptr);
    }
    auto services = world.services();
    services.keys.checkToken = [](const std::string&) {};
    SettingsScreen screen(world.model, world.page(std::move(services)));
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().loaded(); }));
    EXPECT_TRUE(settingsShows(screen, "Not connected to Ranquill’s services: backups, e-mail "
                                      "alerts and the AI agent need the service token Ranquill "
                                      "gave you."));
    auto* field = settingsChild<CharterField>(screen, "serviceToken");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->echoMode(), QLineEdit::Password);

    field->setText("token-7");
    settingsChild<InkButton>(screen, "connectServices")->click();
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().servicesConnected(); }));

    EXPECT_TRUE(settingsShows(screen, "Connected to Ranquill’s services: the token is kept in "
                                      "this computer’s keyring."));
    EXPECT_EQ(world.secrets->items.at("service.token"), "token-7");
}

TEST(SettingsScreen, firstKeyFormHasNoCancelAndGuideOpensOnItsConsole)
{
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().loaded(); }));

    EXPECT_TRUE(settingsShows(screen.connections(), "App Store Connect Key"));
    bool cancel = false;
    for (const auto* widget : screen.connections().findChildren<QWidget*>())
        if (const auto* button = dynamic_cast<const OutlineButton*>(widget))
            cancel = cancel || button->text() == "Cancel";
    EXPECT_FALSE(cancel);

    screen.showGuide(ConnectionGuide::Service::googlePlay);
    ASSERT_NE(screen.guide(), nullptr);
    ConnectionsGuideView* guide = nullptr;
    for (auto* widget : screen.guide()->findChildren<QWidget*>())
        if (auto* view = dynamic_cast<ConnectionsGuideView*>(widget)) guide = view;
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->stepCount(), 6);
    EXPECT_EQ(guide->buttonCount(), 3);
    guide->choose(ConnectionGuide::Service::appleAds);
    EXPECT_EQ(guide->stepCount(), 5);
    EXPECT_EQ(guide->buttonCount(), 1);
    guide->doneButton().click();
    ASSERT_TRUE(pumpUntil([&] { return screen.guide() == nullptr; }));
}

TEST(SettingsScreen, aGeneratedPairStaysForTheNextPageUntilDiscarded)
{
    SettingsWorld world;
    auto first = std::make_unique<SettingsScreen>(world.model, world.page());
    ASSERT_TRUE(pumpUntil([&] { return first->keys().loaded(); }));
    settingsChild<OutlineButton>(*first, "createKeyPair")->click();
    const auto pair = *first->keys().keyPair();
    first.reset();

    // The settings open again: the public key pasted in the console still has its private key.
    SettingsScreen second(world.model, world.page());
    ASSERT_TRUE(pumpUntil([&] { return second.keys().loaded(); }));
    ASSERT_NE(second.adsField(3), nullptr);
    EXPECT_EQ(second.adsField(3)->text().toStdString(), pair.privatePEM);
    auto* key = settingsChild<QWidget>(second, "publicKey");
    ASSERT_NE(key, nullptr);
    bool shown = false;
    for (const auto* child : key->findChildren<QWidget*>())
        if (const auto* text = dynamic_cast<const SelectableText*>(child))
            shown = shown || text->text().toStdString() == pair.publicPEM;
    EXPECT_TRUE(shown);
    EXPECT_NE(settingsChild<OutlineButton>(second, "copyPublicKey"), nullptr);

    settingsChild<OutlineButton>(second, "discardKeyPair")->click();

    EXPECT_FALSE(second.keys().keyPair().has_value());
    EXPECT_EQ(settingsChild<QWidget>(second, "publicKey"), nullptr);
    EXPECT_NE(settingsChild<OutlineButton>(second, "createKeyPair"), nullptr);
    EXPECT_TRUE(second.adsField(3)->text().isEmpty());
    EXPECT_FALSE(world.model.unsavedKeyPair()->has_value());
    EXPECT_TRUE(world.secrets->items.empty());
}

TEST(SettingsScreen, thePlayServiceAccountIsDeletedOnlyOnceTheQuestionIsAnswered)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    world.secrets->items["googleplay"] = "{}";
    SettingsScreen screen(world.model, world.page());
    ASSERT_TRUE(pumpUntil([&] { return screen.keys().loaded() && screen.keys().playSaved(); }));
    std::vector<QString> asked;
    bool answer = false;
    screen.connections().setConfirm(
        [&](const QString& question, const QString& message, const QString& action) {
            asked.push_back(question + " | " + message + " | " + action);
            return answer;
        });

    settingsChild<OutlineButton>(screen.connections(), "deletePlay")->click();
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0], QString::fromUtf8("Delete the Google Play service account? | It leaves "
                                          "this computer's keyring. To add it again you'll need "
                                          "its JSON key file. | Delete"));
    testing::settleWorkers();
    EXPECT_TRUE(screen.keys().playSaved());
    EXPECT_TRUE(world.secrets->items.count("googleplay"));

    answer = true;
    settingsChild<OutlineButton>(screen.connections(), "deletePlay")->click();
    ASSERT_TRUE(pumpUntil([&] { return !screen.keys().playSaved(); }));
    EXPECT_FALSE(world.secrets->items.count("googleplay"));
    EXPECT_EQ(settingsChild<OutlineButton>(screen.connections(), "deletePlay"), nullptr);
}

TEST(SettingsScreen, theDataSectionSaysWhatTheFolderKeepsOnlyWithARuntime)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    auto services = world.services();
    services.keptPaths = DataPaths{world.folder.path(), {}};
    SettingsScreen kept(world.model, world.page(std::move(services)));
    ASSERT_TRUE(pumpUntil([&] { return kept.storageLine() != nullptr; }));
    EXPECT_EQ(static_cast<GlyphText*>(kept.storageLine())->text().toStdString(),
              Strings::Health::keeping(DataKeeping{}));
    EXPECT_EQ(static_cast<GlyphText*>(kept.storageLine())->glyph(), Ph::archive);

    SettingsScreen without(world.model, world.page());
    testing::settleWorkers();
    EXPECT_EQ(without.storageLine(), nullptr);
}

TEST(SettingsScreen, applyingTheTimeMovesAWakeOfOursWithOnePromptAndOnlyWhenBehind)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    testing::ActionModelRig rig;
    rig.system->setAgent("/home/ana/.local/lib/ranquill/tallisk-agent");
    SettingsWorld world;
    world.wake->install(LaunchAgent::standard);
    world.helper->calls.clear();
    auto services = world.services();
    // The installed unit's time is the last one the model installed.
    services.agentTime = [system = rig.system]() -> std::optional<DailyTime> {
        const auto installs = system->installs();
        if (installs.empty()) return std::nullopt;
        return DailyTime{installs.back().hour, installs.back().minute};
    };
    SettingsScreen screen(*rig.model, world.page(std::move(services)));
    auto& toggle = screen.wakeToggle();
    ASSERT_TRUE(pumpUntil([&] { return toggle.state().kind == WakeState::Kind::ours; }));

    screen.hourStepper().setValue(7);
    screen.minuteStepper().setValue(5);
    screen.applyButton().click();
    EXPECT_FALSE(screen.applyButton().isEnabled());
    EXPECT_TRUE(settingsShows(screen, QString::fromUtf8("Applying…")));
    ASSERT_TRUE(pumpUntil([&] { return screen.wakeFollow() == 1; }));
    EXPECT_TRUE(settingsShows(screen, "Daily measurement at 07:05."));
    EXPECT_TRUE(screen.applyButton().isEnabled());

    // The wake of ours follows by itself, asking once.
    ASSERT_TRUE(pumpUntil([&] { return world.helper->calls.size() == 1 && !toggle.busy(); }));
    EXPECT_EQ(world.helper->calls[0], (std::vector<std::string>{"07:06"}));
    EXPECT_NE(toggle.line().indexOf("07:06"), -1) << toggle.line().toStdString();

    // The same time again: the wake already matches, nothing is asked.
    screen.applyButton().click();
    ASSERT_TRUE(pumpUntil([&] { return screen.wakeFollow() == 2; }));
    testing::settleWorkers();
    pumpUntil([&] { return !toggle.busy(); });
    EXPECT_EQ(world.helper->calls.size(), 1u);
}

TEST(SettingsScreen, aFailedApplySaysWhyAndLeavesTheWakeAlone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    SettingsWorld world;
    SettingsScreen screen(world.model, world.page());

    screen.applyButton().click();
    ASSERT_TRUE(pumpUntil([&] { return settingsShows(screen, "Database unavailable."); }));

    EXPECT_EQ(screen.wakeFollow(), 0);
    testing::settleWorkers();
    EXPECT_TRUE(world.helper->calls.empty());
}

} // namespace
} // namespace tallisk
