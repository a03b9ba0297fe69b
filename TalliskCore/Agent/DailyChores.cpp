/*
 * Runs the day's background steps in a fixed order, so that the failure of one costs a log line
 * and not the rest. The two factories only build closures: database, network and key access wait
 * until a step is called, which is why what they capture by reference has to live as long as the
 * chores. A step hands back counts, the matching line function turns them into text or none, and a
 * none is dropped without a log entry. The store-ads keys are asked for once, and the answer
 * steers both the scan and the popularity step.
 */
#include "Agent/DailyChores.h"

#include "Base/CancellationError.h"
#include "Base/Sleeper.h"
#include "Consoles/ASCAccounts.h"
#include "Consoles/AppStoreConnectClient.h"
#include "Consoles/PlayServiceAccount.h"
#include "History/HistoryJob.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/Errors.h"

#include <spdlog/spdlog.h>

#include <exception>
#include <string_view>
#include <utility>

namespace tallisk {

namespace {

// Takes the optional straight from a line function, so the rule for staying silent lives there and
// not at the calls.
void log(const std::optional<std::string>& line)
{
    if (line) spdlog::info("{}", *line);
}

// Runs one step that may fail: its failure becomes "<label>: <sentence>" and the chores go on. A
// cancelled wait is no failure of the step: it ends the chores.
template <typename Step> void guarded(std::string_view label, Step&& step)
{
    try {
        step();
    } catch (const CancellationError&) {
        // Handlers are tried in order, so this one has to stand before the general one: a
        // cancellation caught below would be logged as a failure, and the next step would start.
        throw;
    } catch (const std::exception& error) {
        spdlog::info("{}: {}", label, Strings::Errors::plain(error));
    }
}

} // namespace

// Fills two slots of `later` and keeps the others as given; a `faces` or `charts` step the caller
// had put there is replaced.
DailyChores DailyChores::standard(TalliskDatabase& db, SearchService& search,
                                  const Fetcher& fetcher, IconCache icons, Sleeper& sleeper,
                                  Clock now, Steps later)
{
    // The icon cache is moved into the closure, while the database, search service and fetcher are
    // held by reference. `now()` is called when the step runs, so the stamp is the time of the run
    // and not of the building.
    later.faces = [&db, &search, &fetcher, icons = std::move(icons), now](std::stop_token stop) {
        return FaceFiller::fill(db, search, icons, fetcher, kIconLimit, now(), std::move(stop));
    };
    // Here the clock itself is passed on, not one reading of it. The job is built anew for each
    // call and keeps nothing from one day to the next.
    later.charts = [&db, &fetcher, &sleeper, now](Day day, std::stop_token stop) {
        return CategoryChartsJob(db, fetcher, sleeper, now, kChartsGap).run(day, std::move(stop));
    };
    return DailyChores(std::move(later));
}

std::function<DailyChores::HistoryReport(std::stop_token)>
DailyChores::historyStep(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
                         Sleeper& sleeper, SecretStore* secrets)
{
    // Captures the secrets as a pointer because they may be null; the pointer is tested inside the
    // step, at each run.
    return [&db, &transport, &fetcher, &sleeper, secrets](std::stop_token stop) {
        // Both stay empty when there is no secret store. They are made inside the step and not
        // captured, so moving them into the job below leaves a later call of the same step
        // unharmed.
        HistoryJob::AppleCredentials appleCredentials;
        HistoryJob::PlayAccount playAccount;
        if (secrets) {
            appleCredentials = [&db, &transport, &sleeper, secrets](std::string_view appleID) {
                return AppStoreConnectClient::credentials(ASCAccounts(*secrets), appleID, &db,
                                                          transport, sleeper);
            };
            // A service account that cannot be loaded counts as none. Without this catch the
            // exception would leave through the job that asked for the account.
            playAccount = [secrets]() -> std::optional<PlayServiceAccount> {
                try {
                    return PlayServiceAccount::load(*secrets, PlayServiceAccount::account);
                } catch (const std::exception&) {
                    return std::nullopt;
                }
            };
        }
        // The archive page budget goes to a new job at every call, so it limits one run of the
        // step, not the sum of several.
        const auto counts = HistoryJob(db, transport, fetcher, sleeper, std::move(appleCredentials),
                                       std::move(playAccount), kArchivePagesPerRun)
                                .run(stop);
        return HistoryReport{.appStoreFiles = static_cast<int>(counts.appleFiles),
                             .playFiles = static_cast<int>(counts.playFiles),
                             .archivedPages = static_cast<int>(counts.archiveCaptures)};
    };
}

// Does not look at `stop` itself: it hands the token to the steps, and a cancellation comes back
// as a CancellationError that `guarded` lets through. A step that returns normally after a stop is
// therefore followed by the next one.
void DailyChores::run(Day day, std::stop_token stop) const
{
    const Steps& s = m_steps;
    // The backup and history steps promise not to fail; should one break that promise, it still
    // costs only its own line, as a reviews pass that could not read the app list does.
    if (s.backup) guarded("Backup", [&] { s.backup(day, stop); });
    // The slot is tested first because calling an empty std::function throws
    // std::bad_function_call, which `guarded` would log as a failure of a step that was never
    // there.
    if (s.faces) guarded("Faces", [&] { log(facesLine(s.faces(stop))); });
    if (s.charts) guarded("Charts", [&] { log(chartsLine(s.charts(day, stop))); });
    if (s.history) guarded("History", [&] { log(historyLine(s.history(stop))); });
    if (s.estimates) guarded("Estimates", [&] { log(estimatesLine(s.estimates(day, stop))); });
    if (s.reviews) guarded("Reviews", [&] { log(reviewsLine(s.reviews(stop))); });

    // The keys are read once: unreadable keys still let the scan run without them, and are told
    // once, after it.
    bool keys = false;
    // Holds the read failure until the scan is done. `keys` is still false then, so the scan gets
    // the same answer as when no keys are stored.
    std::exception_ptr unreadableKeys;
    if (s.appleAdsKeys) {
        try {
            keys = s.appleAdsKeys();
        } catch (const std::exception&) {
            unreadableKeys = std::current_exception();
        }
    }
    if (s.betterKeywords)
        guarded("Better keywords",
                [&] { log(betterKeywordsLine(s.betterKeywords(day, keys, stop))); });
    // Three outcomes: a failed read writes its line, readable keys run the popularity step, and no
    // keys leave no trace in the log.
    if (unreadableKeys) {
        spdlog::info("Apple Ads: the keys couldn't be read: {}",
                     Strings::Errors::plain(unreadableKeys));
    } else if (keys && s.appleAdsPopularity) {
        guarded("Apple Ads", [&] { log(appleAdsLine(s.appleAdsPopularity(day, stop))); });
    }
}

std::optional<std::string> DailyChores::facesLine(const FaceFiller::Report& report)
{
    // One positive count is enough for a line: 0 looked up and 3 icons give "Faces: 0 looked up, 3
    // icons saved".
    if (report.lookedUp <= 0 && report.icons <= 0) return std::nullopt;
    return "Faces: " + std::to_string(report.lookedUp) + " looked up, " +
           std::to_string(report.icons) + " icons saved";
}

// A count of countries alone is no news: it only follows from charts read.
std::optional<std::string> DailyChores::chartsLine(const CategoryChartsJob::Report& report)
{
    // Failures alone are worth a line: with 0 charts read and 2 failed the log still tells of the
    // 2.
    if (report.charts <= 0 && report.failed <= 0) return std::nullopt;
    return "Charts: " + std::to_string(report.charts) + " read in " +
           std::to_string(report.countries) + " countries, " + std::to_string(report.failed) +
           " failed";
}

std::optional<std::string> DailyChores::historyLine(const HistoryReport& report)
{
    if (report.appStoreFiles <= 0 && report.playFiles <= 0 && report.archivedPages <= 0)
        return std::nullopt;
    return "History: " + std::to_string(report.appStoreFiles) + " App Store files, " +
           std::to_string(report.playFiles) + " Google Play files, " +
           std::to_string(report.archivedPages) + " archived pages";
}

std::optional<std::string> DailyChores::estimatesLine(int count)
{
    // Zero and negative counts are both taken as nothing done.
    if (count <= 0) return std::nullopt;
    return "Estimates: " + std::to_string(count) + " popularity estimates";
}

std::optional<std::string> DailyChores::reviewsLine(const ReviewsReport& report)
{
    // Apps without new reviews still make a line: 3 apps and 0 reviews give "Reviews: 0 read for 3
    // apps".
    if (report.apps <= 0 && report.reviews <= 0) return std::nullopt;
    return "Reviews: " + std::to_string(report.reviews) + " read for " +
           std::to_string(report.apps) + " apps";
}

std::optional<std::string> DailyChores::betterKeywordsLine(const ScanReport& report)
{
    if (report.searched <= 0 && report.popularities <= 0) return std::nullopt;
    return "Better keywords: " + std::to_string(report.searched) + " phrases searched, " +
           std::to_string(report.popularities) + " popularities";
}

std::optional<std::string> DailyChores::appleAdsLine(int count)
{
    if (count <= 0) return std::nullopt;
    return "Apple Ads: " + std::to_string(count) + " popularity rows";
}

} // namespace tallisk
