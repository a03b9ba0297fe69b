/*
 * Exercises the alert settings from the stored choices up to the widgets: the webhook row, the
 * e-mail code boxes, the notification warnings, the topic rows and the rendered picture. A shared
 * world supplies marks and a keyring held in memory and a loopback server, so a test can write
 * state beforehand and inspect what was stored or sent. State has to be written before the model
 * or row is built, because they read it then. Saving, sending and writing finish later, so tests
 * pump events until the busy flag drops before they look at the result.
 */
#include "SettingsScreen/AlertsSection.h"

#include "AlertDelivery/WebhookSettings.h"
#include "Controls/InkButton.h"
#include "Platform/HealthMarks.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "SettingsScreen/AlertChannelRows.h"
#include "SettingsScreen/AlertControls.h"
#include "SettingsScreen/AlertsOutsideSection.h"
#include "Strings/Language.h"
#include "Theme/QtText.h"
#include "Theme/WrappedText.h"
#include "Working/OutcomeLine.h"
#include "Theme/ToneLabel.h"

#include "Model/Support/EventPump.h"
#include "UI/Support/Render.h"
#include "Support/LoopbackServer.h"
#include "Support/LoopbackTransport.h"
#include "Support/MemorySecretStore.h"
#include "Support/TemporaryFolder.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <memory>
#include <variant>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::pumpUntil;

// Every text the widget shows, labels and wrapped texts alike.
std::vector<QString> alertTexts(const QWidget& root)
{
    // Labels come first and wrapped texts after them, so the order is not the order on screen.
    // Hidden children are listed too: a text found here is in the widget tree, not necessarily
    // visible.
    std::vector<QString> texts;
    for (const auto* label : root.findChildren<QLabel*>())
        texts.push_back(label->text());
    // WrappedText has no meta-object of its own: findChildren would take any widget for one.
    for (const auto* widget : root.findChildren<QWidget*>())
        if (const auto* text = dynamic_cast<const WrappedText*>(widget))
            texts.push_back(text->text());
    return texts;
}

// Matches a whole text exactly; a sentence inside a longer text does not count.
bool alertShows(const QWidget& root, const QString& text)
{
    for (const auto& shown : alertTexts(root))
        if (shown == text) return true;
    return false;
}

// The alert settings over marks and a keyring in memory, with the webhook tests sent to a
// server of our own on 127.0.0.1.
struct AlertSectionWorld {
    std::shared_ptr<MemoryHealthMarks> marks = std::make_shared<MemoryHealthMarks>();
    testing::MemorySecretStore store;
    testing::LoopbackServer server;
    // Built from the server, so the server must be declared above it: members are initialised in
    // the order they are declared.
    std::shared_ptr<testing::LoopbackTransport> transport =
        std::make_shared<testing::LoopbackTransport>(server);

    // Reads the choices from the marks at the moment of the call. Whatever a test wants the model
    // to start from must be saved before it.
    std::unique_ptr<AlertSettingsModel> model(std::vector<std::string> apps = {"Lumen"})
    {
        return std::make_unique<AlertSettingsModel>(
            AlertSettingsModel::Storage{marks, nullptr}, AlertSettingsModel::read(*marks),
            std::move(apps), "us", [] { return std::chrono::system_clock::now(); },
            Calendar::utc());
    }

    // Each call opens a new channel, but over the same keyring, marks and server, so what one
    // channel stores is there for the next.
    WebhookChannel channel()
    {
        return WebhookChannel::open(std::make_shared<WebhookSettings>(store, *marks), transport);
    }

    // The webhook row's model over the channel, as the settings page holds it.
    WebhookModel& webhook()
    {
        // Each call adds a model and returns a reference to it. The models sit behind pointers, so
        // that reference stays good when the vector grows.
        webhooks.push_back(std::make_unique<WebhookModel>(channel(), std::nullopt));
        return *webhooks.back();
    }
    // Declared last so that it is destroyed first, while the keyring, marks and server its models
    // work with still exist.
    std::vector<std::unique_ptr<WebhookModel>> webhooks;
};

