#pragma once

#include "Records/FoundCompetitor.h"
#include "Records/Store.h"
#include "Records/StoreApp.h"
#include "Records/TrackedApp.h"
#include "StoreAccess/AppStore/ITunesLookup.h"
#include "StoreAccess/Search/SearchService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// Tells which apps stand in the way of the user's app on its keywords. Fed one search answer at a
// time (first-run searches, or a day's stored results), it tallies per store every app met among
// the first ten results: on which keywords, where it stood ahead of the user's app, how often,
// where and how high; and it keeps the user's own place on each keyword. A plain value with no
// storage or network of its own: one owner changes it from one thread at a time, and any copy may
// be read at any time.
class CompetitorFinder {
public:
    // What is known of one app met on one store.
    struct Tally {
        std::string name; // empty until known
        std::optional<std::string> subtitle;
        AppFace face;
        std::set<std::string> keywords;
        std::set<std::string> ahead;
        std::int64_t searches = 0;
        std::optional<BestPlace> best;
        std::map<std::string, std::int64_t> countries; // answers met in, by country
        std::optional<Lead> lead;

        bool operator==(const Tally&) const = default;
    };

    // How many leading results of an answer are tallied.
    static constexpr std::int64_t top = 10;
    // How many close competitors are ticked for the user.
    static constexpr std::int64_t preselectedCount = 3;
    // How many competitors ahead the first run ticks by itself.
    static constexpr std::int64_t cap = 5;
    // How many countries the first-run searches cover.
    static constexpr std::int64_t countriesSearched = 3;

    // Each keyword text once, in the order first given (exact comparison). Every given app's store
    // id counts as the user's own on its store.
    CompetitorFinder(const std::vector<std::string>& keywords,
                     const std::vector<TrackedApp>& yours);

    // Takes one answer to one search. A failed or offline answer only counts as unanswered; a
    // corrected one records the user's place and tallies no app. Adding an answer twice counts it
    // twice.
    void add(const SearchResult& result, const CompetitorSearch& search);
    // Fills the names and faces still missing from the store lookup's readings; readings with an
    // empty name and ids never met are ignored.
    void name(const std::map<std::string, LookupReading>& readings, Store store);
    // Fills the names and faces still missing from stored listings; ids never met are ignored.
    void describe(const std::map<std::string, StoreApp>& apps, Store store);

    // Every app met on the store, in ranking order (see comesUpMore).
    std::vector<FoundCompetitor> all(Store store) const;
    // Those of `all` whose name is known.
    std::vector<FoundCompetitor> ranked(Store store) const;
    // Those of `ranked` met on at least two keywords (one when the finder has fewer than two).
    std::vector<FoundCompetitor> close(Store store) const;
    std::vector<FoundCompetitor> best(Store store, std::int64_t limit) const;
    std::vector<FoundCompetitor> preselected(Store store) const;
    // Every one of `ranked`, most keywords ahead first, ties in `ranked` order.
    std::vector<FoundCompetitor> aheadOfYou(Store store) const;
    // The first `limit` of `aheadOfYou` that stand ahead on as many keywords as `close` asks.
    std::vector<FoundCompetitor> aheadPicks(Store store, std::int64_t limit) const;
    // The store ids among the first n of `all` whose name is still unknown, in that order.
    std::vector<std::string> unnamed(Store store, std::int64_t within) const;
    Standing standing(Store store) const;
    // How many of the finder's keywords had at least one result page on the store.
    std::int64_t searchedKeywords(Store store) const;

    // Store by store, country by country, keyword by keyword: one search per keyword in each
    // country that has a market on the store.
    static std::vector<CompetitorSearch> searches(const std::vector<std::string>& keywords,
                                                  const std::vector<std::string>& countries,
                                                  const std::vector<Store>& stores);
    // The first `countriesSearched` codes.
    static std::vector<std::string> searchedCountries(const std::vector<std::string>& countries);
    // Whether `a` ranks before `b`: more keywords, more ahead, more searches, better best place,
    // then name (canonically composed, by scalar value) and store id.
    static bool comesUpMore(const FoundCompetitor& a, const FoundCompetitor& b);

    const std::vector<std::string>& keywords() const { return m_keywords; }
    const std::map<Store, std::set<std::string>>& yours() const { return m_yours; }
    const std::map<Store, std::map<std::string, Tally>>& tallies() const { return m_tallies; }
    const std::map<Store, std::set<std::string>>& answeredKeywords() const
    {
        return m_answeredKeywords;
    }
    std::int64_t answered() const { return m_answered; }
    std::int64_t unanswered() const { return m_unanswered; }
    // The user's place in the latest answer of each store, keyword and country.
    const std::map<Store, std::map<std::string, std::map<std::string, YourPlace>>>& places() const
    {
        return m_places;
    }

private:
    std::size_t minimumKeywords() const;

    std::vector<std::string> m_keywords;
    std::map<Store, std::set<std::string>> m_yours;
    std::map<Store, std::map<std::string, Tally>> m_tallies;
    std::map<Store, std::set<std::string>> m_answeredKeywords;
    std::int64_t m_answered = 0;
    std::int64_t m_unanswered = 0;
    std::map<Store, std::map<std::string, std::map<std::string, YourPlace>>> m_places;
};

} // namespace tallisk
