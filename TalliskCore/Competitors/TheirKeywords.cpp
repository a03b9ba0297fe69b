/*
 * Runs the keyword search for one competitor in one market and reads its stored outcome back for
 * display. A run asks autocomplete about words from the competitor's listing and the user's
 * tracked phrases, builds candidates from the answers, searches them, and then estimates the
 * popularity of those where the competitor shows. Each answer is written to the database before
 * the next request, and the later steps read from there, so an interrupted run can be taken up
 * again the same day. The run is marked finished last, and that mark decides whether another may
 * start.
 */
#include "Competitors/TheirKeywords.h"

#include "Keywords/Demand.h"
#include "Keywords/PopularityEstimates.h"
#include "Keywords/PopularityEstimator.h"
#include "Keywords/SuggestionBook.h"
#include "Records/ListingSnapshot.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "StoreAccess/Search/SearchService.h"
#include "Strings/TheirKeywords.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk::TheirKeywords {

namespace {

// Matches on store and country alone, so phrases tracked for the user's other apps or in other
// markets don't count as tracked here.
std::vector<std::string> trackedPhrases(const TalliskDatabase& db, const TrackedApp& yours,
                                        const Market& market)
{
    std::vector<std::string> phrases;
    for (const auto& row : db.trackings())
        if (row.app.id == yours.id && row.phrase.market.store == market.store &&
            row.phrase.market.country == market.country)
            phrases.push_back(row.phrase.text);
    return phrases;
}

// Where `storeID` first stands in the page, from 1.
std::optional<std::int64_t> placeOf(const SearchPage& page, std::string_view storeID)
{
    const auto found = std::find(page.ids.begin(), page.ids.end(), storeID);
    if (found == page.ids.end()) return std::nullopt;
    return static_cast<std::int64_t>(found - page.ids.begin()) + 1;
}

// Turns one result page into the record that is stored. Even a page that lists neither app gives a
// record, so the phrase counts as searched and is not sent again that day.
Searched searchedOf(const Candidate& candidate, const SearchPage& page, const Target& target,
                    const TrackedApp& yours)
{
    Searched searched{candidate.term, candidate.source, std::nullopt, std::nullopt, std::nullopt};
    // The store answered for another term: its places say nothing of this one.
    if (page.spellCorrection) return searched;
    searched.theirRank = placeOf(page, target.storeID);
    searched.yourRank = placeOf(page, yours.storeID);
    std::vector<std::optional<AppFace>> faces;
    for (std::size_t i = 0; i < std::min<std::size_t>(10, page.ids.size()); ++i) {
        const auto face = page.faces.find(page.ids[i]);
        // A listed app without a known face still takes its slot as an empty value, so the
        // competition is judged on the number of apps really listed, up to ten.
        faces.push_back(face == page.faces.end() ? std::nullopt : std::optional(face->second));
    }
    searched.competition = Competition::of(faces);
    return searched;
}

// The estimates to make: phrases where the competitor shows, best place first, without a
// store-ads figure or a fresh estimate.
std::vector<std::string> toEstimate(const TalliskDatabase& db, std::vector<Searched> searched,
                                    const Market& market, Day today)
{
    // Must come before the sort, whose comparison dereferences the rank. The list is taken by
    // value, so the caller's copy keeps its order.
    std::erase_if(searched, [](const Searched& s) { return !s.theirRank; });
    std::stable_sort(searched.begin(), searched.end(), [](const Searched& a, const Searched& b) {
        return *a.theirRank < *b.theirRank;
    });
    std::vector<std::string> terms;
    for (const auto& s : searched) {
        // The popularity figure is looked up only for a store where it counts; for other stores
        // the estimate alone decides.
        if (PopularityFigure::applesFigureCounts(market.store) &&
            db.popularity(s.term, market.country))
            continue;
        const auto estimate = db.popularityEstimate(s.term, market.store, market.country);
        // An estimate exactly one lifetime old is no longer fresh and is made again.
        if (estimate && estimate->day > today.adding(-PopularityEstimate::lifetime)) continue;
        terms.push_back(s.term);
    }
    return terms;
}

} // namespace

// Store ids are qualified by their store, so the same id on two stores gives two different
// targets.
std::string Target::id() const
{
    return std::string{rawValue(store)} + ":" + storeID;
}

std::string Row::id() const
{
    return termKey(term);
}