TEST(AlertsOutsideSection, aPastedAddressIsKeptTrimmedInTheKeyringOnly)
{
    AlertSectionWorld world;
    AlertsOutsideSection row(world.webhook());
    row.add();
    // The blanks and the line break around the address stand for a careless paste; the stored
    // value below must be without them.
    const QString pasted = QString("  https://127.0.0.1:%1/hook \n").arg(world.server.port());
    row.setPasted(pasted);
    row.save();
    // Saving ends later, through the event loop. If it never ended there would be no outcome to
    // read, so the test stops here.
    ASSERT_TRUE(pumpUntil([&] { return !row.saving(); }));

    ASSERT_TRUE(row.outcome());
    EXPECT_EQ(*row.outcome(),
              (ActionOutcome{"Saved: every alert goes there too from now on.", true}));
    // What the row may show is the format and the host alone, without the port or the path.
    EXPECT_EQ(row.shown(), (WebhookShown{"json", "127.0.0.1"}));
    EXPECT_EQ(world.store.items.at("alerts.webhook"), pasted.trimmed().toStdString());
    EXPECT_EQ(row.field(), nullptr); // the field closed
    EXPECT_TRUE(alertShows(row, "127.0.0.1"));
    EXPECT_TRUE(alertShows(row, "Nothing sent yet: the next alert goes there too."));
    // The path is the part that must stay in the keyring, so neither mark may contain it. A mark
    // that was never written reads as empty and passes.
    for (const auto& key : {"webhook.shown", "webhook.status"})
        EXPECT_EQ(world.marks->string(key).value_or("").find("/hook"), std::string::npos) << key;
}

TEST(AlertsOutsideSection, aTestPostsTheNoteAsJSONAndTellsA404)
{
    AlertSectionWorld world;
    // Two answers for the same path, used in order: the first test gets the 200 and the second the
    // 404.
    world.server.on("POST", "*", "/hook",
                    {testing::LoopbackServer::Answer::text("{}", 200),
                     testing::LoopbackServer::Answer::text("gone", 404)});
    // The address is saved before the row is built, as if from an earlier visit. std::get throws
    // if the address was refused, so a bad one cannot slip by.
    WebhookSettings(world.store, *world.marks)
        .save(std::get<WebhookAddress>(WebhookAddress::parse(
            "https://127.0.0.1:" + std::to_string(world.server.port()) + "/hook")));
    AlertsOutsideSection row(world.webhook());

    row.test();
    ASSERT_TRUE(pumpUntil([&] { return !row.testing(); }));
    EXPECT_EQ(*row.outcome(), (ActionOutcome{"Sent: have a look in Web address.", true}));
    const auto requests = world.server.requests();
    // One press sends exactly one request. The assertion also guards the indexing below.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    const auto body = nlohmann::json::parse(requests[0].body);
    EXPECT_EQ(body.at("title"), "Ranquill");
    EXPECT_EQ(body.at("body"), "This is a test: Ranquill’s alerts will arrive here too.");

    row.test();
    ASSERT_TRUE(pumpUntil([&] { return !row.testing(); }));
    // A 404 is told as an address the service no longer knows, and the outcome is marked as
    // failed.
    EXPECT_EQ(
        *row.outcome(),
        (ActionOutcome{"Not sent: the service doesn’t know this address any more (404).", false}));
    EXPECT_TRUE(row.findChild<QWidget*>("webhookStatus") != nullptr);
}

TEST(AlertsOutsideSection, aPlainHTTPAddressIsRefusedAndNothingStored)
{
    AlertSectionWorld world;
    AlertsOutsideSection row(world.webhook());
    row.add();
    row.setPasted("http://example.com/h");
    row.save();

    // The refusal is there as soon as save() returns, so no events are pumped before reading it.
    EXPECT_EQ(*row.outcome(),
              (ActionOutcome{"The address must start with https://: an alert says what you "
                             "measure.",
                             false}));
    EXPECT_FALSE(row.saving());
    // The field stays open with the refused text in it, so the address can be corrected instead of
    // pasted again.
    ASSERT_NE(row.field(), nullptr);
    EXPECT_EQ(row.field()->text(), "http://example.com/h");
    // Checks both places a save writes to: the keyring and the marks.
    EXPECT_TRUE(world.store.items.empty());
    EXPECT_FALSE(world.marks->string("webhook.shown"));
}

TEST(AlertsOutsideSection, blanksAloneSaveNothing)
{
    AlertSectionWorld world;
    AlertsOutsideSection row(world.webhook());
    row.add();
    row.setPasted(" \n ");
    row.save();
    // Blanks trim to nothing, which counts as no entry at all: no save starts and no error is
    // shown.
    EXPECT_FALSE(row.outcome());
    EXPECT_FALSE(row.saving());
}

