#include "AppModel/AppModel.h"

#include "AppModel/CoreRuntime.h"
#include "DeveloperCatalogue/DeveloperCatalogue.h"
#include "Records/StorefrontTable.h"
#include "Strings/Catalogue.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "Text/ASCIIText.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <exception>
#include <variant>

namespace tallisk {

namespace {

AppModel::Outcome catalogueFailed(std::string message)
{
    return {std::move(message), false};
}

} // namespace

// The worker side of adding the catalogue. A plain function, not a coroutine: the closure stays
// out of the action's coroutine frame.
namespace CatalogueWork {

// How many apps were stored, or the sentence of why none was.
using AddedCount = std::variant<std::int64_t, std::string>;
using SharedRuntime = std::shared_ptr<ModelRuntime>;

QCoro::Task<std::optional<AddedCount>> add(const QObject* owner, SharedRuntime runtime,
                                                    std::vector<CatalogueApp> apps,
                                                    std::string country)
{
    return onWorker(owner, [runtime, apps, country]() -> AddedCount {
        try {
            auto& core = runtime->core();
            return static_cast<std::int64_t>(
                DeveloperCatalogue::add(apps, core.db(), country, core.sleeper().now()).size());
        } catch (...) {
            return Strings::Errors::plain(std::current_exception());
        }
    });
}

} // namespace CatalogueWork

std::string AppModel::storeCountry(const std::optional<std::string>& region)
{
    const auto code = lowercasedASCII(region.value_or(""));
    return StorefrontTable::id(code) ? code : std::string("us");
}

std::string AppModel::storeCountry() const
{
    const auto territory = QLocale::system().territory();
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

QCoro::Task<AppModel::Outcome> AppModel::addCatalogue(std::vector<CatalogueApp> apps)
{
    if (!m_runtime) co_return catalogueFailed(std::string(Strings::Notice::noDatabase()));
    if (apps.empty()) co_return catalogueFailed(std::string(Strings::Catalogue::noneChosen()));
    const auto country = storeCountry();
    auto added = co_await CatalogueWork::add(this, m_runtime, apps, country);
    if (!added) co_return Outcome{};
    if (const auto* sentence = std::get_if<std::string>(&*added))
        co_return catalogueFailed(Strings::Notice::addFailed(*sentence));
    const QPointer<AppModel> guard(this);
    co_await refreshApps();
    if (!guard) co_return Outcome{};
    // TODO: fetch the icons still missing once the window's icon filling lands.
    co_return Outcome{Strings::Catalogue::added(std::get<std::int64_t>(*added)), true};
}

} // namespace tallisk
