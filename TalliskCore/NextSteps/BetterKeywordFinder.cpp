/*
 * Finds search terms an app could use beyond those it tracks, and describes how far the weekly
 * search for them has come. The database form of candidates() gathers competitors' terms, store
 * suggestions and the names of apps ranked above, lets brands() pick out the words to avoid, and
 * hands everything to the other form, which filters, scores and ranks without the database. week()
 * builds one record with the help of searches() and baseline(); summary(), emptyTitle() and
 * emptyLines() only read that record to choose the words shown.
 */
#include "NextSteps/BetterKeywordFinder.h"

#include "Competitors/TheirKeywordsText.h"
#include "Keywords/AppTitle.h"
#include "Keywords/OpportunityScan.h"
#include "Keywords/PopularityEstimates.h"
#include "NextSteps/NextStepsWords.h"
#include "NextSteps/OpportunityScanRun.h"
#include "ReadModels/Fiche.h"
#include "ReadModels/ShownDay.h"
#include "Records/Competition.h"
#include "Records/Demand.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/CountryOrder.h"
#include "Strings/TextHelpers.h"
#include "Strings/ToDo.h"
#include "Text/TextFolding.h"

#include <algorithm>
#include <map>
#include <sstream>

namespace tallisk::BetterKeywords {

namespace {

constexpr std::int64_t kSuggestedDays = 13;
constexpr std::int64_t kCompetitorDays = 27;
constexpr std::size_t kTopApps = 10;
constexpr std::size_t kMostWords = 4;

std::vector<std::string> spaceWords(std::string_view text)
{
    std::vector<std::string> words;
    std::istringstream in{std::string(text)};
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

// Puts single spaces between the words, so joining the result of spaceWords() also removes
// doubled, leading and trailing blanks.
std::string joined(const std::vector<std::string>& words)
{
    std::string out;
    for (const auto& word : words) {
        if (!out.empty()) out += ' ';
        out += word;
    }
    return out;
}

// The name before its first separator, as an app's shown name is cut.
std::string shortName(const std::string& name)
{
    // Only the name is set, so the cut is the one TrackedApp::displayName() makes and not a second
    // rule kept here. brands() compares the result with the full name to learn whether anything
    // was cut off.
    TrackedApp app;
    app.name = name;
    return app.displayName();
}

std::string lowered(std::string_view text)
{
    return composedLowercase(text);
}

} // namespace

// A word is taken for a brand when it stands alone before the cut in some app's name and is not an
// ordinary word in the names and subtitles read. If "Lantern: Sleep Diary" is cut to "Lantern",
// then "lantern" becomes a candidate while "sleep" and "diary" become common. Should another
// result be called "Camping Lantern" with nothing to cut, "lantern" is common as well and is no
// longer a brand.
std::set<std::string> brands(const TrackedApp& app, const std::vector<TrackedApp>& apps,
                             const std::vector<TopApp>& tops)
{
    std::set<std::string> candidates;
    std::set<std::string> common;
    const auto read = [&](const std::string& name, const std::optional<std::string>& subtitle) {
        const auto words = Fiche::words(name);
        const auto cut = shortName(name);
        std::optional<std::string> brand;
        if (cut != name) {
            const auto cutWords = Fiche::words(cut);
            if (cutWords.size() == 1) brand = cutWords.front();
        }
        if (brand) candidates.insert(termKey(*brand));
        for (const auto& word : words)
            if (!brand || word != *brand) common.insert(termKey(word));
        if (subtitle)
            for (const auto& word : Fiche::words(*subtitle))
                common.insert(termKey(word));
    };
    for (const auto& top : tops) {
        if (top.empty() || !top.front()) continue;
        read(*top.front(), top.size() > 1 ? top[1] : std::nullopt);
    }
    // Followed apps of the same store that are not the user's are read by name alone; that can add
    // a brand and can also rule one out.
    for (const auto& other : apps)
        if (!other.isMine && other.store == app.store) read(other.name, std::nullopt);
    // The user's own names and labels only add candidates. Their other words stay out of `common`,
    // so they cannot rule out a brand found elsewhere.
    for (const auto& own : apps) {
        if (!own.isMine || own.store != app.store) continue;
        const auto cut = shortName(own.name);
        if (cut != own.name) {
            const auto words = Fiche::words(cut);
            if (words.size() == 1) candidates.insert(termKey(words.front()));
        }
        if (own.label) {
            const auto words = Fiche::words(*own.label);
            if (words.size() == 1) candidates.insert(termKey(words.front()));
        }
    }
    std::set<std::string> found;
    for (const auto& candidate : candidates)
        if (!common.contains(candidate)) found.insert(candidate);
    return found;
}

// Each source goes through `add`, which filters a term and sums its weight under its termKey, so
// spellings that share a key share one score. The table is then ranked and cut to `limit`.
// Excluded texts block only a whole term with the same key, whereas a brand blocks every term that
// has it among its words.
std::vector<Candidate> candidates(const std::vector<CompetitorTerm>& competitors,
                                  const std::vector<std::vector<std::string>>& suggested,
                                  const std::vector<TopApp>& tops,
                                  const std::set<std::string>& excluded,
                                  const std::set<std::string>& brands, std::size_t limit)
{
    struct Entry {
        std::string term;
        std::int64_t score = 0;
        // One sum per source, indexed by the enum's numeric value, so every Source must have a
        // value below the size of kAllSources.
        std::array<std::int64_t, kAllSources.size()> weights{};
    };
    std::set<std::string> excludedKeys;
    for (const auto& text : excluded)
        excludedKeys.insert(termKey(text));
    std::set<std::string> brandKeys;
    for (const auto& text : brands)
        brandKeys.insert(termKey(text));

    std::map<std::string, Entry> table;
    std::vector<std::string> met; // keys in first-mention order, for a deterministic start
    const auto add = [&](std::string_view term, Source source, std::int64_t weight) {
        const auto words = spaceWords(term);
        const auto line = lowered(joined(words));
        // The checks run on the lowercased, single-spaced line, which is also the text a candidate
        // shows. A phrase of five words is dropped, one of four can stay.
        if (line.empty() || AppTitle::looksLikeATitle(line) || words.size() > kMostWords ||
            !TheirKeywords::isLongEnough(line))
            return;
        const auto key = termKey(line);
        if (excludedKeys.contains(key)) return;
        // Compares whole words of the key: the brand "lantern" drops "lantern app" but not
        // "lanterns".
        for (const auto& word : spaceWords(key))
            if (brandKeys.contains(word)) return;
        const auto fiche = Fiche::words(line);
        if (std::ranges::none_of(fiche, [](const auto& w) { return NextSteps::isSearchWord(w); }))
            return;
        // The first mention fixes the spelling shown; later ones with the same key only add
        // weight.
        auto [entry, added] = table.try_emplace(key, Entry{line, 0, {}});
        if (added) met.push_back(key);
        entry->second.score += weight;
        entry->second.weights[static_cast<std::size_t>(source)] += weight;
    };

    // Three points for each app using the term, and at least three: 4 apps give 12, a count of 0
    // still gives 3.
    for (const auto& competitor : competitors)
        add(competitor.term, Source::competitor, 3 * std::max<std::int64_t>(competitor.apps, 1));
    // A term repeated within one list counts once, but each further list holding it adds 2 again,
    // so three lists give 6.
    for (const auto& list : suggested) {
        std::set<std::string> seen;
        for (const auto& term : list)
            if (seen.insert(termKey(term)).second) add(term, Source::suggested, 2);
    }
    // The name and subtitle of one app share `seen`, so a phrase in both adds 1 for that app, not
    // 2. Fields after the second are not read.
    for (const auto& top : tops) {
        std::set<std::string> seen;
        for (std::size_t field = 0; field < top.size() && field < 2; ++field) {
            if (!top[field]) continue;
            const auto words = TheirKeywords::words(top[field]);
            for (const auto* group : {&words.words, &words.pairs})
                for (const auto& phrase : *group)
                    if (seen.insert(termKey(phrase)).second) add(phrase, Source::topTen, 1);
        }
    }

    std::vector<std::pair<std::string, Candidate>> ranked;
    ranked.reserve(met.size());
    for (const auto& key : met) {
        const auto& entry = table.at(key);
        // The source shown is the one that gave the most weight, not the one met first. The
        // comparison is strict, so on a tie the source earlier in kAllSources stays.
        Source best = kAllSources.front();
        for (const Source source : kAllSources)
            if (entry.weights[static_cast<std::size_t>(source)] >
                entry.weights[static_cast<std::size_t>(best)])
                best = source;
        ranked.emplace_back(key, Candidate{entry.term, best, entry.score});
    }
    // At equal scores the longer phrase goes first, "sleep diary" before "sleep", and then the key
    // decides. Keys are unique in the table, so no two entries tie and the order is the same on
    // every run.
    std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) {
        if (a.second.score != b.second.score) return a.second.score > b.second.score;
        const auto aWords = spaceWords(a.second.term).size();
        const auto bWords = spaceWords(b.second.term).size();
        if (aWords != bWords) return aWords > bWords;
        return a.first < b.first;
    });
    std::vector<Candidate> out;
    for (std::size_t i = 0; i < ranked.size() && i < limit; ++i)
        out.push_back(std::move(ranked[i].second));
    return out;
}

