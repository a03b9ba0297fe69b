/*
 * Tallies search answers per store and turns the tallies into ordered lists of competing apps. add
 * supplies the counts, the user's places and the names and faces that the pages carry; name and
 * describe then fill gaps, but only for apps already tallied, so they must follow the answers. all
 * builds and sorts the list anew on each call, and the other list methods filter, reorder or cut
 * what it returns. standing works from the recorded places instead of the tallies.
 */
#include "Competitors/CompetitorFinder.h"

#include "Competitors/Rivals.h"
#include "Countries/OnboardingCountries.h"
#include "Records/StoreIDForm.h"
#include "Text/UnicodeText.h"

#include <spdlog/spdlog.h>

#include <algorithm>
#include <limits>

namespace tallisk {

namespace {

// Means that none of the user's apps is on the page. As it exceeds every real index, each app
// tallied from that page counts as ahead.
constexpr std::int64_t kNoIndex = std::numeric_limits<std::int64_t>::max();

// How many places the app stands above the user's: rank 2 against rank 9 gives 7. Without a ranked
// place for the user the gap is the largest value, so such a lead beats every measured one.
std::int64_t leadGap(const Lead& lead)
{
    if (lead.yours.kind == YourPlace::Kind::ranked) return lead.yours.rank - lead.rank;
    return std::numeric_limits<std::int64_t>::max();
}

// A set iterates in sorted order, so the finder's own list is walked instead to keep the order in
// which the keywords were given.
std::vector<std::string> inOrder(const std::vector<std::string>& keywords,
                                 const std::set<std::string>& among)
{
    std::vector<std::string> kept;
    for (const auto& keyword : keywords) {
        if (among.contains(keyword)) kept.push_back(keyword);
    }
    return kept;
}

std::vector<FoundCompetitor> firstOf(std::vector<FoundCompetitor> list, std::int64_t limit)
{
    // The clamp must come before the cast: a limit of -1 would otherwise turn into a huge size and
    // keep the whole list.
    const auto size = static_cast<std::size_t>(std::max<std::int64_t>(limit, 0));
    if (list.size() > size) list.resize(size);
    return list;
}

// Whether place `a` reads better than `b`: ranked over absent over corrected; the higher rank, the
// longer list shown.
bool readsBetter(const YourPlace& a, const YourPlace& b)
{
    const auto order = [](YourPlace::Kind kind) {
        switch (kind) {
        case YourPlace::Kind::ranked:
            return 0;
        case YourPlace::Kind::absent:
            return 1;
        case YourPlace::Kind::corrected:
            return 2;
        }
        return 2;
    };
    if (a.kind != b.kind) return order(a.kind) < order(b.kind);
    if (a.kind == YourPlace::Kind::ranked) return a.rank < b.rank;
    if (a.kind == YourPlace::Kind::absent) return a.shown > b.shown;
    // Two corrected places tie, so neither replaces the other.
    return false;
}

} // namespace

CompetitorFinder::CompetitorFinder(const std::vector<std::string>& keywords,
                                   const std::vector<TrackedApp>& yours)
{
    for (const auto& keyword : keywords) {
        if (std::find(m_keywords.begin(), m_keywords.end(), keyword) == m_keywords.end())
            m_keywords.push_back(keyword);
    }
    for (const auto& app : yours)
        m_yours[app.store].insert(app.storeID);
}

void CompetitorFinder::add(const SearchResult& result, const CompetitorSearch& search)
{
    const auto* answer = std::get_if<SearchResult::Page>(&result.value);
    if (!answer) {
        ++m_unanswered;
        return;
    }
    const Store store = search.market.store;
    const std::string& keyword = search.keyword;
    const std::string& country = search.market.country;
    const SearchPage& page = answer->page;
    ++m_answered;
    m_answeredKeywords[store].insert(keyword);
    // Placed after the counts above, so a corrected page still counts as answered, for its keyword
    // too.
    if (page.spellCorrection) {
        m_places[store][keyword].insert_or_assign(country,
                                                  YourPlace::corrected(*page.spellCorrection));
        return;
    }

    static const std::set<std::string> kNone;
    const auto owned = m_yours.find(store);
    const auto& own = owned == m_yours.end() ? kNone : owned->second;
    const auto first = std::find_if(page.ids.begin(), page.ids.end(),
                                    [&](const std::string& id) { return own.contains(id); });
    // Looks through the whole page, not just the tallied part: with the user's best app at index
    // 14 the place is 15, and the tallied apps all stand ahead of it.
    const std::int64_t yourIndex = first == page.ids.end() ? kNoIndex : first - page.ids.begin();
    const YourPlace yours = yourIndex == kNoIndex
                                ? YourPlace::absent(static_cast<std::int64_t>(page.ids.size()))
                                : YourPlace::ranked(yourIndex + 1);
    m_places[store][keyword].insert_or_assign(country, yours);

    const auto count = std::min<std::int64_t>(static_cast<std::int64_t>(page.ids.size()), top);
    for (std::int64_t index = 0; index < count; ++index) {
        const std::string& id = page.ids[static_cast<std::size_t>(index)];
        // Taken from the index in the full page, so skipped entries still use up a place: with the
        // user's app first, the next app keeps position 2.
        const std::int64_t position = index + 1;
        if (own.contains(id)) continue;
        // A competitor may become an app row: an id of any other form than the store gives its
        // apps is never taken, though it keeps its place in the list.
        if (!isStoreIDForm(store, id)) {
            spdlog::warn("Competitors {} {}: a result id of an unknown form was left out",
                         rawValue(store), country);
            continue;
        }
        // Created only after the checks above, so neither the user's apps nor rejected ids ever
        // get a tally.
        Tally& tally = m_tallies[store][id];
        if (tally.name.empty()) {
            // An id without a named entry here keeps an empty name, and a later page, name or
            // describe can still supply one.
            const auto entry = std::find_if(page.top.begin(), page.top.end(),
                                            [&](const SearchEntry& e) { return e.id == id; });
            if (entry != page.top.end() && !entry->name.empty()) {
                tally.name = entry->name;
                // Name and subtitle are taken from the same entry, and a subtitle of nothing but
                // whitespace is stored as none.
                tally.subtitle.reset();
                if (entry->subtitle) {
                    const auto trimmed = trimmedWhitespace(*entry->subtitle);
                    if (!trimmed.empty()) tally.subtitle = std::string(trimmed);
                }
            }
        }
        // A face without an icon gives way to a later page's non-empty face, whereas name and
        // describe replace only a wholly empty one.
        if (!tally.face.icon) {
            const auto face = page.faces.find(id);
            if (face != page.faces.end() && face->second != AppFace{}) tally.face = face->second;
        }
        tally.keywords.insert(keyword);
        if (index < yourIndex) {
            tally.ahead.insert(keyword);
            Lead candidate{keyword, country, position, yours};
            // Keeps the widest gap and, at equal gaps, the higher rank: 1 against 4 beats 3
            // against 6, both being 3 apart. On a full tie the earlier lead stays.
            if (!tally.lead || leadGap(candidate) > leadGap(*tally.lead) ||
                (leadGap(candidate) == leadGap(*tally.lead) && candidate.rank < tally.lead->rank))
                tally.lead = std::move(candidate);
        }
        // Counts answers, not keywords: one keyword met in three countries adds three here but
        // only one entry to the keyword set.
        ++tally.searches;
        // Only a strictly higher place replaces the best, so among equal ranks the first one met
        // keeps its keyword and country.
        if (!tally.best || position < tally.best->rank)
            tally.best = BestPlace{position, keyword, country};
        ++tally.countries[country];
    }
}

void CompetitorFinder::name(const std::map<std::string, LookupReading>& readings, Store store)
{
    const auto storeTallies = m_tallies.find(store);
    if (storeTallies == m_tallies.end()) return;
    auto& tallies = storeTallies->second;
    for (const auto& [id, reading] : readings) {
        const auto tally = tallies.find(id);
        // A reading with an empty name is skipped whole, so its icon and rating are not used
        // either.
        if (reading.name.empty() || tally == tallies.end()) continue;
        if (tally->second.name.empty()) tally->second.name = reading.name;
        if (tally->second.face == AppFace{})
            tally->second.face = AppFace{reading.icon, reading.rating, reading.ratingCount};
    }
}

void CompetitorFinder::describe(const std::map<std::string, StoreApp>& apps, Store store)
{
    const auto storeTallies = m_tallies.find(store);
    if (storeTallies == m_tallies.end()) return;
    auto& tallies = storeTallies->second;
    for (const auto& [id, app] : apps) {
        const auto tally = tallies.find(id);
        if (tally == tallies.end()) continue;
        if (tally->second.name.empty() && !app.name.empty()) tally->second.name = app.name;
        if (tally->second.face == AppFace{}) tally->second.face = app.face;
    }
}

std::vector<FoundCompetitor> CompetitorFinder::all(Store store) const
{
    std::vector<FoundCompetitor> found;
    const auto tallies = m_tallies.find(store);
    if (tallies == m_tallies.end()) return found;
    for (const auto& [id, tally] : tallies->second) {
        // add sets best on every tally it creates; the check guards the dereference below.
        if (!tally.best) continue;
        found.push_back(FoundCompetitor{FoundApp{store, id, tally.name, tally.subtitle, tally.face},
                                        inOrder(m_keywords, tally.keywords),
                                        inOrder(m_keywords, tally.ahead), tally.searches,
                                        *tally.best, Rivals::byCount(tally.countries), tally.lead});
    }
    // The comparison ends with the store id, which is unique within a store, so no two entries tie
    // and the order is the same on every call.
    std::sort(found.begin(), found.end(), comesUpMore);
    return found;
}

std::vector<FoundCompetitor> CompetitorFinder::ranked(Store store) const
{
    auto found = all(store);
    std::erase_if(found, [](const FoundCompetitor& c) { return c.app.name.empty(); });
    return found;
}

std::size_t CompetitorFinder::minimumKeywords() const
{
    // With a single keyword no app could reach two, and the lists that use this minimum would
    // always be empty.
    return m_keywords.size() < 2 ? 1 : 2;
}

std::vector<FoundCompetitor> CompetitorFinder::close(Store store) const
{
    auto found = ranked(store);
    std::erase_if(found,
                  [&](const FoundCompetitor& c) { return c.keywords.size() < minimumKeywords(); });
    return found;
}

std::vector<FoundCompetitor> CompetitorFinder::best(Store store, std::int64_t limit) const
{
    return firstOf(close(store), limit);
}

std::vector<FoundCompetitor> CompetitorFinder::preselected(Store store) const
{
    return best(store, preselectedCount);
}

std::vector<FoundCompetitor> CompetitorFinder::aheadOfYou(Store store) const
{
    auto found = ranked(store);
    // The sort must be stable, since ties keep the order that ranked produced.
    std::stable_sort(found.begin(), found.end(),
                     [](const FoundCompetitor& a, const FoundCompetitor& b) {
                         return a.ahead.size() > b.ahead.size();
                     });
    return found;
}

std::vector<FoundCompetitor> CompetitorFinder::aheadPicks(Store store, std::int64_t limit) const
{
    auto found = aheadOfYou(store);
    // Filtered before the cut, so the limit counts only apps that qualify.
    std::erase_if(found,
                  [&](const FoundCompetitor& c) { return c.ahead.size() < minimumKeywords(); });
    return firstOf(std::move(found), limit);
}

std::vector<std::string> CompetitorFinder::unnamed(Store store, std::int64_t within) const
{
    std::vector<std::string> ids;
    // The cut comes before the name check: with a limit of 10 and two nameless apps among the
    // first ten, the result is those two ids, not ten nameless ones.
    for (const auto& found : firstOf(all(store), within)) {
        if (found.app.name.empty()) ids.push_back(found.app.storeID);
    }
    return ids;
}

Standing CompetitorFinder::standing(Store store) const
{
    const auto& order = OnboardingCountries::all();
    // A country missing from the list gets the list's size as its position and so sorts after all
    // the listed ones.
    const auto rankOf = [&](const std::string& country) {
        return std::find(order.begin(), order.end(), country) - order.begin();
    };
    Standing standing;
    const auto storePlaces = m_places.find(store);
    for (const auto& keyword : m_keywords) {
        std::vector<std::pair<std::string, YourPlace>> entries;
        if (storePlaces != m_places.end()) {
            const auto byCountry = storePlaces->second.find(keyword);
            if (byCountry != storePlaces->second.end())
                entries.assign(byCountry->second.begin(), byCountry->second.end());
        }
        std::stable_sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
            return rankOf(a.first) < rankOf(b.first);
        });
        // A keyword without any recorded place keeps both fields empty but is still added, so the
        // result has one entry per keyword in the finder's order.
        KeywordPlace place{keyword, std::nullopt, std::nullopt};
        for (const auto& [country, reading] : entries) {
            // Only a strictly better place replaces the current one, so on a tie the country that
            // comes first in the order sorted above wins.
            if (!place.place || readsBetter(reading, *place.place)) {
                place.place = reading;
                place.country = country;
            }
        }
        standing.places.push_back(std::move(place));
    }
    return standing;
}

