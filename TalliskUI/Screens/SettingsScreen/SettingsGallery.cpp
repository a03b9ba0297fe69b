#include "SettingsScreen/SettingsGallery.h"

#include "AppModel/AppModel.h"
#include "GalleryKit.h"
#include "Platform/SecretStore.h"
#include "SettingsScreen/SettingsScreen.h"

#include <QVBoxLayout>

#include <map>
#include <memory>

namespace tallisk {

namespace {

// The gallery's keyring: names only, so the page shows what is kept without holding a secret.
class GalleryKeyring final : public SecretStore {
public:
    std::map<std::string, std::string, std::less<>> items;

    std::vector<std::string> accounts() const override
    {
        std::vector<std::string> names;
        for (const auto& [name, secret] : items) names.push_back(name);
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
        items[std::string(account)] = std::string(secret);
    }
    void remove(std::string_view account) override
    {
        const auto found = items.find(account);
        if (found != items.end()) items.erase(found);
    }
    std::optional<bool> locked() const override { return false; }
};

} // namespace

QWidget* settingsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(0, 0, 0, 0), 0);
    auto* model = new AppModel(AppModel::Services{});
    auto keyring = std::make_shared<GalleryKeyring>();
    keyring->items["appstoreconnect:2X9R4HXF34"] = "{}";
    keyring->items["googleplay"] = "{}";

    SettingsServices services;
    services.keys.secrets = keyring;
    services.keys.appsSeen = [](const ASCCredentials&) { return std::vector<SeenApp>{}; };
    services.programFolder = "/home/maria/.local/lib/ranquill";
    services.dataFolder = "/home/maria/.local/share/Ranquill";
    services.alerts = false;
    auto* screen = new SettingsScreen(*model, std::move(services), page);
    screen->keys().createKeyPair();
    page->column()->addWidget(screen);
    // The model belongs to the page after the screen that reads it, so it goes last.
    model->setParent(page);
    return page;
}

} // namespace tallisk