// Falls back one day when nothing is stored for `today`, such as before that day's results are in.
// Both days empty gives an empty list.
std::vector<SearchEntry> top(const TalliskDatabase& db, std::int64_t phraseID, Day today)
{
    auto entries = db.serp(today, phraseID);
    if (entries.empty()) entries = db.serp(today.adding(-1), phraseID);
    return entries;
}

std::vector<Candidate> candidates(const TalliskDatabase& db, const TrackedApp& app,
                                  const Market& market, const std::vector<TrackedApp>& apps,
                                  const std::vector<TrackingRow>& trackings, Day today,
                                  std::size_t limit)
{
    if (!app.id) return {};
    const auto key = Demand::cacheKey(market);
    // Rows are matched by the market's cache key, the same key the suggestion lists are read with
    // below.
    std::vector<const TrackingRow*> rows;
    for (const auto& row : trackings)
        if (row.app.id == app.id && Demand::cacheKey(row.phrase.market) == key)
            rows.push_back(&row);

    std::set<std::string> excluded{termKey(app.name), termKey(app.displayName())};
    // Suggestion lists are kept when their prefix is a tracked phrase or one of its long enough
    // words. Tracking "sleep diary" thus admits the lists for "sleep diary", "sleep" and "diary",
    // provided isLongEnough() accepts the single words.
    std::set<std::string> prefixWords;
    for (const auto* row : rows) {
        const auto phrase = termKey(row->phrase.text);
        excluded.insert(phrase);
        prefixWords.insert(phrase);
        for (const auto& word : spaceWords(phrase))
            if (TheirKeywords::isLongEnough(word)) prefixWords.insert(word);
    }

    // The map is ordered by prefix text, which is the order the lists are taken in.
    std::vector<std::vector<std::string>> suggested;
    for (auto& [prefix, list] : db.suggestionLists(key, today.adding(-kSuggestedDays)))
        if (prefixWords.contains(termKey(prefix))) suggested.push_back(std::move(list));

    const auto competitors =
        db.competitorSearches(*app.id, market.country, today.adding(-kCompetitorDays));

    // The user's apps in this store give no terms through the results. The app's own id is added
    // separately, so it is covered even when it is not marked as the user's.
    std::set<std::string> own;
    for (const auto& other : apps)
        if (other.isMine && other.store == app.store) own.insert(other.storeID);
    own.insert(app.storeID);

    std::vector<TopApp> tops;
    std::set<std::string> metIDs;
    for (const auto* row : rows) {
        // A tracking that begins after `today` is passed over, and so is a phrase without an id,
        // since results are looked up by that id.
        if (today < row->since || !row->phrase.id) continue;
        auto entries = top(db, *row->phrase.id, today);
        if (entries.size() > kTopApps) entries.resize(kTopApps);
        // Only apps ranked above this one are kept: at fourth place the first three stay. When the
        // app is not among the first ten, find_if gives the end, nothing is erased and all of them
        // stay.
        const auto mine = std::ranges::find_if(
            entries, [&](const SearchEntry& entry) { return entry.id == app.storeID; });
        entries.erase(mine, entries.end());
        for (auto& entry : entries) {
            // An app found under several keywords is taken once, so its name does not gain weight
            // with each keyword it ranks for.
            if (own.contains(entry.id) || !metIDs.insert(entry.id).second) continue;
            tops.push_back({std::move(entry.name), std::move(entry.subtitle)});
        }
    }

    return candidates(competitors, suggested, tops, excluded, brands(app, apps, tops), limit);
}