// The last delivery's day is told from the clock the row is given, not the machine's: a day
// before a moment in 2026 reads "yesterday" only against that moment.
TEST(AlertsOutsideSection, tellsTheLastDeliveryFromTheClockItIsGiven)
{
    AlertSectionWorld world;
    const std::chrono::system_clock::time_point now{std::chrono::seconds(1772463600)};
    // The address shown and the delivery status are separate marks, and both are written before
    // the row reads them.
    world.marks->set(WebhookSettings::encode(WebhookShown{"slack", "hooks.slack.com"}),
                     WebhookSettings::shownKey);
    WebhookStatus delivered;
    // Exactly 24 hours before the given moment, which falls on the calendar day before it.
    delivered.sentAt = now - 24h;
    world.marks->set(WebhookSettings::encode(delivered), WebhookSettings::statusKey);
    const AlertsOutsideSection row(world.webhook(), nullptr, [now] { return now; });
    const auto texts = alertTexts(row);
    // Only the start is compared, which leaves the time of day after it free.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const QString& text) {
        return text.startsWith("Last alert sent yesterday at ");
    }));
}

TEST(EmailRow, theCodeBoxesTakeATypedCodeAsItsDigits)
{
    AlertSectionWorld world;
    // A pending code is what makes the row show its boxes. It has to be in the marks before the
    // model reads them, and it expires ten minutes from now, so it is still valid during the test.
    AlertEmailSettings(*world.marks).changeState([](AlertEmailState& state) {
        state.pending =
            AlertEmailState::Pending{"me@example.com", std::chrono::system_clock::now() + 10min, 5};
    });
    auto model = world.model();
    EmailRow row(*model, false);
    ASSERT_NE(row.codeBoxes(), nullptr);
    ASSERT_NE(row.codeBoxes()->field(), nullptr);
    EXPECT_TRUE(row.codeBoxes()->editable());

    // Eight characters with a space and a dash, of which six are digits. The model, the boxes and
    // the field itself must all end up with 123456.
    row.codeBoxes()->field()->insert("12 34-56");

    EXPECT_EQ(model->typedCode(), "123456");
    EXPECT_EQ(row.codeBoxes()->code(), "123456");
    EXPECT_EQ(row.codeBoxes()->field()->text(), "123456");
}

// The live field under the boxes takes the keys and draws nothing: whatever it holds, the boxes
// look the same, with no ghost of its figures behind the first one.
TEST(CodeBoxes, theFieldUnderTheBoxesLeavesNoGhostOfItsFigures)
{
    QWidget holder;
    auto* boxes = new CodeBoxes(
        "12", true, false, [](const QString&) {}, [] {}, &holder);
    // Leaves 10 points around the boxes, so anything drawn past their edge would show in the
    // picture as well.
    boxes->move(10, 10);
    holder.resize(boxes->width() + 20, boxes->height() + 20);
    ASSERT_NE(boxes->field(), nullptr);
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        const QImage plain = testing::render(holder, holder.size(), appearance);
        boxes->field()->setText("987654");
        // Selects the figures too, since a selection highlight would also betray the field.
        boxes->field()->selectAll();
        const QImage typed = testing::render(holder, holder.size(), appearance);
        EXPECT_EQ(plain, typed);
        // Restores the starting text, so the second appearance begins from the same state as the
        // first.
        boxes->field()->setText("12");
    }
}

TEST(CodeBoxes, theCurrentBoxFollowsTheCodeAndStopsAtTheLast)
{
    CodeBoxes picture(
        "", true, true, [](const QString&) {}, [] {});
    // With the third argument true the boxes are only a picture, so no live field is made.
    EXPECT_EQ(picture.field(), nullptr);
    EXPECT_EQ(picture.current(), 0);
    picture.setCode("123456");
    // The current box is the number of digits typed, held at the last box: no digits give 0, and
    // six give 5, not 6.
    EXPECT_EQ(picture.current(), 5);
    CodeBoxes shown(
        "12", false, true, [](const QString&) {}, [] {});
    // Boxes that cannot be edited have no current one, although two digits are filled in.
    EXPECT_EQ(shown.current(), std::nullopt);
    EXPECT_EQ(picture.sizeHint(), QSize(210, 36));
    // The three points agree with 5 × sin(3πt): a crest of 5 at 1/6, a trough of -5 at 1/2 and
    // back to 0 at 1, so the boxes end where they started.
    EXPECT_NEAR(CodeBoxes::displacement(1), 0, 1e-9);
    EXPECT_NEAR(CodeBoxes::displacement(1.0 / 6), 5, 1e-9);
    EXPECT_NEAR(CodeBoxes::displacement(0.5), -5, 1e-9);
}

// A permission and what it must bring up. Denied and not asked both warn and offer the system
// settings, but only not asked offers to allow. An unknown permission warns of nothing, and
// neither does a denied one while notifications are off.
struct AlertPermissionCase {
    const char* name;
    bool notificationsOn;
    std::optional<NotificationPermission> permission;
    bool warning;
    bool allow;
    bool open;
};

