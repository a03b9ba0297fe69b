#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace tallisk {

// Where an app's history comes from. The order of the cases is the order in which the import job
// reads the sources' last statuses.
enum class HistorySource {
    appStoreSearch, // "apple-search": App Store search traffic from analytics reports
    playListing,    // "play-listing": Google Play listing traffic from Play Console reports
    archive,        // "archive": past captures of the store page in the web archive
};

inline constexpr std::array kAllHistorySources{HistorySource::appStoreSearch,
                                               HistorySource::playListing, HistorySource::archive};

std::string_view rawValue(HistorySource source);
// Exactly one of the three stored texts, letter for letter; none for anything else.
std::optional<HistorySource> historySourceFromRaw(std::string_view raw);

// The import state of one source of one app, as last decided.
struct HistoryStatus {
    enum class Case {
        notConnected,      // no key, service account or bucket gives a way in
        preparing,         // report requests exist, nothing published or stored yet
        roleMissing,       // no active report request, and creating one was refused
        permissionMissing, // the service account may not read the reports bucket
        ready,             // read as far as it goes; `lastDay` is the last day with data
        reading,           // archive captures remain to be read
        noCaptures,        // the web archive keeps no capture of the store page
        failed,            // the last try failed; `failure` is the failure's short name
    };

    Case statusCase = Case::notConnected;
    // "yyyy-MM-dd" for `ready`; none when nothing dated is stored yet.
    std::optional<std::string> lastDay;
    // The failure's short name for `failed` ("offline", "server(503)", "unreadable", ...).
    std::string failure;

    static HistoryStatus notConnected() { return of(Case::notConnected); }
    static HistoryStatus preparing() { return of(Case::preparing); }
    static HistoryStatus roleMissing() { return of(Case::roleMissing); }
    static HistoryStatus permissionMissing() { return of(Case::permissionMissing); }
    static HistoryStatus ready(std::optional<std::string> lastDay)
    {
        auto status = of(Case::ready);
        status.lastDay = std::move(lastDay);
        return status;
    }
    static HistoryStatus reading() { return of(Case::reading); }
    static HistoryStatus noCaptures() { return of(Case::noCaptures); }
    static HistoryStatus failed(std::string failure)
    {
        auto status = of(Case::failed);
        status.failure = std::move(failure);
        return status;
    }
    // A case without payload; the two cases with one come from `ready` and `failed`.
    static HistoryStatus of(Case statusCase)
    {
        HistoryStatus status;
        status.statusCase = statusCase;
        return status;
    }

    bool operator==(const HistoryStatus&) const = default;
};

inline constexpr std::array kAllHistoryStatusCases{
    HistoryStatus::Case::notConnected, HistoryStatus::Case::preparing,
    HistoryStatus::Case::roleMissing,  HistoryStatus::Case::permissionMissing,
    HistoryStatus::Case::ready,        HistoryStatus::Case::reading,
    HistoryStatus::Case::noCaptures,   HistoryStatus::Case::failed};

// The case name, which is also the status's JSON key: "notConnected", "ready", "failed", ...
std::string_view caseName(HistoryStatus::Case statusCase);

// JSON: one key, the case name, holding the payload object: {"ready":{"lastDay":"2024-01-02"}},
// {"ready":{}} without a day, {"failed":{"_0":"offline"}}, {"reading":{}}. Other keys are ignored
// when decoding, at both levels; exactly one case key must remain.
void to_json(nlohmann::json& json, const HistoryStatus& status);
void from_json(const nlohmann::json& json, HistoryStatus& status);

// A stored status with the time it was decided.
struct HistoryCheck {
    HistoryStatus status;
    std::chrono::system_clock::time_point at;

    bool operator==(const HistoryCheck&) const = default;
};

// The counts one run of the history import returns, summed over all apps.
struct HistoryReport {
    std::int64_t appleFiles = 0;      // analytics report instances read and stored
    std::int64_t playFiles = 0;       // Play Console report files read and stored
    std::int64_t archiveCaptures = 0; // web-archive captures stored

    bool operator==(const HistoryReport&) const = default;
};

} // namespace tallisk
