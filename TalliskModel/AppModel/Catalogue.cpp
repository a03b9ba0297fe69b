#include "AppModel/AppModel.h"

#include "Pages/Catalogue/CatalogueActions.h"

#include "Records/StorefrontTable.h"
#include "Text/ASCIIText.h"

#include <QLocale>

namespace tallisk {

// The window model as the developer catalogue's actions reach it.
class AppModelCatalogueOwner final : public CatalogueOwner {
public:
    explicit AppModelCatalogueOwner(AppModel& model) : m_model(model) {}

    std::shared_ptr<PageContext> context() const override { return m_model.sharedRuntime(); }
    std::vector<TrackedApp> allApps() const override { return m_model.allApps(); }
    std::string storeCountry() const override { return m_model.storeCountry(); }
    void fetchIcons(std::vector<IconWanted> wanted) override
    {
        m_model.fetchIcons(std::move(wanted));
    }
    QCoro::Task<> refresh() override { return m_model.refresh(); }
    void fillFaces() override { m_model.fillFaces(); }

private:
    AppModel& m_model;
};

void AppModel::makeCatalogueActions()
{
    m_catalogueOwner = std::make_unique<AppModelCatalogueOwner>(*this);
    m_catalogue = std::make_unique<CatalogueActions>(*m_catalogueOwner);
}

QCoro::Task<AppModel::CatalogueRead>
AppModel::readCatalogue(std::optional<std::vector<TrackedApp>> yourApps)
{
    return m_catalogue->read(std::move(yourApps));
}

QCoro::Task<AppModel::Outcome> AppModel::addCatalogue(std::vector<CatalogueApp> apps)
{
    return m_catalogue->add(std::move(apps));
}

std::string AppModel::storeCountry(const std::optional<std::string>& region)
{
    const auto code = lowercasedASCII(region.value_or(""));
    return StorefrontTable::id(code) ? code : std::string("us");
}

std::string AppModel::storeCountry() const
{
    const auto territory = QLocale().territory();
    if (territory == QLocale::AnyTerritory) return storeCountry(std::nullopt);
    return storeCountry(QLocale::territoryToCode(territory).toStdString());
}

std::set<std::string> AppModel::yourAppKeys() const
{
    std::set<std::string> keys;
    for (const auto& app : allApps()) {
        if (app.isMine) keys.insert(std::string(rawValue(app.store)) + ":" + app.storeID);
    }
    return keys;
}

} // namespace tallisk
