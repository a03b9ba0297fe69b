/*
 * Builds the step cards that suggest phrases to track instead of, or next to, an app's present
 * keywords, and words the evidence shown with them. Stored finds of recent days are filtered
 * against what the app tracks, then judged against a baseline of figures computed per market.
 * Readings that pass are merged by term, so that one card can cover several countries. The
 * NextStep methods at the end turn those readings into lines of text and read nothing from the
 * database.
 */
#include "NextSteps/BetterKeywordFinder.h"
#include "NextSteps/NextSteps.h"
#include "NextSteps/NextStepsContext.h"
#include "NextSteps/NextStepsRules.h"
#include "NextSteps/StepBuilder.h"
#include "ReadModels/ShownDay.h"
#include "Records/Demand.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/BetterKeywords.h"
#include "Strings/Text.h"
#include "Strings/TextHelpers.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <unordered_set>

namespace tallisk {

namespace NextSteps {

std::vector<NextStep> betterKeywords(const NextStepsContext& context)
{
    // Adding 1 - shownDays lets today count as one of the days: a value of 14 would start the
    // window 13 days back.
    const auto since = context.today.adding(1 - BetterKeywords::shownDays);
    const auto finds = context.db->recentOpportunities(context.appID, since);
    if (finds.empty()) return {};

    // Read from the database rather than from context.rows, so a phrase the app tracks is left out
    // even when the context doesn't carry its row. Market and term key are joined, because a
    // phrase tracked in one market may still be suggested in another.
    std::unordered_set<std::string> tracked;
    for (const auto& row : context.db->trackings())
        if (row.app.id == context.appID)
            tracked.insert(Demand::cacheKey(row.phrase.market) + "|" + termKey(row.phrase.text));
    // A find needs a row of the context in its own market, since the baseline it is judged against
    // is computed from those rows.
    std::unordered_set<std::string> markets;
    for (const auto& row : context.rows)
        markets.insert(Demand::cacheKey(row.phrase.market));

    // The finds are up to two weeks old, while the context holds only the results of today and
    // yesterday. Once measuring has stopped, none of the tracked keywords has any: they are then
    // compared as the pages show them, with the results of the last measured day, else no
    // difficulty of theirs would ever count.
    std::optional<ShownDay> shown;
    // Entries already in the context win; an empty list there counts as missing. The shown day is
    // read at most once, on the first miss, and kept in `shown`. The lambda holds references to
    // locals, so it must not outlive this call.
    const BetterKeywords::TopReader top = [&](std::int64_t phraseID) {
        const auto found = context.tops.find(phraseID);
        if (found != context.tops.end() && !found->second.entries.empty())
            return found->second.entries;
        if (!shown) shown = ShownDay::read(*context.db, context.today);
        if (!shown->stopped()) return std::vector<SearchEntry>{};
        return BetterKeywords::top(*context.db, phraseID, shown->day);
    };
    // Filled on the first find of a market that gets this far, so later finds there reuse the
    // figures instead of reading them again.
    std::map<std::string, BetterKeywords::Baseline> baselines;
    StepBuilder builder;
    for (const auto& find : finds) {
        // Plain references, not a structured binding: the lambdas below capture them.
        const auto& market = find.market;
        const auto& found = find.found;
        if (market.store != context.app.store) continue;
        const auto key = Demand::cacheKey(market);
        if (!markets.contains(key)) continue;
        // The local name hides the function of the same name, hence the qualified call.
        const auto termKey = tallisk::termKey(found.term);
        if (tracked.contains(key + "|" + termKey)) continue;
        auto baseline = baselines.find(key);
        if (baseline == baselines.end())
            baseline =
                baselines
                    .emplace(key, BetterKeywords::baseline(*context.db, market, context.rows, top))
                    .first;
        const auto reading = BetterKeywords::judge(found, market.country, baseline->second);
        if (!reading) continue;
        // The market to track comes from the first row with the same cache key, so a keyword added
        // from the card goes to the market object already in use.
        const auto tracking = std::ranges::find_if(context.rows, [&](const TrackingRow& row) {
            return Demand::cacheKey(row.phrase.market) == key;
        });
        const auto trackingMarket =
            tracking == context.rows.end() ? market : tracking->phrase.market;
        // The id carries no market: the same term found in two countries gives the same id, and
        // the second lambda adds each country's reading to that one step.
        const auto id = "better|" + std::to_string(context.appID) + "|" + termKey;
        builder.add(
            id,
            [&] {
                NextStep step(id, NextStep::Kind::betterKeyword, context.app, found.term, {});
                step.better = BetterKeywordReading{};
                return step;
            },
            [&](NextStep& step) {
                step.countries.push_back(market.country);
                step.track.push_back({found.term, found.term, trackingMarket});
                step.better->markets.push_back(*reading);
                const auto order = BetterKeywords::order(*reading);
                // An empty order means that nothing is set yet; after that the lowest order among
                // the markets decides where the card stands.
                if (step.order.empty() || order < step.order) step.order = order;
            });
    }

    auto steps = builder.all();
    // Lines the readings up with step.countries, in whatever order the builder returns them, so
    // that evidence and countries read alike. The stable sort keeps readings with an equal place
    // as they were.
    for (auto& step : steps) {
        const auto place = [&](const BetterKeywordReading::Market& m) {
            const auto at = std::ranges::find(step.countries, m.country);
            return at == step.countries.end() ? 0 : at - step.countries.begin();
        };
        std::ranges::stable_sort(step.better->markets,
                                 [&](const auto& a, const auto& b) { return place(a) < place(b); });
    }
    // Sorting has to come before the cut, which keeps just the first cardsPerApp steps.
    steps = sorted(std::move(steps));
    if (steps.size() > BetterKeywords::cardsPerApp) steps.resize(BetterKeywords::cardsPerApp);
    return steps;
}

} // namespace NextSteps

namespace {

std::string ranked(std::int64_t rank)
{
    return Strings::digits(rank) + std::string(Strings::ordinalSuffix(rank));
}

} // namespace

// Halves round away from zero, so 42.5 becomes 43.
std::string NextStep::whole(double value)
{
    return Strings::digits(static_cast<std::int64_t>(std::round(value)));
}

// Picks one of two sentences. A phrase that is popular and easier, with both figures known, is
// described by its figures and the app's place; otherwise the sentence gives the rank and
// whichever figures exist.
std::string NextStep::whyBetter(const BetterKeywordReading::Market& m)
{
    namespace Texts = Strings::BetterKeywords;
    const auto yours = [](const std::optional<double>& median) {
        return median ? std::optional<std::string>(whole(*median)) : std::nullopt;
    };
    // Kept as named locals because the text calls below receive views into these strings, which
    // must still exist then.
    const auto popularityYours = yours(m.yourPopularity);
    const auto difficultyYours = yours(m.yourDifficulty);
    std::optional<std::string> popularity;
    if (m.popularity)
        popularity = Texts::popularity(
            *m.popularity, m.estimated,
            popularityYours ? std::optional<std::string_view>(*popularityYours) : std::nullopt);
    std::optional<std::string> difficulty;
    if (m.difficulty)
        difficulty = Texts::difficulty(
            *m.difficulty,
            difficultyYours ? std::optional<std::string_view>(*difficultyYours) : std::nullopt);
    if (m.popularAndEasier && popularity && difficulty) {
        std::string place;
        if (!m.rank)
            place = Texts::notYet(m.depth);
        else if (*m.rank <= BetterKeywords::rankedWithin)
            place = Texts::alreadyAt(ranked(*m.rank));
        else
            place = Texts::at(ranked(*m.rank));
        return Texts::better(*popularity, *difficulty, place);
    }
    std::string figures;
    if (popularity && difficulty)
        figures = Texts::figures(*popularity, *difficulty);
    else
        figures = popularity ? *popularity : difficulty.value_or(std::string());
    return Texts::alreadyThere(ranked(m.rank.value_or(0)), figures);
}

// One line per market, then a closing line without a country that gives the latest search day
// among them. The early return also guards front(), which needs a non-empty list.
std::vector<StepLine> NextStep::betterKeywordEvidence() const
{
    std::vector<StepLine> lines;
    if (!better || better->markets.empty()) return lines;
    Day latest = better->markets.front().searchedOn;
    for (const auto& market : better->markets) {
        lines.emplace_back(std::vector<std::string>{market.country}, std::nullopt,
                           whyBetter(market));
        latest = std::max(latest, market.searchedOn);
    }
    lines.emplace_back(std::vector<std::string>{}, std::nullopt,
                       Strings::BetterKeywords::searchedOn(Strings::shortDay(latest)));
    return lines;
}

} // namespace tallisk
