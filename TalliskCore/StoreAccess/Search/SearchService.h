#pragma once

#include "Records/FailureReason.h"
#include "Records/Market.h"
#include "Records/SearchPage.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallisk {

// The answer of one store search: a read page, no usable answer, or no network at all.
struct SearchResult {
    struct Page {
        SearchPage page;
        std::optional<std::string>
            rawRef;                      // where the raw answer was kept; none when keeping failed
        std::optional<std::string> site; // the answer's "x-apple-application-site" field
        bool operator==(const Page&) const = default;
    };
    struct Failed {
        FailureReason reason;
        bool operator==(const Failed&) const = default;
    };
    struct Offline {
        bool operator==(const Offline&) const = default;
    };

    enum class Case { page, failed, offline };

    std::variant<Page, Failed, Offline> value = Offline{};

    static SearchResult page(SearchPage page, std::optional<std::string> rawRef,
                             std::optional<std::string> site)
    {
        return {Page{std::move(page), std::move(rawRef), std::move(site)}};
    }
    static SearchResult failed(FailureReason reason) { return {Failed{reason}}; }
    static SearchResult offline() { return {Offline{}}; }

    Case kind() const { return static_cast<Case>(value.index()); }
    bool operator==(const SearchResult&) const = default;
};

// The store-search capability the rest of the system is written against. No call throws; every
// failure ends in the result. Calls block; `scope` carries the caller's stop token and whether the
// work is the user's own action (which makes every fetch impatient).
class SearchService {
public:
    virtual ~SearchService() = default;

    // One ranked search of a keyword in a market.
    virtual SearchResult search(std::string_view term, const Market& market,
                                const FetchScope& scope = {}) = 0;
    // The app ids at the top of the App Store web search, in page order (none for an item that
    // names no app); nothing when no readable answer came.
    virtual std::optional<std::vector<std::optional<std::string>>>
    webTop(std::string_view term, std::string_view country, const FetchScope& scope = {}) = 0;
    // What the App Store's lookup says of each app id it describes; an app it does not describe is
    // missing, and any failure gives an empty map.
    virtual std::map<std::string, LookupReading> lookupApps(const std::vector<std::string>& ids,
                                                            std::string_view country,
                                                            const FetchScope& scope = {}) = 0;
    // The store's search suggestions for a prefix; nothing when there are none to be had.
    virtual std::optional<std::vector<std::string>>
    suggestions(std::string_view prefix, const Market& market, const FetchScope& scope = {}) = 0;
};

} // namespace tallisk