// Collects the figures of the keywords already tracked in one market, which week() counts to see
// whether there is enough to compare with. Results are gathered for all keywords first, and
// difficulty is worked out in a second pass after the single read of the apps.
Baseline baseline(const TalliskDatabase& db, const Market& market,
                  const std::vector<TrackingRow>& rows, const TopReader& top)
{
    const auto key = Demand::cacheKey(market);
    Baseline made;
    std::set<std::string> seen;
    std::vector<std::vector<std::string>> tops; // the first results of each keyword, by store id
    std::set<std::string> met;
    for (const auto& row : rows) {
        if (Demand::cacheKey(row.phrase.market) != key) continue;
        if (!seen.insert(termKey(row.phrase.text)).second) continue;
        // A keyword lands in one popularity list at most: Apple's figure goes first, and an
        // estimate is used only without it.
        if (const auto figure = PopularityEstimates::figure(row.phrase.text, market, db)) {
            if (const auto apple = figure->apple())
                made.apple.push_back(*apple);
            else if (const auto estimate = figure->estimate())
                made.estimated.push_back(estimate->value);
        }
        // Popularity has been counted by now; a phrase without an id lacks only its difficulty.
        if (!row.phrase.id) continue;
        auto entries = top(*row.phrase.id);
        if (entries.size() > kTopApps) entries.resize(kTopApps);
        auto& ids = tops.emplace_back();
        for (const auto& entry : entries) {
            ids.push_back(entry.id);
            met.insert(entry.id);
        }
    }
    // One read for every keyword's apps: the keywords of a market share most of them, and an
    // app's stored face does not depend on the others read with it.
    const auto stored = db.storeApps(market.store, std::vector<std::string>(met.begin(), met.end()),
                                     market.country);
    for (const auto& ids : tops) {
        // A result whose app is not stored keeps its place as an empty face, so Competition::of()
        // sees one element per result and not a shorter list.
        std::vector<std::optional<AppFace>> faces;
        for (const auto& id : ids) {
            const auto found = stored.find(id);
            faces.push_back(found == stored.end() ? std::nullopt
                                                  : std::optional<AppFace>(found->second.face));
        }
        if (const auto competition = Competition::of(faces))
            made.difficulty.push_back(Competition::difficulty(competition->medianReviews));
    }
    return made;
}

