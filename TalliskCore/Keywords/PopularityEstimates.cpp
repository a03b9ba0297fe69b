#include "Keywords/PopularityEstimates.h"

#include "Keywords/PopularityEstimator.h"
#include "Keywords/SuggestionBook.h"
#include "Records/Tracking.h"
#include "Storage/TalliskDatabase.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <set>
#include <variant>

namespace tallisk::PopularityEstimates {

namespace {

// Three unanswered keywords in a row: the store is not answering today.
constexpr int kUnansweredInARow = 3;

std::string bookKey(const Market& market)
{
    return std::string(rawValue(market.store)) + ":" + market.country;
}

PopularityEstimate estimateOf(const PopularityEstimator::Finding& finding, Day today)
{
    if (const auto* suggested = std::get_if<PopularityEstimator::Suggested>(&finding))
        return PopularityEstimate::of(suggested->letters, suggested->place, suggested->typed,
                                      today);
    return PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, today);
}

} // namespace

std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market)
{
    if (PopularityFigure::applesFigureCounts(market.store))
        if (const auto apple = TalliskDatabase::popularity(c, term, market.country))
            return PopularityFigure::of(apple, std::nullopt);
    return PopularityFigure::of(
        std::nullopt, TalliskDatabase::popularityEstimate(c, term, market.store, market.country));
}

std::optional<PopularityFigure> figure(std::string_view term, const Market& market,
                                       const TalliskDatabase& db)
{
    return db.read([&](Connection& c) { return figure(c, term, market); });
}

bool isDue(Connection& c, std::string_view term, const Market& market, Day today)
{
    if (PopularityFigure::applesFigureCounts(market.store) &&
        TalliskDatabase::popularity(c, term, market.country))
        return false;
    const auto stored = TalliskDatabase::popularityEstimate(c, term, market.store, market.country);
    return !stored || !stored->isFresh(today);
}

std::vector<std::pair<std::string, Market>> due(const TalliskDatabase& db, Day today)
{
    return db.read([&](Connection& c) {
        auto rows = TalliskDatabase::trackings(c);
        std::erase_if(rows,
                      [](const TrackingRow& row) { return row.phrase.market.store == Store::mac; });
        const auto sortKey = [](const TrackingRow& row) {
            return std::pair(bookKey(row.phrase.market), std::string_view(row.phrase.text));
        };
        std::ranges::stable_sort(rows, [&](const TrackingRow& a, const TrackingRow& b) {
            return sortKey(a) < sortKey(b);
        });
        std::set<std::string> met;
        std::vector<std::pair<std::string, Market>> items;
        for (const TrackingRow& row : rows) {
            const auto& market = row.phrase.market;
            if (!met.insert(bookKey(market) + "|" + termKey(row.phrase.text)).second) continue;
            if (isDue(c, row.phrase.text, market, today))
                items.emplace_back(row.phrase.text, market);
        }
        return items;
    });
}

std::optional<PopularityEstimate> estimate(std::string_view term, SuggestionBook& book,
                                           TalliskDatabase& db, Day today,
                                           std::chrono::system_clock::time_point now,
                                           const FetchScope& scope)
{
    const auto finding = PopularityEstimator::find(term, book, scope);
    if (!finding) return std::nullopt;
    const auto made = estimateOf(*finding, today);
    db.savePopularityEstimate(made, term, book.market().store, book.market().country, now);
    return made;
}

Books::Books(TalliskDatabase& db, SearchService& search, Day day,
             std::chrono::system_clock::time_point now)
    : m_db(db), m_search(search), m_day(day), m_now(now)
{
}

Books::~Books() = default;

SuggestionBook& Books::of(const Market& market)
{
    auto& book = m_books[bookKey(market)];
    if (!book) book = std::make_unique<SuggestionBook>(&m_db, m_search, market, m_day, m_now);
    return *book;
}

int run(TalliskDatabase& db, SearchService& search, Day today,
        std::chrono::system_clock::time_point now, int limit, std::stop_token stop)
{
    auto items = due(db, today);
    if (limit < 0) limit = 0;
    if (items.size() > static_cast<std::size_t>(limit))
        items.resize(static_cast<std::size_t>(limit));

    Books books(db, search, today, now);
    const FetchScope scope{stop};
    int stored = 0;
    int unanswered = 0;
    for (const auto& [term, market] : items) {
        if (stop.stop_requested()) break;
        if (estimate(term, books.of(market), db, today, now, scope)) {
            stored += 1;
            unanswered = 0;
        } else if (++unanswered >= kUnansweredInARow) {
            break;
        }
    }
    return stored;
}

} // namespace tallisk::PopularityEstimates
