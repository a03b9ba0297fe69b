/*
 * Builds the settings page and the connection guide as gallery pictures, on fixed sample data
 * instead of the user's own. Both settings pictures come from one helper, which makes a model, an
 * in-memory keyring and the services, and then puts sample entries into the key form. The second
 * picture differs only in being scrolled after layout. Each page function returns a page that
 * holds a single card.
 */
#include "SettingsScreen/SettingsGallery.h"

#include "AppModel/AppModel.h"
#include "GalleryKit.h"
#include "Platform/SecretStore.h"
#include "ConnectionsGuide/ConnectionsGuideView.h"
#include "SettingsScreen/SettingsScreen.h"
#include "SettingsScreen/StoreConnectionsSection.h"
#include "Theme/Panel.h"

#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <map>
#include <memory>

namespace tallisk {

namespace {

// The gallery's keyring: names only, so the page shows what is kept without holding a secret.
class GalleryKeyring final : public SecretStore {
public:
    // The transparent comparator std::less<> lets find and count take a string_view without
    // building a string for each lookup.
    std::map<std::string, std::string, std::less<>> items;

    std::vector<std::string> accounts() const override
    {
        std::vector<std::string> names;
        // The map is ordered by key, so the names come out sorted, whatever order they were kept
        // in.
        for (const auto& [name, secret] : items)
            names.push_back(name);
        return names;
    }
    bool contains(std::string_view account) const override { return items.count(account) > 0; }
    std::optional<std::string> get(std::string_view account) const override
    {
        const auto found = items.find(account);
        if (found == items.end()) return std::nullopt;
        return found->second;
    }
    void set(std::string_view secret, std::string_view account) override
    {
        // Overwrites the secret when the account is already there, so an account never appears
        // twice.
        items[std::string(account)] = std::string(secret);
    }
    void remove(std::string_view account) override
    {
        const auto found = items.find(account);
        // An account that is not kept is passed over without an error.
        if (found != items.end()) items.erase(found);
    }
    std::optional<bool> locked() const override { return false; }
};

} // namespace

namespace {

SettingsScreen* gallerySettings(QWidget* page)
{
    // Created without a parent, so the page does not own it until setParent at the end of this
    // function.
    auto* model = new AppModel(AppModel::Services{});
    auto keyring = std::make_shared<GalleryKeyring>();

    SettingsServices services;
    services.keys.secrets = keyring;
    // Answers with an empty list at once, so no request is made for a picture.
    services.keys.appsSeen = [](const ASCCredentials&) { return std::vector<SeenApp>{}; };
    services.programFolder = "/home/maria/.local/lib/ranquill";
    services.dataFolder = "/home/maria/.local/share/Ranquill";
    // A folder that is not there keeps nothing: the storage line says so.
    services.keptPaths = DataPaths{*services.dataFolder, {}};
    services.alerts = false;
    services.read = false;
    auto* screen =
        new SettingsScreen(*model, std::make_shared<SettingsPage>(std::move(services)), page);
    screen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Drawn on the gallery's card rather than on paper of its own.
    screen->widget()->setAutoFillBackground(false);
    screen->keys().show({{"appstoreconnect:2X9R4HXF34", std::string("2X9R4HXF34")}}, true, false,
                        "gs://pubsite_prod_4821");
    screen->keys().createKeyPair();
    // The model belongs to the page after the screen that reads it, so it goes last.
    model->setParent(page);
    return screen;
}

} // namespace

QWidget* settingsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    auto* card = new Panel(0, page);
    // The card passed in becomes the parent of both the screen and its model, so both are freed
    // along with it.
    card->setContent(gallerySettings(card));
    page->column()->addWidget(card);
    return page;
}

QWidget* settingsKeysGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    auto* card = new Panel(0, page);
    auto* screen = gallerySettings(card);
    card->setContent(screen);
    page->column()->addWidget(card);
    // Scrolled to the store connections once laid out.
    QTimer::singleShot(300, screen, [screen] {
        // The top of the section is brought to 24 pixels below the edge: at y 700 the bar is set
        // to 676. QScrollBar keeps the value within its range, so a short page scrolls only as far
        // as it can. The timer is tied to the screen and does not fire once that is destroyed.
        screen->verticalScrollBar()->setValue(screen->connections().parentWidget()->y() - 24);
    });
    return page;
}

QWidget* connectionGuideGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    auto* card = new Panel(0, page);
    // The callback does nothing, since there is no sheet to act on in the gallery.
    auto* guide = new ConnectionsGuideView(
        ConnectionGuide::Service::googlePlay, [] {}, true, 600, card);
    card->setContent(guide);
    // Aligned left so the card keeps the guide's width instead of filling the page.
    page->column()->addWidget(card, 0, Qt::AlignLeft);
    return page;
}

} // namespace tallisk
