/*
 * Builds a gallery page that shows the alerts section twice, side by side, in two different
 * states. Each state is first written into marks held in memory, through the settings types and
 * their encoded keys; galleryColumn then reads those marks into the models and sets a section on
 * them. A case must therefore be filled completely before its column is built. Times are counted
 * from one fixed moment, so the page does not change with the day it is opened.
 */
#include "SettingsScreen/AlertsGallery.h"

#include "AlertDelivery/WebhookSettings.h"
#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "Platform/HealthMarks.h"
#include "Platform/SecretStore.h"
#include "Pages/Settings/AlertSettingsModel.h"
#include "SettingsScreen/AlertsSection.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>
#include <QScrollArea>

#include <chrono>
#include <memory>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

// The gallery keeps no secret: the webhook row shows only what the marks say.
class NoSecrets final : public SecretStore {
public:
    std::vector<std::string> accounts() const override { return {}; }
    bool contains(std::string_view) const override { return false; }
    std::optional<std::string> get(std::string_view) const override { return std::nullopt; }
    void set(std::string_view, std::string_view) override {}
    void remove(std::string_view) override {}
    std::optional<bool> locked() const override { return std::nullopt; }
};

// Each case starts with marks and a store of its own, while a copy shares them with the case it
// was copied from.
struct GalleryCase {
    std::shared_ptr<MemoryHealthMarks> marks = std::make_shared<MemoryHealthMarks>();
    std::shared_ptr<NoSecrets> secrets = std::make_shared<NoSecrets>();
};

// The webhook settings with the marks and the store they stand on.
struct GalleryWebhook {
    // Must stay declared before settings, whose initialiser dereferences both pointers: members
    // are built in the order of their declaration.
    GalleryCase parts;
    WebhookSettings settings{*parts.secrets, *parts.marks};
};

QWidget* galleryColumn(QWidget* parent, const GalleryCase& shown,
                       std::optional<NotificationPermission> permission, std::string typedCode)
{
    const auto now = GalleryKit::kNow;
    auto* model = new AlertSettingsModel(
        AlertSettingsModel::Storage{shown.marks, nullptr}, AlertSettingsModel::read(*shown.marks),
        {"Lumen", "Drift"}, "us", [now] { return now; }, Calendar::current(), parent);
    // The typed code is not part of the marks, so it is handed to the model directly, before the
    // section is built on it.
    model->enterCode(typedCode);
    auto held = std::make_shared<GalleryWebhook>(GalleryWebhook{shown});
    // This shared pointer points at the settings but owns the whole holder, so the marks and the
    // store live as long as the channel keeps the settings.
    auto channel =
        WebhookChannel::open(std::shared_ptr<WebhookSettings>(held, &held->settings), nullptr);
    auto* webhook = new WebhookModel(std::move(channel), std::nullopt, parent);
    auto* section = new AlertsSection(*model, permission, {}, *webhook, true, parent);
    Motion::setRevealsAtOnce(*section, true);
    return section;
}

} // namespace

QWidget* alertsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* cards = new QWidget;
    auto* row = new QHBoxLayout(cards);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(24);

    const auto now = GalleryKit::kNow;
    GalleryCase confirmed;
    AlertEmailSettings(*confirmed.marks).changeState([now](AlertEmailState& state) {
        state.address = "maria.lindqvist@example.com";
        state.verifiedAt = now - 72h;
    });
    AlertEmailSettings(*confirmed.marks).changeStatus([now](AlertEmailStatus& status) {
        status.sentAt = now - 3h;
    });
    // The webhook's service and host lie under one key and its last delivery under another, and
    // the column needs both to show a saved webhook that has delivered.
    confirmed.marks->set(WebhookSettings::encode(WebhookShown{"slack", "hooks.slack.com"}),
                         WebhookSettings::shownKey);
    WebhookStatus delivered;
    delivered.sentAt = now - 26h;
    confirmed.marks->set(WebhookSettings::encode(delivered), WebhookSettings::statusKey);
    // Both columns get the same stretch, and the top alignment keeps the shorter one from being
    // pulled to the height of the other.
    row->addWidget(galleryColumn(cards, confirmed, NotificationPermission::notAsked, ""), 1,
                   Qt::AlignTop);

    GalleryCase typing;
    AlertEmailSettings(*typing.marks).changeState([now](AlertEmailState& state) {
        state.pending = AlertEmailState::Pending{"maria@example.com", now + 12min, 5};
    });
    AlertChoices off;
    off.notifications = false;
    off.set(AlertTopic::competitorChanges, false);
    off.save(*typing.marks);
    row->addWidget(galleryColumn(cards, typing, NotificationPermission::denied, "482"), 1,
                   Qt::AlignTop);

    // The two sections framed in a card, as the settings page holds them.
    auto* card = new Panel(20);
    card->setContent(cards);
    scroll->setWidget(card);
    return page;
}

} // namespace tallisk