class AlertsSectionPermission : public ::testing::TestWithParam<AlertPermissionCase> {};

TEST_P(AlertsSectionPermission, theWarningAndButtonsFollowThePermission)
{
    AlertSectionWorld world;
    AlertChoices choices;
    choices.notifications = GetParam().notificationsOn;
    choices.save(*world.marks);
    auto model = world.model();
    AlertsSection section(*model, GetParam().permission, {}, world.webhook(), false);
    const auto* detail = section.notificationsDetail();
    // The widgets are looked up by object name, and a missing one must be absent from the tree,
    // not merely hidden.
    EXPECT_EQ(detail->findChild<QWidget*>("notificationsWarning") != nullptr, GetParam().warning);
    EXPECT_EQ(detail->findChild<QWidget*>("allowNotifications") != nullptr, GetParam().allow);
    EXPECT_EQ(detail->findChild<QWidget*>("openNotificationSettings") != nullptr, GetParam().open);
}

// Each case's name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, AlertsSectionPermission,
    ::testing::Values(AlertPermissionCase{"offEvenWhenDenied", false,
                                          NotificationPermission::denied, false, false, false},
                      AlertPermissionCase{"onAndAllowed", true, NotificationPermission::allowed,
                                          false, false, false},
                      AlertPermissionCase{"onAndUnknown", true, std::nullopt, false, false, false},
                      AlertPermissionCase{"onAndDenied", true, NotificationPermission::denied, true,
                                          false, true},
                      AlertPermissionCase{"onAndNotAsked", true, NotificationPermission::notAsked,
                                          true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertsSection, aTopicRowFlipsOnlyItsTopicAndTheLeadCountsTheApps)
{
    AlertSectionWorld world;
    auto model = world.model({"Lumen", "Drift", "Kiln"});
    AlertsSection section(*model, NotificationPermission::allowed, {}, world.webhook(), false);
    EXPECT_TRUE(alertShows(section, "Ranquill tells you when something needs you. Choose where it "
                                    "reaches you and what it sends. Every alert names its app, for "
                                    "each of your 3 apps."));
    // The note on the language of the e-mails is left out here and expected in the French test
    // below.
    EXPECT_FALSE(alertShows(section, "The e-mails are written in English."));

    section.topicRow(AlertTopic::nameIntruders).click();

    EXPECT_FALSE(model->choices().sends(AlertTopic::nameIntruders));
    for (const auto topic : kAllAlertTopics)
        if (topic != AlertTopic::nameIntruders) {
            // The model changes at once, while writing to the marks finishes later; hence the wait
            // before the stored text is read.
            EXPECT_TRUE(model->choices().sends(topic));
            EXPECT_TRUE(section.topicRow(topic).isChecked());
        }
    ASSERT_TRUE(pumpUntil([&] { return !model->writing(); }));
    // Only the topics turned off are stored, so a topic not listed counts as on.
    EXPECT_EQ(world.marks->string(AlertChoices::key),
              R"({"notifications":true,"off":["nameIntruders"]})");
}

TEST(AlertsSection, aPictureIsTwiceItsSizeInTheInterfacesLanguage)
{
    // Holds for the whole test, so the picture and the section are both built in French.
    Strings::ScopedLanguage french(UILanguage::fr);
    AlertSectionWorld world;
    testing::TemporaryFolder folder;
    auto model = world.model();
    const auto file = folder.path() / "alerts.png";

    renderAlerts(*model, NotificationPermission::notAsked, world.channel(), true, 600, 800, file);

    QImage picture(QString::fromStdString(file.string()));
    // The picture has two pixels to the point: 600 by 800 becomes 1200 by 1600.
    EXPECT_EQ(picture.size(), QSize(1200, 1600));
    // The texts cannot be read back from the picture's pixels, so a section is built for the
    // checks on wording.
    AlertsSection section(*model, std::nullopt, {}, world.webhook(), true);
    for (const char* cadence : {"Tout de suite", "Une fois par jour", "Une fois par semaine"})
        EXPECT_TRUE(alertShows(section, cadence)) << cadence;
    EXPECT_TRUE(alertShows(section, "Les e-mails sont écrits en anglais."));
    // The folder does not exist, so the file cannot be written. That must surface as an exception,
    // not pass in silence.
    EXPECT_THROW(renderAlerts(*model, std::nullopt, world.channel(), false, 600, 800,
                              folder.path() / "missing" / "alerts.png"),
                 std::exception);
}

} // namespace
} // namespace tallisk
