#pragma once

#include "Records/Day.h"
#include "StoreAccess/Fetching/Fetcher.h"
#include "StoreAccess/Search/AnswerKeeper.h"
#include "StoreAccess/Search/SearchService.h"

#include <functional>
#include <string>

namespace tallisk {

// The one SearchService: picks each store's request builder and reader, sends every request
// through the fetcher, keeps the raw answer of every rank search before reading it, and tells the
// circuit breaker whether a host's answers can still be read.
//
// Shared by many threads: every call works on its own request and answer, and the fetcher, the
// breaker and the keeper guard their own state. The fetcher and the keeper must outlive it.
class LiveSearchService final : public SearchService {
public:
    using Today = std::function<Day()>;
    // Told, with the host, when a host is stopped because its answers can no longer be read.
    using OnFormatChange = std::function<void(const std::string& host)>;

    LiveSearchService(Fetcher& fetcher, AnswerKeeper& keeper, Today today,
                      OnFormatChange onFormatChange = {});

    SearchResult search(std::string_view term, const Market& market,
                        const FetchScope& scope = {}) override;
    std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view term, std::string_view country, const FetchScope& scope = {}) override;
    std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>& ids,
                                                    std::string_view country,
                                                    const FetchScope& scope = {}) override;
    std::optional<std::vector<std::string>> suggestions(std::string_view prefix,
                                                        const Market& market,
                                                        const FetchScope& scope = {}) override;

private:
    SearchResult unreadable(const std::string& host);

    Fetcher& m_fetcher;
    AnswerKeeper& m_keeper;
    Today m_today;
    OnFormatChange m_onFormatChange;
};

} // namespace tallisk
