#pragma once

#include "Measurement/Universe.h"
#include "Records/Day.h"
#include "Records/SearchPage.h"
#include "Records/Store.h"
#include "Storage/UniverseStore.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tallisk {

// Searches every entry of the search universe not yet saved for a day and keeps the result pages
// in the universe's own file. The App Store family (App Store and iPad entries) and the Google
// Play family run side by side, each entry after entry in list order; a family stops early at the
// deadline, when the network is gone, or after `failuresInARow` failed searches in a row. A second
// run on the same day picks up where the first stopped. Keeps no raw answers and writes nothing
// to the main database.
class UniverseCollector {
public:
    using Clock = std::function<std::chrono::system_clock::time_point()>;
    // Takes one line; called from both families' threads at once.
    using Log = std::function<void(const std::string& line)>;

    struct Report {
        std::int64_t saved = 0;
        std::int64_t failed = 0;  // failed searches and pages that could not be kept
        std::int64_t skipped = 0; // entries saved for the day before the run began
        // By family (Store::appStore or Store::googlePlay): why it stopped early.
        std::map<Store, std::string> stopped;
        bool operator==(const Report&) const = default;
    };

    // How searching one entry ended.
    struct Outcome {
        struct Page {
            SearchPage page;
            bool operator==(const Page&) const = default;
        };
        struct Failed {
            std::string why;
            bool operator==(const Failed&) const = default;
        };
        struct Offline {
            bool operator==(const Offline&) const = default;
        };
        std::variant<Page, Failed, Offline> value = Offline{};
        bool operator==(const Outcome&) const = default;
    };

    // The fetcher and the store must outlive the collector; `now` may be called from any thread.
    UniverseCollector(Fetcher& fetcher, UniverseStore& store, std::int64_t failuresInARow,
                      Clock now);

    // Never throws: every failure ends as a count, a log line or a stop reason.
    Report run(const std::vector<UniverseEntry>& entries, Day day,
               std::optional<std::chrono::system_clock::time_point> until, const Log& log) const;
    // The work of one family, its stop reason filed under `family`; `skipped` stays 0.
    Report collect(const std::vector<UniverseEntry>& entries, Store family, Day day,
                   std::optional<std::chrono::system_clock::time_point> until,
                   const Log& log) const;
    Outcome search(const UniverseEntry& entry) const;

private:
    Fetcher& m_fetcher;
    UniverseStore& m_store;
    std::int64_t m_failuresInARow;
    Clock m_now;
};

} // namespace tallisk