std::int64_t CompetitorFinder::searchedKeywords(Store store) const
{
    const auto answered = m_answeredKeywords.find(store);
    if (answered == m_answeredKeywords.end()) return 0;
    // Counts over the finder's keywords rather than taking the set's size, because add also
    // records keywords that the finder was not built with.
    return std::count_if(m_keywords.begin(), m_keywords.end(), [&](const std::string& keyword) {
        return answered->second.contains(keyword);
    });
}

std::vector<CompetitorSearch> CompetitorFinder::searches(const std::vector<std::string>& keywords,
                                                         const std::vector<std::string>& countries,
                                                         const std::vector<Store>& stores)
{
    std::vector<CompetitorSearch> planned;
    for (const Store store : stores) {
        for (const auto& country : countries) {
            const auto market = OnboardingCountries::market(country, store);
            if (!market) continue;
            for (const auto& keyword : keywords)
                planned.push_back(CompetitorSearch{keyword, *market});
        }
    }
    return planned;
}

std::vector<std::string>
CompetitorFinder::searchedCountries(const std::vector<std::string>& countries)
{
    // Keeps the end iterator within the list when fewer countries are given: two codes return
    // both.
    const auto count = std::min<std::size_t>(countries.size(), countriesSearched);
    return {countries.begin(), countries.begin() + static_cast<std::ptrdiff_t>(count)};
}

bool CompetitorFinder::comesUpMore(const FoundCompetitor& a, const FoundCompetitor& b)
{
    if (a.keywords.size() != b.keywords.size()) return a.keywords.size() > b.keywords.size();
    if (a.ahead.size() != b.ahead.size()) return a.ahead.size() > b.ahead.size();
    if (a.searches != b.searches) return a.searches > b.searches;
    if (a.best.rank != b.best.rank) return a.best.rank < b.best.rank;
    // UTF-8 bytes order as scalar values do.
    const auto nameA = composed(a.app.name);
    // Composed first, so that an accented letter stored as one character or as letter plus accent
    // compares equal and the store id decides.
    const auto nameB = composed(b.app.name);
    if (nameA != nameB) return nameA < nameB;
    return a.app.storeID < b.app.storeID;
}

} // namespace tallisk