Ending run(const Target& target, const TrackedApp& yours, const Market& market, TalliskDatabase& db,
           SearchService& search, Day today,
           const std::function<std::chrono::system_clock::time_point()>& now,
           const std::function<void(const Progress&)>& progress, std::stop_token stop)
{
    if (!yours.id) throw StorageError::corrupt("app without id");
    const auto appID = *yours.id;
    const auto& competitor = target.storeID;
    const auto& country = market.country;
    // No stored run reads as not finished, so the first run of the day passes.
    if (db.theirKeywordsRunFinished(appID, competitor, country, today).value_or(false))
        return Ending::alreadyToday;
    db.startTheirKeywordsRun(appID, competitor, country, today, now());
    // What earlier attempts of the same day stored. It is used twice below: to keep their phrases
    // from being offered again and to charge them to the budget.
    const auto earlier = db.theirKeywords(appID, competitor, country, today);
    // Failed searches store no phrase, yet they were sent: they spend the day's budget too.
    const auto failedEarlier = db.theirKeywordsFailures(appID, competitor, country, today);

    // Holds a pointer to the database and is used again for the estimates, so both steps share one
    // book.
    SuggestionBook book{&db, search, market, today, now()};
    const auto named = listing(target, market, db, today);
    const auto tracked = trackedPhrases(db, yours, market);

    // Words to ask autocomplete about, each list later offered under its seed's source.
    std::vector<std::pair<std::string, Source>> seeds;
    {
        std::set<std::string> seen;
        // The first source to bring a word keeps it: a word from the competitor's name that also
        // comes up as a prefix of the user's phrases stays under the suggested source.
        auto seed = [&](const std::string& text, Source source) {
            if (seen.insert(termKey(text)).second) seeds.emplace_back(text, source);
        };
        for (const auto& word : words(named.name).words)
            seed(word, Source::suggested);
        for (const auto& word : words(named.subtitle).words)
            seed(word, Source::suggested);
        for (const auto& prefix : Demand::prefixes(tracked))
            seed(lowercased(prefix), Source::yours);
        // Cuts from the end, so the user's own prefixes go first, then the subtitle's words, and
        // the words of the name last.
        if (static_cast<std::int64_t>(seeds.size()) > suggestionsPerRun)
            seeds.resize(static_cast<std::size_t>(suggestionsPerRun));
    }

    std::vector<std::vector<std::string>> suggested;
    std::vector<std::vector<std::string>> ofYours;
    const auto seedCount = static_cast<std::int64_t>(seeds.size());
    for (std::int64_t i = 0; i < seedCount; ++i) {
        if (stop.stop_requested()) return Ending::stopped;
        progress({Phase::reading, i, seedCount});
        const auto& [text, source] = seeds[static_cast<std::size_t>(i)];
        // A word without an answer is skipped and does not end the run; its list is merely missing
        // from the candidates.
        if (auto list = book.terms(text, FetchScope{stop}))
            (source == Source::suggested ? suggested : ofYours).push_back(std::move(*list));
    }

    // Phrases of the last 30 days on which the competitor was already seen. They are offered
    // first, being known to show it.
    const auto measured = db.searchesShowing(competitor, market, today.adding(-30));
    auto offered = tracked;
    for (const auto& s : earlier)
        offered.push_back(s.term);
    const auto spent = static_cast<std::int64_t>(earlier.size()) + failedEarlier;
    // The budget covers the whole day: with 45 phrases stored and 5 failures earlier, 60 - 50
    // leaves 10 candidates. The lower bound of 0 keeps an overspent day from passing a negative
    // limit.
    const auto chosen = candidates(named.name, named.subtitle, measured, suggested, ofYours,
                                   offered, std::max<std::int64_t>(0, searchesPerRun - spent));

    const auto candidateCount = static_cast<std::int64_t>(chosen.size());
    int failuresInARow = 0;
    for (std::int64_t j = 0; j < candidateCount; ++j) {
        if (stop.stop_requested()) return Ending::stopped;
        progress({Phase::searching, j, candidateCount});
        const auto& candidate = chosen[static_cast<std::size_t>(j)];
        const auto answer = search.search(candidate.term, market, FetchScope{stop});
        if (const auto* page = std::get_if<SearchResult::Page>(&answer.value)) {
            // Stored before the next search, so a stop right after this loses nothing.
            db.saveTheirKeyword(searchedOf(candidate, page->page, target, yours), appID, competitor,
                                country, today, now());
            failuresInARow = 0;
        } else if (const auto* failed = std::get_if<SearchResult::Failed>(&answer.value)) {
            // Written down at once, because a failure leaves no phrase behind and a later attempt
            // would otherwise not know of it.
            db.countTheirKeywordsFailure(appID, competitor, country, today);
            // A block ends the run at the first failure, others at the third in a row; two
            // failures, a page and two more failures go on, since the page resets the count.
            if (failed->reason == FailureReason::blocked || ++failuresInARow >= 3)
                return Ending::unanswered;
        } else {
            // Being offline is not counted as a failure, so it spends none of the day's budget.
            return Ending::offline;
        }
    }

    // Read back from the database rather than collected in the loop, so phrases found by earlier
    // attempts of the day get their estimates too.
    const auto terms =
        toEstimate(db, db.theirKeywords(appID, competitor, country, today), market, today);
    const auto estimateCount = static_cast<std::int64_t>(terms.size());
    // Three unanswered terms in a row end the estimates but not the run: it goes on to be marked
    // finished with the estimates it has.
    int unansweredInARow = 0;
    for (std::int64_t i = 0; i < estimateCount && unansweredInARow < 3; ++i) {
        if (stop.stop_requested()) return Ending::stopped;
        progress({Phase::estimating, i, estimateCount});
        // Taken before the request, so the stored time is when the estimate began.
        const auto at = now();
        const auto& term = terms[static_cast<std::size_t>(i)];
        const auto finding = PopularityEstimator::find(term, book, FetchScope{stop});
        if (!finding) {
            ++unansweredInARow;
            continue;
        }
        unansweredInARow = 0;
        const auto* suggestedAt = std::get_if<PopularityEstimator::Suggested>(&*finding);
        // A finding that is not a suggestion is stored too, with no letters, place or typed text.
        // That keeps the term from being asked about again while the estimate is fresh.
        const auto estimate =
            suggestedAt ? PopularityEstimate::of(suggestedAt->letters, suggestedAt->place,
                                                 suggestedAt->typed, today)
                        : PopularityEstimate::of(std::nullopt, std::nullopt, std::nullopt, today);
        db.savePopularityEstimate(estimate, term, market.store, country, at);
    }

    // Reached only when no step returned early. After a stop, an offline answer or too many
    // failures the run stays open, and a later call the same day continues it.
    db.finishTheirKeywordsRun(appID, competitor, country, today, now());
    return Ending::finished;
}

