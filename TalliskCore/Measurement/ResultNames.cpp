/*
 * Gives App Store apps known only by id their names, keeps the rows of name searches and raises
 * the alerts drawn from them. Names are looked up one country at a time and written before the
 * next country is asked, so a stop or an error leaves the finished countries in place. Store ids
 * pass one form check before a lookup and before a row is written. When keeping or watching names
 * fails, the failure ends in a log line and the run goes on.
 */
#include "Measurement/MeasurementRunner.h"

#include "Base/CancellationError.h"
#include "Competitors/NameWatch.h"
#include "Records/MarketKey.h"
#include "Records/StoreApp.h"
#include "Records/StoreIDForm.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Errors.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace tallisk {

namespace {

// Store ids end up in rows and icon file names; an id of an unknown form is dropped, and only its
// length logged, since its text came from outside.
bool acceptedID(Store store, std::string_view storeID, std::string_view where)
{
    if (isStoreIDForm(store, storeID)) return true;
    spdlog::warn("{}: a {}-byte store id of unknown form was skipped", where, storeID.size());
    return false;
}

} // namespace

void MeasurementRunner::name(const std::map<std::string, std::set<std::string>>& unnamed, Day day,
                             std::stop_token stop)
{
    for (const auto& [country, ids] : unnamed) {
        const auto where = day.string() + " names " + country;
        std::vector<std::string> wanted;
        for (const auto& id : ids)
            if (acceptedID(Store::appStore, id, where)) wanted.push_back(id);
        if (wanted.empty()) continue;
        throwIfStopped(stop);

        FetchScope scope;
        scope.stop = stop;
        const auto readings = m_search.lookupApps(wanted, country, scope);
        std::map<std::string, std::string> names;
        std::vector<StoreApp> apps;
        for (const auto& [id, reading] : readings) {
            // The ids of the answer come from outside as well, so they are checked again before
            // they become rows.
            if (!acceptedID(Store::appStore, id, where)) continue;
            names.emplace(id, reading.name);
            apps.push_back(
                StoreApp{Store::appStore, id, country, reading.name, reading.face(), m_now()});
        }
        if (apps.empty()) continue;
        // The day's result names and the app rows go through one write; an error here leaves the
        // loop, and later countries are not asked.
        m_db.write([&](Connection& c) {
            TalliskDatabase::fillSerpNames(c, day, names);
            TalliskDatabase::insertStoreApps(c, apps);
        });
    }
}

void MeasurementRunner::keepNames(const std::vector<NamePage>& pages, const TrackedApp* app,
                                  Day day, const Market& market) noexcept
{
    if (!app || !app->id || pages.empty()) return;
    const auto key = marketKey(market);
    for (const auto& page : pages) {
        try {
            auto rows = NameWatch::results(page, *app, *app->id, day, key);
            std::erase_if(rows, [&](const NameResult& row) {
                return !acceptedID(market.store, row.storeID, day.string() + " " + key + " checks");
            });
            // A page whose rows were all dropped is still handed over, with its term and an empty
            // list.
            m_db.keepNameSearch(rows, day, key, *app->id, page.term);
        } catch (...) {
            spdlog::warn("{} {} checks: the name's results couldn't be kept: {}", day.string(), key,
                         Strings::Errors::plain(std::current_exception()));
            // The first failure ends the loop: pages before it stay kept and the later ones are
            // not tried.
            return;
        }
    }
}

void MeasurementRunner::watchNames(const std::vector<TrackedApp>& apps, Day day) noexcept
{
    try {
        NameWatch::raise(apps, day, m_db, m_now());
    } catch (...) {
        // The method is noexcept, so an exception leaving it would end the process, and building
        // the message can itself throw.
        try {
            spdlog::warn("{} checks: the names' alerts couldn't be written: {}", day.string(),
                         Strings::Errors::plain(std::current_exception()));
        } catch (...) {
            // Out of memory while logging: the run goes on without this line.
        }
    }
}

} // namespace tallisk