// Sums up the answered searches of one week for one store, or gives nothing when there were none.
// The same term counts once per market, so "sleep" in two markets makes 2 phrases, while two
// markets of one country add that country once.
std::optional<Week::Searches> searches(const TalliskDatabase& db, std::int64_t appID, Store store,
                                       Day week)
{
    std::optional<Week::Searches> made;
    std::set<std::string> phrases;
    std::set<std::string> countries;
    for (const auto& [market, found] : db.scanRows(appID, week)) {
        if (market.store != store || !found.answered) continue;
        // The first answered row opens the record with its own day at both ends; the lines after
        // it only widen that range.
        if (!made) made = Week::Searches{week, 0, {}, found.day, found.day};
        made->first = std::min(made->first, found.day);
        made->last = std::max(made->last, found.day);
        phrases.insert(Demand::cacheKey(market) + "|" + termKey(found.term));
        countries.insert(market.country);
    }
    if (!made) return std::nullopt;
    made->phrases = static_cast<std::int64_t>(phrases.size());
    made->countries = sortedCountries(std::vector<std::string>(countries.begin(), countries.end()));
    return made;
}

std::optional<Week> week(const TalliskDatabase& db, const TrackedApp& app, Day today,
                         const std::set<std::int64_t>& unreleased,
                         const std::vector<TrackingRow>& trackings, bool reasons)
{
    // No record is made for an app that is not the user's, is a draft, has no id or is unreleased,
    // nor for the Mac App Store. Testing the id before `unreleased` matters, since the lookup
    // dereferences it.
    if (!app.isMine || app.isDraft() || app.store == Store::mac || !app.id ||
        unreleased.contains(*app.id))
        return std::nullopt;
    Week record;
    record.week = OpportunityScan::week(today);
    record.store = app.store;
    record.done = db.setting(OpportunityScan::weekKey) == record.week.string();
    // Searches of an earlier week stand in when this week has none; the week stored with them lets
    // summary() tell the two apart.
    record.latest = searches(db, *app.id, app.store, record.week);
    if (!record.latest) record.latest = searches(db, *app.id, app.store, record.week.adding(-7));
    // Set only when the week's search is done, so summary() can read an empty `next` as a search
    // still under way or not yet begun.
    if (record.done) record.next = record.week.adding(14);
    record.storeBusy = !record.done && !OpportunityScan::quiet(searchHost(app.store), db, today);

    if (reasons && app.store != Store::googlePlay) {
        const auto rows = OpportunityScan::appRows(app, trackings, today);
        const auto markets = OpportunityScan::scannedMarkets(app, trackings);
        // The keywords' results as the pages show them: once measuring has stopped, none are
        // stored for today or yesterday, and every market would look short of figures.
        const Day shown = ShownDay::read(db, today).day;
        const TopReader reader = [&](std::int64_t phraseID) { return top(db, phraseID, shown); };
        for (const auto& market : markets) {
            const auto figures = baseline(db, market, rows, reader);
            // Either kind of popularity figure is enough, but the two are not added up: if
            // fewestTracked were 5, four Apple figures and four estimates would still be too few.
            // Difficulty has to reach the minimum as well.
            const bool few = (figures.apple.size() < fewestTracked &&
                              figures.estimated.size() < fewestTracked) ||
                             figures.difficulty.size() < fewestTracked;
            // Markets can share a country, and the list is shown as country names, so each country
            // goes in once.
            if (few &&
                std::ranges::find(record.fewToCompare, market.country) == record.fewToCompare.end())
                record.fewToCompare.push_back(market.country);
        }
    }
    return record;
}

