#pragma once

#include "Keeping/IconCache.h"
#include "Measurement/CategoryChartsJob.h"
#include "Measurement/FaceFiller.h"
#include "Records/Day.h"
#include "Records/ReviewsStatus.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <stop_token>
#include <string>

namespace tallisk {

class Fetcher;
class HTTPTransport;
class SearchService;
class SecretStore;
class Sleeper;
class TalliskDatabase;

// What the daily job does once, after its measurement runs: the day's background work, one step
// after the other. A failing step writes one log line, "<label>: <error sentence>", and the next
// runs all the same; a step that succeeds logs only when it did something. Only a cancelled wait
// ends the chores early.
//
// The steps of subsystems that do not exist yet are slots: the composition root fills them when
// they do, and an empty slot does nothing and logs nothing.
class DailyChores {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    struct HistoryReport {
        int appStoreFiles = 0;
        int playFiles = 0;
        int archivedPages = 0;
    };
    struct ScanReport {
        int searched = 0;
        int popularities = 0;
    };

    // Every step by its place in the day. `backup` and `history` never fail (they log what they
    // must themselves, or report); `reviews` fails only when the app list cannot be read, each
    // app's failure being kept as its status; the others may throw. A throw becomes the line.
    struct Steps {
        std::function<void(Day, std::stop_token)> backup;
        std::function<FaceFiller::Report(std::stop_token)> faces;
        std::function<CategoryChartsJob::Report(Day, std::stop_token)> charts;
        std::function<HistoryReport(std::stop_token)> history;
        std::function<int(Day, std::stop_token)> estimates;
        std::function<ReviewsReport(std::stop_token)> reviews;
        // Whether store-ads keys are stored; throws when they cannot be read. Empty: no keys.
        std::function<bool()> appleAdsKeys;
        // The better-keywords scan, with store-ads popularity when the keys are there.
        std::function<ScanReport(Day, bool withAppleAds, std::stop_token)> betterKeywords;
        std::function<int(Day, std::stop_token)> appleAdsPopularity;
    };

    // The icon limit of the agent's names-and-icons step, and the pause between chart requests.
    static constexpr int kIconLimit = FaceFiller::kAgentIconLimit;
    static constexpr CategoryChartsJob::Seconds kChartsGap{2.5};

    explicit DailyChores(Steps steps) : m_steps(std::move(steps)) {}

    // The names-and-icons and category-charts steps over the runtime's database, search service
    // and fetcher (all of which must outlive the chores), with `later` for the rest. `sleeper`
    // paces the chart requests; `now` stamps what is saved.
    static DailyChores standard(TalliskDatabase& db, SearchService& search, const Fetcher& fetcher,
                                IconCache icons, Sleeper& sleeper, Clock now, Steps later);

    // The history step: one pass of the history import over the database, within the archive
    // page budget of a day. The console imports use the keys and the service account saved in
    // `secrets`; without it every own app is not connected. All must outlive the step.
    static constexpr std::int64_t kArchivePagesPerRun = 60;
    static std::function<HistoryReport(std::stop_token)>
    historyStep(TalliskDatabase& db, HTTPTransport& transport, const Fetcher& fetcher,
                Sleeper& sleeper, SecretStore* secrets = nullptr);

    // Throws only CancellationError, when `stop` ends a wait.
    void run(Day day, std::stop_token stop = {}) const;

    // The lines a step's outcome writes; none for a success that did nothing.
    static std::optional<std::string> facesLine(const FaceFiller::Report& report);
    static std::optional<std::string> chartsLine(const CategoryChartsJob::Report& report);
    static std::optional<std::string> historyLine(const HistoryReport& report);
    static std::optional<std::string> estimatesLine(int count);
    static std::optional<std::string> reviewsLine(const ReviewsReport& report);
    static std::optional<std::string> betterKeywordsLine(const ScanReport& report);
    static std::optional<std::string> appleAdsLine(int count);

private:
    Steps m_steps;
};

} // namespace tallisk
