#include "AppModel/AppModel.h"

#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "Records/IconWanted.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "FirstRun/LaunchPlan.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Work/ModelClock.h"

#include "Agent/Runtime.h"
#include "DeveloperCatalogue/CatalogueReader.h"
#include "DeveloperCatalogue/ConsoleAccounts.h"
#include "DeveloperCatalogue/DeveloperCatalogue.h"
#include "Records/StorefrontTable.h"
#include "Strings/Catalogue.h"
#include "Strings/Errors.h"
#include "Strings/Notice.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Text/ASCIIText.h"
#include "Work/Worker.h"

#include <QLocale>
#include <QPointer>

#include <algorithm>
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
using SharedRuntime = std::shared_ptr<PageContext>;

QCoro::Task<std::optional<AddedCount>> add(const QObject* owner, SharedRuntime runtime,
                                           std::vector<CatalogueApp> apps, std::string country)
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

QCoro::Task<std::optional<std::vector<CatalogueList>>>
read(const QObject* owner, SharedRuntime runtime, std::vector<TrackedApp> yourApps,
     std::string country, std::string language)
{
    return onWorker(owner, [runtime, yourApps, country, language] {
        // Console requests go straight out, with the stores' idle limit; public pages go through
        // the fetcher.
        CurlTransport transport(CurlTransport::Seconds{30.0});
        // The keys and the service account saved in the keyring, read when the reader asks;
        // reading them may ask to unlock it, as any user action that needs a key does. Without
        // a keyring, the public developer pages alone.
        auto& core = runtime->core();
        auto* secrets = runtime->accountSecrets();
        CatalogueReader::AppleAccounts apple = [] {
            return std::vector<CatalogueReader::AppleAccount>{};
        };
        CatalogueReader::PlayToken play = [](std::string_view) {
            return std::optional<std::string>{};
        };
        if (secrets) {
            apple = ConsoleAccounts::apple(*secrets, transport, core.sleeper());
            play = ConsoleAccounts::play(*secrets, transport, core.sleeper());
        }
        const CatalogueReader reader(core.fetcher(), transport, std::move(apple), std::move(play));
        return reader.read(yourApps, country, language, FetchScope::userAction());
    });
}

} // namespace CatalogueWork

QCoro::Task<AppModel::CatalogueRead>
AppModel::readCatalogue(std::optional<std::vector<TrackedApp>> yourApps)
{
    if (!m_runtime) co_return CatalogueRead{CatalogueRead::State::nothing, {}};
    std::vector<TrackedApp> own;
    if (yourApps) {
        own = *yourApps;
    } else {
        for (const auto& app : allApps()) {
            if (app.isMine) own.push_back(app);
        }
    }
    const auto country = storeCountry();
    auto language = QLocale().name().section(u'_', 0, 0).toStdString();
    if (language.empty() || language == "C") language = "en";
    auto lists = co_await CatalogueWork::read(this, m_runtime, own, country, language);
    if (!lists) co_return CatalogueRead{};
    // The icons the catalogue names come down like every store image, paced and checked, into
    // the icon cache that the sheet's rows read.
    std::vector<IconWanted> wanted;
    for (const auto& list : *lists) {
        for (const auto& app : list.apps) {
            if (app.icon) wanted.push_back({app.store, app.storeID, *app.icon});
        }
    }
    fetchIcons(std::move(wanted));
    const bool found = std::any_of(lists->begin(), lists->end(),
                                   [](const CatalogueList& list) { return !list.apps.empty(); });
    co_return CatalogueRead{found ? CatalogueRead::State::read : CatalogueRead::State::nothing,
                            std::move(*lists)};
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
    co_await refresh();
    if (!guard) co_return Outcome{};
    fillFaces();
    co_return Outcome{Strings::Catalogue::added(std::get<std::int64_t>(*added)), true};
}

} // namespace tallisk