// Reads the phrases of the last day that has a run and joins them with what is known now:
// popularity and tracked marks are looked up at this moment, not stored with the run.
std::optional<Result> latest(const TalliskDatabase& db, const TrackedApp& yours,
                             std::string_view competitor, const Market& market)
{
    if (!yours.id) return std::nullopt;
    const auto day = db.lastTheirKeywordsDay(*yours.id, competitor, market.country);
    if (!day) return std::nullopt;
    const auto searched = db.theirKeywords(*yours.id, competitor, market.country, *day);
    const bool finished =
        db.theirKeywordsRunFinished(*yours.id, competitor, market.country, *day).value_or(false);
    // Compared by term key on both sides, so a phrase counts as tracked whenever the two spellings
    // share a key.
    std::set<std::string> trackedKeys;
    for (const auto& phrase : trackedPhrases(db, yours, market))
        trackedKeys.insert(termKey(phrase));

    Result result{*day, static_cast<std::int64_t>(searched.size()), finished, {}};
    for (const auto& s : searched) {
        // Phrases without the competitor get no row but remain in the searched count, which was
        // taken from the full list above.
        if (!s.theirRank) continue;
        result.rows.push_back({s.term, s.source, *s.theirRank, s.yourRank, s.competition,
                               PopularityEstimates::figure(s.term, market, db),
                               trackedKeys.contains(termKey(s.term))});
    }
    std::stable_sort(result.rows.begin(), result.rows.end(), [](const Row& a, const Row& b) {
        if (a.theirRank != b.theirRank) return a.theirRank < b.theirRank;
        // Both terms are brought to composed form first, so that the same letters encoded
        // differently sort alike.
        return composed(a.term) < composed(b.term);
    });
    return result;
}

// An unfinished run of today may go on, and one of an earlier day may be followed by a new one.
bool canRun(const std::optional<Result>& result, Day today)
{
    return !result || result->day < today || !result->finished;
}

// Looks the competitor up among the followed apps by store and store id. Without a match, or
// without a stored snapshot, the name and subtitle carried by the target are returned unchanged.
Listing listing(const Target& target, const Market& market, const TalliskDatabase& db, Day today)
{
    Listing fallback{target.name, target.subtitle};
    const auto apps = db.apps();
    const auto app = std::find_if(apps.begin(), apps.end(), [&](const TrackedApp& a) {
        return a.store == target.store && a.storeID == target.storeID;
    });
    if (app == apps.end() || !app->id) return fallback;
    auto snapshot = db.snapshot(*app->id, market.country, today);
    if (!snapshot) {
        // Today's snapshot is preferred; the last one stored stands in when there is none for
        // today.
        if (auto last = db.lastSnapshot(*app->id, market.country, today))
            snapshot = std::move(last->snapshot);
    }
    if (!snapshot) return fallback;
    const auto field = [&](ListingField f) -> std::optional<std::string> {
        const auto found = snapshot->fields.find(f);
        if (found == snapshot->fields.end()) return std::nullopt;
        return found->second;
    };
    // Google Play listings have a short description where the App Store has a subtitle, so that
    // field takes its part.
    const auto subtitleField =
        target.store == Store::googlePlay ? ListingField::shortDescription : ListingField::subtitle;
    return {field(ListingField::name).value_or(target.name),
            field(subtitleField) ? field(subtitleField) : target.subtitle};
}

std::string progressText(const Progress& progress)
{
    // Done counts finished steps, while the line names the one under way: 2 done of 10 reads as
    // step 3. The cap keeps it from passing the total, and a total of 0 still gives step 1.
    const auto step = std::min(progress.done + 1, std::max<std::int64_t>(progress.total, 1));
    switch (progress.phase) {
    case Phase::searching:
        return Strings::TheirKeywords::searching(step, progress.total);
    case Phase::estimating:
        return Strings::TheirKeywords::estimating(step, progress.total);
    case Phase::reading:
        break;
    }
    return std::string{Strings::TheirKeywords::reading()};
}

} // namespace tallisk::TheirKeywords