namespace {

std::string countryNames(const std::vector<std::string>& codes)
{
    std::vector<std::string> names;
    names.reserve(codes.size());
    for (const auto& code : codes)
        names.push_back(Strings::countryName(code));
    return Strings::list(names);
}

} // namespace

// Two facts choose the sentence: which week `latest` belongs to, if there is one, and whether
// `next` is set, meaning this week's search is done. An earlier week's searches are mentioned only
// while this week's is unfinished; once it is done without any, the text gives just the next day.
std::string summary(const Week& week)
{
    namespace ToDo = Strings::ToDo;
    const auto& latest = week.latest;
    if (!latest) {
        if (!week.next) return std::string(ToDo::firstSearch());
        return ToDo::nothingToSearch(Strings::shortDay(*week.next));
    }
    const auto phrases = ToDo::phrases(latest->phrases);
    const auto countries = countryNames(latest->countries);
    if (latest->week == week.week) {
        if (!week.next) return ToDo::searching(phrases, countries);
        const auto next = Strings::shortDay(*week.next);
        // A search that took place on a single day is told with one date instead of a range from
        // that day to itself.
        if (latest->first == latest->last)
            return ToDo::searchedOn(Strings::shortDay(latest->first), phrases, countries, next);
        return ToDo::searchedFrom(Strings::shortDay(latest->first), Strings::shortDay(latest->last),
                                  phrases, countries, next);
    }
    if (!week.next) return ToDo::lastSearched(Strings::shortDay(latest->last), phrases, countries);
    return ToDo::nothingToSearch(Strings::shortDay(*week.next));
}

std::string emptyTitle(const Week& week)
{
    return std::string(week.done ? Strings::ToDo::noBetter() : Strings::ToDo::noBetterYet());
}

std::vector<std::string> emptyLines(const Week& week)
{
    namespace ToDo = Strings::ToDo;
    std::vector<std::string> lines;
    // Said only after a finished search of this very week with at least one phrase answered;
    // results carried over from an earlier week do not count.
    if (week.done && week.latest && week.latest->week == week.week && week.latest->phrases > 0)
        lines.emplace_back(ToDo::noneBeatsYours());
    // The few-figures line is left to the other stores, as week() does not fill `fewToCompare` for
    // Google Play.
    if (week.store == Store::googlePlay)
        lines.emplace_back(ToDo::playTopThirtyOnly());
    else if (!week.fewToCompare.empty())
        lines.push_back(ToDo::fewToCompare(countryNames(week.fewToCompare)));
    if (week.storeBusy) lines.push_back(ToDo::storeBusy(Strings::storeSubject(week.store)));
    return lines;
}

} // namespace tallisk::BetterKeywords
