/*
 * Rebuilds one day's sample observations from the raw answers kept in the archive, without any new
 * search. Each observation's answer is loaded, parsed with its store's parser and judged again;
 * one whose answer is missing or unreadable stays as stored. The day's finals are then worked out
 * from the whole updated list, and everything is handed to the database in a single write at the
 * end.
 */
#include "Measurement/Reparse.h"

#include "Keeping/ArchiveError.h"
#include "Keeping/RawArchive.h"
#include "Measurement/DayResults.h"
#include "Measurement/MeasurementRunner.h"
#include "Records/ParseError.h"
#include "Records/StoreApp.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/AppStore/AppStoreNativeSearch.h"
#include "StoreAccess/AppStore/AppStoreWebSearch.h"
#include "StoreAccess/GooglePlay/PlaySearch.h"

#include <map>
#include <optional>
#include <set>
#include <system_error>

namespace tallisk::Reparse {
namespace {

// How many leading apps of a result page are kept as store apps.
constexpr std::size_t kLeadingApps = 10;

// The switch has no default, so a store value outside the listed ones reaches the throw, which
// day() counts as a failed parse.
SearchPage parsed(const std::string& body, const Phrase& phrase)
{
    switch (phrase.market.store) {
    case Store::appStore:
    case Store::iPad:
        return AppStoreNativeSearch::parse(body, phrase.text, phrase.market.storefrontID);
    case Store::mac:
        return AppStoreWebSearch::page(body, phrase.text);
    case Store::googlePlay:
        return PlaySearch::parse(body, phrase.text);
    }
    throw ParseError::malformed("unknown store");
}

// The kept answer of a reference, or none when it can't be had: only a reference of the
// archive's own form is opened, so nothing outside the archive folder is read.
std::optional<std::string> keptAnswer(const RawArchive& archive, const std::string& rawRef)
{
    // Only these two kinds of error mean "no answer"; any other leaves day() before its write.
    try {
        return archive.load(rawRef);
    } catch (const ArchiveError&) {
        return std::nullopt;
    } catch (const std::system_error&) {
        return std::nullopt;
    }
}

// An app the page gives no name or face for is still kept, with those fields empty.
std::vector<StoreApp> leadingApps(const SearchPage& page, const Market& market,
                                  std::chrono::system_clock::time_point seenAt)
{
    std::vector<StoreApp> apps;
    for (std::size_t i = 0; i < page.ids.size() && i < kLeadingApps; ++i) {
        const auto& id = page.ids[i];
        StoreApp app{market.store, id, market.country, {}, {}, seenAt};
        for (const auto& entry : page.top) {
            if (entry.id == id) {
                app.name = entry.name;
                break;
            }
        }
        if (const auto face = page.faces.find(id); face != page.faces.end())
            app.face = face->second;
        apps.push_back(std::move(app));
    }
    return apps;
}

} // namespace

Report day(Day day, TalliskDatabase& db, const RawArchive& archive, Day today,
           std::chrono::system_clock::time_point now)
{
    std::map<std::int64_t, Phrase> phrases;
    for (auto& phrase : db.phrases())
        if (phrase.id) phrases.emplace(*phrase.id, std::move(phrase));
    std::map<std::int64_t, TrackedApp> apps;
    for (auto& app : db.apps())
        if (app.id) apps.emplace(*app.id, std::move(app));

    // Edited in place by the loop, so that the finals below see the new statuses beside the
    // untouched ones.
    auto observations = db.observations(day);
    Report report;
    std::vector<RankObservation> changed;
    std::vector<StoreApp> storeApps;
    std::set<std::string> pagesTaken;
    for (auto& observation : observations) {
        if (observation.sample == RankObservation::final) continue; // rebuilt below
        const auto phrase = phrases.find(observation.phraseID);
        const auto app = apps.find(observation.appID);
        if (phrase == phrases.end() || app == apps.end()) continue;
        if (!observation.rawRef) {
            // A failed sample is stored without a reference, as it had no page to keep, so only
            // other observations lacking one count as missing.
            if (!observation.status.as<ObservationStatus::Failed>()) report.missing += 1;
            continue;
        }
        const auto body = keptAnswer(archive, *observation.rawRef);
        if (!body) {
            report.missing += 1;
            continue;
        }
        SearchPage page;
        try {
            page = parsed(*body, phrase->second);
        } catch (const ParseError&) {
            report.failed += 1;
            continue;
        }
        const auto& market = phrase->second.market;
        // Status and total count alone are replaced; the time, source and run stay those of the
        // original search.
        observation.status =
            MeasurementRunner::sampleStatus(page, app->second.storeID, searchCap(market.store));
        observation.totalCount = page.totalCount;
        changed.push_back(observation);
        // Counts observations, not pages: three apps sharing one kept answer add 3 here, while
        // their store apps are collected once.
        report.reparsed += 1;
        // Apps sharing one answer share its store apps: they are taken once.
        if (observation.sample == 0 && pagesTaken.insert(*observation.rawRef).second) {
            // Stamped with the time of the measurement rather than now, since that is when the
            // page showed these apps.
            auto leading = leadingApps(page, market, observation.measuredAt);
            storeApps.insert(storeApps.end(), leading.begin(), leading.end());
        }
    }

    const auto rows = db.trackings();
    // Has to follow the loop, as it reads the updated observations. The flag is true for a past
    // day and false for today.
    const auto finals = DayResults::results(day, rows, day < today, observations, db, now).finals;
    db.write([&](Connection& c) {
        for (const auto& observation : changed)
            TalliskDatabase::insert(c, observation);
        TalliskDatabase::insertStoreApps(c, storeApps);
        for (const auto& final : finals)
            TalliskDatabase::insert(c, final);
    });
    return report;
}

} // namespace tallisk::Reparse
