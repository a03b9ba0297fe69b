/*
 * Reads and adds catalogue apps through the page work, and derives the storefront code to ask for
 * and the keys of the user's own apps.
 */
#include "AppModel/AppModel.h"

#include "AppModel/PageWork.h"

#include "Records/StorefrontTable.h"
#include "Text/ASCIIText.h"

#include <QLocale>

namespace tallisk {

QCoro::Task<AppModel::CatalogueRead>
AppModel::readCatalogue(std::optional<std::vector<TrackedApp>> yourApps)
{
    return m_work->catalogue.read(std::move(yourApps));
}

QCoro::Task<AppModel::Outcome> AppModel::addCatalogue(std::vector<CatalogueApp> apps)
{
    return m_work->catalogue.add(std::move(apps));
}

std::string AppModel::storeCountry(const std::optional<std::string>& region)
{
    // Matched in lower case: "FR" becomes "fr" when the storefront table has an id for it, and a
    // region without one falls back to "us".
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
        // The store in front keeps equal ids from two stores apart.
        if (app.isMine) keys.insert(std::string(rawValue(app.store)) + ":" + app.storeID);
    }
    return keys;
}

} // namespace tallisk
