/*
 * Turns the rows of an export into tracked apps, phrases, popularity figures, notes and tags.
 * survey compares the file with the database and works out both the plan and the rows still to be
 * tracked; plan returns that summary alone, while apply surveys again and then writes. Rows, apps
 * and phrases are matched through text keys, so both sides of a lookup have to build them the same
 * way. The writes depend on their order: apps and concepts give the ids that phrases and trackings
 * need, and notes come last because they attach to concepts found at that moment.
 */
#include "MCP/AstroImport.h"

#include "Competitors/CompetitorFollow.h"
#include "Countries/OnboardingCountries.h"
#include "Records/KeywordNotes.h"
#include "Storage/TalliskDatabase.h"
#include "Text/Concatenation.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <set>
#include <unordered_map>

namespace tallisk::AstroImport {

namespace {

constexpr char kKeySeparator = '|';

// Composing first gives an accented letter typed as letter plus mark the same key as the single
// character. Accents themselves still count here, unlike in keywordForm.
std::string keywordKey(std::string_view keyword)
{
    return lowercased(composed(keyword));
}

std::string joined(std::initializer_list<std::string_view> parts)
{
    std::string key;
    bool first = true;
    for (std::string_view part : parts) {
        // The flag, not an empty key, decides on the separator, so an empty first part keeps its
        // place: "" and "123456" give "|123456".
        if (!first) key += kKeySeparator;
        key += part;
        first = false;
    }
    return key;
}

// The market of a released row on its store; none when its country is no storefront there.
std::optional<Market> marketOf(const Row& row)
{
    const auto store = AstroImport::store(row.platform);
    if (!store) return std::nullopt;
    return OnboardingCountries::market(row.country, *store);
}

// Only for rows that passed released, since the store is dereferenced without a test.
std::string rowKey(const Row& row)
{
    return joined(
        {rawValue(*store(row.platform)), row.appID, row.country, keywordKey(row.keyword)});
}

// Apps of the App Store stores by app key: the import never touches Google Play.
std::unordered_map<std::string, TrackedApp> knownApps(Connection& c)
{
    std::unordered_map<std::string, TrackedApp> known;
    for (auto& app : TalliskDatabase::apps(c)) {
        if (app.store == Store::googlePlay) continue;
        // The key is a string of its own before emplace moves the app away, as std::move is only a
        // cast. When two apps share a key, the first one listed stays.
        known.emplace(appKey(app), std::move(app));
    }
    return known;
}

// Keeps the order of first appearance, at the price of a linear search for each addition.
template <typename Item> void appendOnce(std::vector<Item>& list, Item item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

// When two labels differ only by case or composition, emplace keeps the first concept listed.
std::unordered_map<std::string, std::int64_t> conceptsByLabel(Connection& c)
{
    std::unordered_map<std::string, std::int64_t> byLabel;
    for (const auto& concept_ : TalliskDatabase::concepts(c)) {
        if (concept_.id) byLabel.emplace(keywordKey(concept_.label), *concept_.id);
    }
    return byLabel;
}

// Tags compared as the concept's own are: ignoring letter case.
bool hasTag(const std::vector<std::string>& tags, std::string_view tag)
{
    const std::string lower = lowercased(tag);
    return std::any_of(tags.begin(), tags.end(),
                       [&](const std::string& each) { return lowercased(each) == lower; });
}

} // namespace

// An app id counts from six ASCII digits on: "123456" passes, "12345" and "com.example" do not.
// survey sorts the refused rows by whether their platform has a store.
bool released(const Row& row)
{
    return row.appID.size() >= 6 &&
           std::all_of(row.appID.begin(), row.appID.end(),
                       [](char c) { return c >= '0' && c <= '9'; }) &&
           store(row.platform).has_value();
}

// Leaves one row for each store, app, country and keyword, in order of first appearance. Every row
// returned has a store and a market, which survey relies on when it dereferences both.
std::vector<Row> importable(const std::vector<Row>& rows)
{
    std::vector<std::string> order;
    std::unordered_map<std::string, Row> kept;
    for (const Row& row : rows) {
        if (!released(row) || !marketOf(row)) continue;
        const std::string key = rowKey(row);
        const auto found = kept.find(key);
        if (found == kept.end()) {
            order.push_back(key);
            kept.emplace(key, row);
            continue;
        }
        const auto earliest = std::chrono::system_clock::time_point::min();
        // A row without a date counts as the oldest, so a dated duplicate replaces it; on equal
        // dates the earlier row stays. The replacement takes over the position already recorded in
        // order.
        if (row.lastUpdate.value_or(earliest) > found->second.lastUpdate.value_or(earliest))
            found->second = row;
    }
    std::vector<Row> result;
    for (const auto& key : order)
        result.push_back(kept.at(key));
    return result;
}

// Names a week by the Sunday that starts it, counted in UTC days. The weekday encoding runs from 0
// for Sunday to 6 for Saturday, so a moment on Wednesday the 15th goes back three days to the
// 12th, and a Sunday stays where it is.
std::string week(std::chrono::system_clock::time_point moment)
{
    using namespace std::chrono;
    const sys_days day = floor<days>(moment);
    const sys_days sunday = day - days{weekday{day}.c_encoding()};
    const year_month_day date{sunday};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
    return text;
}

// Has to give the same text as the overload for TrackedApp, because rows are looked up in maps
// filled through that one.
std::string appKey(const Row& row)
{
    const auto rowStore = store(row.platform);
    return joined({rowStore ? rawValue(*rowStore) : std::string_view(), row.appID});
}

std::string appKey(const TrackedApp& app)
{
    return joined({rawValue(app.store), app.storeID});
}

// The language is part of the key, so the same word tracked in another language of one country is
// a separate search.
std::string searchKey(const std::string& app, const Market& market, std::string_view keyword)
{
    return joined({app, market.country, market.language, keywordKey(keyword)});
}

// Carries the store instead of the app, so two apps of one store that share a keyword and market
// share one phrase.
std::string phraseKey(const Market& market, std::string_view keyword)
{
    return joined({rawValue(market.store), market.country, market.language, keywordKey(keyword)});
}

// Matches whole lines only, by putting line breaks around both texts: a note reading "light meter"
// holds "light meter" but not "light". Letter case counts.
bool holds(std::string_view note, std::string_view line)
{
    const std::string text = concatenated({"\n", composed(note), "\n"});
    const std::string wanted = concatenated({"\n", composed(line), "\n"});
    return text.find(wanted) != std::string::npos;
}

Survey survey(const Export& file, Connection& c)
{
    Survey result;
    Plan& plan = result.plan;
    const auto known = knownApps(c);
    std::set<std::string> tracked;
    for (const auto& row : TalliskDatabase::trackings(c)) {
        if (row.app.store == Store::googlePlay) continue;
        tracked.insert(searchKey(appKey(row.app), row.phrase.market, row.phrase.text));
    }

    const auto rows = importable(file.rows);
    std::vector<std::string> appKeys;
    std::map<std::string, std::int64_t> searchesOf;
    std::set<std::string> keywords;
    std::set<std::string> countries;
    std::set<std::string> popularityKeys;
    for (const Row& row : rows) {
        const Market market = *marketOf(row);
        const std::string app = appKey(row);
        // The app is listed before the tracking test, so one whose searches are all tracked
        // already still appears in the plan, with 0 searches.
        appendOnce(appKeys, app);
        if (tracked.contains(searchKey(app, market, row.keyword))) {
            ++plan.alreadyTracked;
        } else {
            result.toTrack.push_back(row);
            ++searchesOf[app];
            keywords.insert(keywordKey(row.keyword));
            countries.insert(row.country);
        }
        // Figures are gathered for searches already tracked too. They need a date, because the
        // week they are filed under comes from it.
        if (!row.popularity || !row.lastUpdate) continue;
        const std::string when = week(*row.lastUpdate);
        const std::string term = lowercased(row.keyword);
        // The key names no app, so when two apps share a keyword, country and week, the first row
        // gives the figure and the second is passed over.
        if (!popularityKeys.insert(joined({when, row.country, term})).second) continue;
        if (TalliskDatabase::hasPopularity(c, when, row.country, term)) continue;
        result.popularities.push_back(
            {row.keyword, row.country, when, *row.popularity, *row.lastUpdate});
    }

    for (const auto& key : appKeys) {
        // Always finds a row, since every key in appKeys was taken from one of these rows.
        const auto first = std::find_if(rows.begin(), rows.end(),
                                        [&](const Row& row) { return appKey(row) == key; });
        Plan::App app;
        app.storeID = first->appID;
        app.store = *store(first->platform);
        app.searches = searchesOf.contains(key) ? searchesOf.at(key) : 0;
        if (const auto found = known.find(key); found != known.end()) {
            app.name = found->second.displayName();
        } else {
            app.isNew = true;
            // A later row may carry the name the first one lacks; the store id stands in when none
            // does.
            const auto named = std::find_if(rows.begin(), rows.end(), [&](const Row& row) {
                return appKey(row) == key && !row.appName.empty();
            });
            app.name = named != rows.end() ? named->appName : first->appID;
        }
        plan.apps.push_back(std::move(app));
    }
    // Searches count each app, country and keyword together: one app with two new keywords in
    // three countries gives 6 searches, 2 keywords and 3 countries.
    plan.searches = static_cast<std::int64_t>(result.toTrack.size());
    plan.keywords = static_cast<std::int64_t>(keywords.size());
    plan.countries = static_cast<std::int64_t>(countries.size());

    std::set<std::string> outside;
    // Goes back to the unfiltered rows, because importable has already dropped the ones reported
    // here. The set lists each country outside the store once, in sorted order.
    for (const Row& row : file.rows) {
        if (released(row)) {
            if (!marketOf(row)) outside.insert(row.country);
            continue;
        }
        const std::string name = row.appName.empty() ? row.appID : row.appName;
        if (!store(row.platform))
            appendOnce(plan.otherStores, Plan::OtherStore{name, row.platform});
        else
            appendOnce(plan.unreleased, name);
    }
    plan.outside.assign(outside.begin(), outside.end());

    // An addition with both notes and tags raises both counts.
    for (const auto& addition : notes(file, c)) {
        if (!addition.notes.empty()) ++plan.notes;
        if (!addition.tags.empty()) ++plan.tagged;
    }
    // Counts pairs of country and term, not figures: two apps whose rows for one keyword were
    // updated in different weeks can bring two figures but count once.
    std::set<std::string> newPairs;
    for (const auto& figure : result.popularities)
        newPairs.insert(joined({figure.country, lowercased(figure.term)}));
    plan.popularities = static_cast<std::int64_t>(newPairs.size());
    plan.skipped = file.skipped;
    return result;
}

Plan plan(const Export& file, const TalliskDatabase& db)
{
    return db.read([&](Connection& c) { return survey(file, c).plan; });
}

Plan apply(const Export& file, TalliskDatabase& db, Day today,
           std::chrono::system_clock::time_point now)
{
    // Survey and writes run in one write callback on the same connection.
    return db.write([&](Connection& c) { return apply(file, c, today, now); });
}

Plan apply(const Export& file, Connection& c, Day today, std::chrono::system_clock::time_point now)
{
    // Taken before any write, so the plan returned tells what was new when the import began.
    const Survey surveyed = survey(file, c);
    auto apps = knownApps(c);
    for (const auto& planned : surveyed.plan.apps) {
        if (!planned.isNew) continue;
        TrackedApp app;
        app.store = planned.store;
        app.storeID = planned.storeID;
        app.name = planned.name;
        // An app first met in the export becomes one of the user's own, so the competitor loop
        // below leaves it out.
        app.isMine = true;
        TrackedApp stored = TalliskDatabase::upsert(c, app);
        // The stored copy goes into the map because its id is needed for tracking.
        apps[appKey(stored)] = std::move(stored);
    }

    std::unordered_map<std::string, std::int64_t> phraseIDs;
    for (const auto& phrase : TalliskDatabase::phrases(c)) {
        if (phrase.id) phraseIDs.emplace(phraseKey(phrase.market, phrase.text), *phrase.id);
    }
    auto conceptIDs = conceptsByLabel(c);
    for (const Row& row : surveyed.toTrack) {
        const auto app = apps.find(appKey(row));
        const auto market = marketOf(row);
        if (app == apps.end() || !app->second.id || !market) continue;
        const std::string key = phraseKey(*market, row.keyword);
        auto phrase = phraseIDs.find(key);
        // New phrases and concepts are entered in the maps at once so that later rows reuse them.
        // For a new keyword in two countries, the first row adds a concept and a phrase, the
        // second only a phrase under that concept.
        if (phrase == phraseIDs.end()) {
            auto concept_ = conceptIDs.find(keywordKey(row.keyword));
            if (concept_ == conceptIDs.end()) {
                const auto added = TalliskDatabase::addConcept(c, row.keyword);
                if (!added.id) continue;
                concept_ = conceptIDs.emplace(keywordKey(row.keyword), *added.id).first;
            }
            const auto added =
                TalliskDatabase::addPhrase(c, concept_->second, *market, row.keyword);
            if (!added.id) continue;
            phrase = phraseIDs.emplace(key, *added.id).first;
        }
        TalliskDatabase::track(c, *app->second.id, phrase->second, today);
    }

    // Followed competitors are measured on the user's keywords of their store, the new ones too.
    for (const auto& app : TalliskDatabase::apps(c)) {
        if (app.isMine || app.store == Store::googlePlay) continue;
        CompetitorFollow::share(app, today, c);
    }
    TalliskDatabase::saveImportedPopularity(c, surveyed.popularities, PopularitySource::astro);
    // Has to follow the tracking loop: only then do new keywords have a concept, and keepNotes
    // skips additions without one.
    keepNotes(file, c, now);
    return surveyed.plan;
}

// Gathers, for each concept, the notes and tags of the file that it does not hold yet. A keyword
// still without a concept forms a group under its own key, which lets the plan count it before
// anything is written.
std::vector<NoteAddition> notes(const Export& file, Connection& c)
{
    std::unordered_map<std::string, std::int64_t> conceptOfPhrase;
    for (const auto& phrase : TalliskDatabase::phrases(c))
        conceptOfPhrase.emplace(phraseKey(phrase.market, phrase.text), phrase.conceptID);
    const auto byLabel = conceptsByLabel(c);
    const KeywordNotes existing = TalliskDatabase::keywordNotes(c);

    std::vector<std::string> order;
    std::unordered_map<std::string, NoteAddition> groups;
    // Reads all rows of the file instead of importable's, so duplicates of one search with
    // different notes each contribute theirs.
    for (const Row& row : file.rows) {
        if (!released(row) || (row.note.empty() && row.tags.empty())) continue;
        const auto market = marketOf(row);
        if (!market) continue;
        std::optional<std::int64_t> concept_;
        // The phrase decides before the label, since a phrase may belong to a concept labelled
        // with another word.
        if (const auto found = conceptOfPhrase.find(phraseKey(*market, row.keyword));
            found != conceptOfPhrase.end())
            concept_ = found->second;
        else if (const auto label = byLabel.find(keywordKey(row.keyword)); label != byLabel.end())
            concept_ = label->second;
        // Keywords whose phrases share a concept meet in one group, such as "#7" for concept 7.
        const std::string key =
            concept_ ? concatenated({"#", std::to_string(*concept_)}) : keywordKey(row.keyword);
        auto group = groups.find(key);
        if (group == groups.end()) {
            order.push_back(key);
            group =
                groups.emplace(key, NoteAddition{concept_, keywordKey(row.keyword), {}, {}}).first;
        }
        NoteAddition& addition = group->second;
        // Without a concept nothing is held yet, so every note and tag of the row counts as new.
        const KeywordNote held = concept_ ? existing.conceptNote(*concept_) : KeywordNote{};
        if (!row.note.empty() && !holds(held.note, row.note)) appendOnce(addition.notes, row.note);
        for (const auto& tag : row.tags) {
            if (!hasTag(held.tags, tag) && !hasTag(addition.tags, tag))
                addition.tags.push_back(tag);
        }
    }
    std::vector<NoteAddition> additions;
    for (const auto& key : order) {
        NoteAddition& addition = groups.at(key);
        // Groups whose notes and tags are all held already drop out here.
        if (!addition.notes.empty() || !addition.tags.empty())
            additions.push_back(std::move(addition));
    }
    return additions;
}

void keepNotes(const Export& file, Connection& c, std::chrono::system_clock::time_point at)
{
    for (const auto& addition : notes(file, c)) {
        if (!addition.concept_) continue;
        if (!addition.notes.empty()) {
            std::string text = TalliskDatabase::note(c, *addition.concept_);
            for (const auto& line : addition.notes) {
                // New lines go below the existing text, with a line break only when there is
                // something above them.
                if (!text.empty()) text += '\n';
                text += line;
            }
            TalliskDatabase::setNote(c, text, *addition.concept_, at);
        }
        // Stored in the written form already in use on any concept, the same ignoring case.
        for (const auto& tag : addition.tags)
            TalliskDatabase::addTag(c, tag, *addition.concept_);
    }
}

} // namespace tallisk::AstroImport
