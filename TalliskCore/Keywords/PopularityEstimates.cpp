/*
 * Looks up the popularity figure of a term and produces new autocomplete estimates. An estimate is
 * worked out from a suggestion book and saved, and a lookup falls back on such a stored estimate
 * when no ads figure applies. Lookups only read the database; store requests can come only from
 * the estimating path.
 */
#include "Keywords/PopularityEstimates.h"

#include "Keywords/PopularityEstimator.h"
#include "Keywords/SuggestionBook.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk::PopularityEstimates {

std::optional<PopularityFigure> figure(Connection& c, std::string_view term, const Market& market)
{
    // The ads figure is looked up by term and country without the store, so this test keeps it
    // from being used for a store where it does not count.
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

std::optional<PopularityEstimate> estimate(std::string_view term, SuggestionBook& book,
                                           TalliskDatabase& db, Day today,
                                           std::chrono::system_clock::time_point now,
                                           const FetchScope& scope)
{
    const auto finding = PopularityEstimator::find(term, book, scope);
    if (!finding) return std::nullopt;
    // Starts as the record of a term the store never proposes: no letters, place or prefix. That
    // outcome is saved too, unlike an unanswered list, which has already returned.
    PopularityEstimate found =
        PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, today);
    if (const auto* suggested = std::get_if<PopularityEstimator::Suggested>(&*finding))
        found =
            PopularityEstimate::of(suggested->letters, suggested->place, suggested->typed, today);
    // The market comes from the book, so the estimate is filed under the same market its lists
    // came from.
    db.savePopularityEstimate(found, term, book.market().store, book.market().country, now);
    return found;
}

} // namespace tallisk::PopularityEstimates
