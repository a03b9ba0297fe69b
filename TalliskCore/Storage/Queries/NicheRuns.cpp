/*
 * Carries a niche run from its start through its candidate phrases, their searches and scores to
 * its end, and keeps the ideas drawn from it. Candidates must be saved before searches and scores,
 * since these find a phrase by run and ordinal, which is the candidate's place in the list. The
 * counters on the run are recounted from the phrase rows after such saves. Reading a run is strict
 * about store and day, while stored top apps and idea phrases that do not read become empty lists.
 */
#include "Records/Competition.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"
#include "Records/NicheIdeas.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

namespace tallisk {

namespace {

using NicheFinder::Run;
using NicheFinder::TopApp;

// A phrase's top apps as stored; NULL or a text that does not read gives none.
std::vector<TopApp> storedTop(const std::optional<std::string>& text)
{
    if (!text) return {};
    try {
        // One app that does not read gives up the whole list, since the part already filled is not
        // returned.
        const auto json = parseJSON(*text);
        std::vector<TopApp> top;
        for (const auto& app : arrayValue(json, "top"))
            top.push_back(app.get<TopApp>());
        return top;
    } catch (const DecodingError&) {
        return {};
    }
}

// An idea's phrases as stored; a text that is no JSON array of strings gives none.
std::vector<std::string> storedPhrases(const std::string& text)
{
    try {
        // Held here: a range over the reference arrayValue returns would outlive a temporary.
        const auto json = parseJSON(text);
        // As with top apps, a single entry that is no string empties the whole list.
        std::vector<std::string> phrases;
        for (const auto& phrase : arrayValue(json, "phrases"))
            phrases.push_back(stringValue(phrase, "phrases"));
        return phrases;
    } catch (const DecodingError&) {
        return {};
    }
}

void recountSearched(Connection& c, std::int64_t runID)
{
    // Counting the rows instead of adding one keeps the number right when a phrase is searched
    // again: with ordinals 0 and 1 searched, saving 0 once more still gives 2. The run id is bound
    // twice, for the inner and the outer condition.
    Statement s(c, "UPDATE niche_run SET searched = (SELECT COUNT(*) FROM niche_phrase WHERE "
                   "run_id = ? AND searched_at IS NOT NULL) WHERE id = ?");
    s.bindAll(runID, runID);
    s.run();
}

void recountScored(Connection& c, std::int64_t runID)
{
    // The count can also fall: if one of two scored phrases is saved again without a score, it
    // goes from 2 to 1.
    Statement s(c, "UPDATE niche_run SET scored = (SELECT COUNT(*) FROM niche_phrase WHERE "
                   "run_id = ? AND score IS NOT NULL) WHERE id = ?");
    s.bindAll(runID, runID);
    s.run();
}

// Expects a bound statement that has not been stepped, and keeps the order its query sets.
std::vector<NicheFinder::Phrase> phraseRows(Statement& s)
{
    std::vector<NicheFinder::Phrase> found;
    while (s.step())
        found.push_back(TalliskDatabase::nichePhrase(s));
    return found;
}

} // namespace

NicheFinder::Run TalliskDatabase::nicheRun(const Statement& row)
{
    // The id is read first so that errors can name the row, as in "niche_run 42"; -1 stands in
    // where the row has no id.
    const std::int64_t id = row.optionalInt64("id").value_or(-1);
    const std::string what = "niche_run " + std::to_string(id);
    const auto store = storeFromRaw(row.text("store"));
    const auto day = Day::parse(row.text("day"));
    if (!store || !day) throw StorageError::corrupt(what);
    Run run;
    run.id = id;
    run.store = *store;
    run.country = row.text("country");
    run.genre = row.integer("genre");
    run.day = *day;
    run.startedAt = row.instant("started_at", what);
    run.endedAt = row.optionalInstant("ended_at", what);
    // A NULL ending leaves the field at its default, which is the state after startNicheRun or
    // reopenNicheRun.
    if (const auto ending = row.optionalText("ending"))
        run.end = NicheFinder::runEndFromRaw(*ending);
    run.apps = row.optionalInt("apps");
    run.phrases = row.integer("phrases");
    run.searched = row.integer("searched");
    run.scored = row.integer("scored");
    return run;
}

NicheFinder::Phrase TalliskDatabase::nichePhrase(const Statement& row)
{
    NicheFinder::Phrase phrase;
    phrase.ordinal = row.integer("ordinal");
    phrase.term = row.text("phrase");
    // Any text other than "suggested" reads as names, without an error.
    phrase.source = row.text("source") == "suggested" ? NicheFinder::Source::suggested
                                                      : NicheFinder::Source::names;
    phrase.sharedBy = row.integer("shared_by");
    // A time that does not read leaves the phrase without one and does not throw, unlike the times
    // of a run.
    if (const auto searchedAt = row.optionalText("searched_at"))
        phrase.searchedAt = instantFromStored(*searchedAt);
    phrase.corrected = row.optionalText("corrected");
    // The results column decides whether there are facts at all, because saveNicheSearch writes
    // these columns together or sets them all to NULL. Only when it is present do missing counts
    // read as 0. The stored difficulty is not read here; it serves the sort in nichePhrases.
    if (const auto results = row.optionalInt("results")) {
        phrase.facts = NicheFinder::Facts{.results = *results,
                                          .known = row.optionalInt("reviews_known").value_or(0),
                                          .weak = row.optionalInt("weak").value_or(0),
                                          .medianRatings = row.optionalInt64("median_ratings"),
                                          .averageRating = row.optionalReal("average_rating")};
    }
    phrase.top = storedTop(row.optionalText("top"));
    phrase.popularity = row.optionalInt("popularity");
    // NULL leaves the flag untouched, so "not known" stays apart from "not an estimate".
    if (const auto estimated = row.optionalInt64("popularity_estimated"))
        phrase.popularityIsEstimate = *estimated != 0;
    phrase.score = row.optionalInt("score");
    return phrase;
}

NicheFinder::Run TalliskDatabase::startNicheRun(Connection& c, const NicheFinder::Niche& niche,
                                                Day day, Instant at)
{
    // The counters are left out and take the column defaults.
    Statement s(c, "INSERT INTO niche_run (store, country, genre, day, started_at) "
                   "VALUES (?, ?, ?, ?, ?)");
    s.bindAll(rawValue(niche.store), niche.country, niche.genre, day.string(), at);
    s.run();
    // Built from the arguments and not read back from the row, so the fields not set here keep the
    // defaults of the type. The id has to be taken right after the insert.
    Run run;
    run.id = c.lastInsertRowID();
    run.store = niche.store;
    run.country = niche.country;
    run.genre = niche.genre;
    run.day = day;
    run.startedAt = at;
    return run;
}

NicheFinder::Run TalliskDatabase::startNicheRun(const NicheFinder::Niche& niche, Day day,
                                                Instant at)
{
    return write([&](Connection& c) { return startNicheRun(c, niche, day, at); });
}

void TalliskDatabase::reopenNicheRun(Connection& c, std::int64_t runID)
{
    // Only the end is cleared; phrases, scores and counters stay, so the run can go on from where
    // it stopped.
    Statement s(c, "UPDATE niche_run SET ended_at = NULL, ending = NULL WHERE id = ?");
    s.bind(1, runID);
    s.run();
}

void TalliskDatabase::reopenNicheRun(std::int64_t runID)
{
    write([&](Connection& c) { reopenNicheRun(c, runID); });
}

void TalliskDatabase::saveNicheCandidates(Connection& c,
                                          const std::vector<NicheFinder::Candidate>& candidates,
                                          std::int64_t runID, int apps)
{
    // A row that clashes with the table's key is left as it is, along with any search results it
    // holds.
    Statement insert(c, "INSERT OR IGNORE INTO niche_phrase (run_id, ordinal, phrase, source, "
                        "shared_by) VALUES (?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // The ordinal is the index in the list, and a skipped row leaves a gap: if the second of
        // three clashes, the others still get 0 and 2.
        const auto& candidate = candidates[i];
        insert.bindAll(runID, static_cast<std::int64_t>(i), candidate.term,
                       NicheFinder::rawValue(candidate.source), candidate.sharedBy);
        insert.run();
        insert.reset();
    }
    // The phrases are counted in the table, since ignored rows would make candidates.size() too
    // high. This comes after the inserts for that reason.
    Statement count(c, "UPDATE niche_run SET apps = ?, phrases = (SELECT COUNT(*) FROM "
                       "niche_phrase WHERE run_id = ?) WHERE id = ?");
    count.bindAll(apps, runID, runID);
    count.run();
}

void TalliskDatabase::saveNicheCandidates(const std::vector<NicheFinder::Candidate>& candidates,
                                          std::int64_t runID, int apps)
{
    write([&](Connection& c) { saveNicheCandidates(c, candidates, runID, apps); });
}

void TalliskDatabase::saveNicheSearch(Connection& c, std::int64_t runID, int ordinal,
                                      const std::optional<std::string>& corrected,
                                      const std::vector<NicheFinder::TopApp>& top,
                                      const std::optional<NicheFinder::Facts>& facts, Instant at)
{
    // Top apps mean something only beside the facts of the same page.
    std::optional<std::string> topJSON;
    if (facts) topJSON = compactJSON(nlohmann::json(top));
    // The parameters are bound by number: 1 and 2 are the time and the correction, 3 to 8 the
    // facts, 9 the top apps, 10 and 11 the row. A new column shifts those after it and the loop
    // bounds below.
    Statement s(c, "UPDATE niche_phrase SET searched_at = ?, corrected = ?, results = ?, "
                   "reviews_known = ?, weak = ?, median_ratings = ?,\n"
                   "                        difficulty = ?, average_rating = ?, top = ?\n"
                   "WHERE run_id = ? AND ordinal = ?");
    s.bind(1, at);
    s.bind(2, corrected);
    if (facts) {
        // Worked out from the median ratings and stored so that SQL can sort by it; without a
        // median there is no difficulty.
        std::optional<int> difficulty;
        if (facts->medianRatings) difficulty = Competition::difficulty(*facts->medianRatings);
        s.bind(3, facts->results);
        s.bind(4, facts->known);
        s.bind(5, facts->weak);
        s.bind(6, facts->medianRatings);
        s.bind(7, difficulty);
        s.bind(8, facts->averageRating);
    } else {
        // Facts of an earlier search are cleared, so old numbers do not stand beside the new time.
        // The phrase still counts as searched, because searched_at is set either way.
        for (int index = 3; index <= 8; ++index)
            s.bind(index, std::nullopt);
    }
    s.bind(9, topJSON);
    s.bind(10, runID);
    s.bind(11, ordinal);
    s.run();
    // Has to come after the update, since it counts the rows as they now stand.
    recountSearched(c, runID);
}

void TalliskDatabase::saveNicheSearch(std::int64_t runID, int ordinal,
                                      const std::optional<std::string>& corrected,
                                      const std::vector<NicheFinder::TopApp>& top,
                                      const std::optional<NicheFinder::Facts>& facts, Instant at)
{
    write([&](Connection& c) { saveNicheSearch(c, runID, ordinal, corrected, top, facts, at); });
}

void TalliskDatabase::saveNichePopularity(Connection& c, std::int64_t runID, int ordinal,
                                          std::optional<int> popularity,
                                          std::optional<bool> estimated, std::optional<int> score)
{
    // All three columns are written as given, so an empty value erases what was stored and does
    // not mean "leave as is".
    Statement s(c, "UPDATE niche_phrase SET popularity = ?, popularity_estimated = ?, score = ? "
                   "WHERE run_id = ? AND ordinal = ?");
    s.bindAll(popularity, estimated, score, runID, ordinal);
    s.run();
    recountScored(c, runID);
}

void TalliskDatabase::saveNichePopularity(std::int64_t runID, int ordinal,
                                          std::optional<int> popularity,
                                          std::optional<bool> estimated, std::optional<int> score)
{
    write([&](Connection& c) {
        saveNichePopularity(c, runID, ordinal, popularity, estimated, score);
    });
}

void TalliskDatabase::endNicheRun(Connection& c, std::int64_t runID, NicheFinder::Run::End end,
                                  Instant at)
{
    // Ending a run that has already ended overwrites its time and ending.
    Statement s(c, "UPDATE niche_run SET ended_at = ?, ending = ? WHERE id = ?");
    s.bindAll(at, NicheFinder::rawValue(end), runID);
    s.run();
}

void TalliskDatabase::endNicheRun(std::int64_t runID, NicheFinder::Run::End end, Instant at)
{
    write([&](Connection& c) { endNicheRun(c, runID, end, at); });
}

void TalliskDatabase::saveNicheIdeas(Connection& c, const std::vector<NicheIdeas::Idea>& ideas,
                                     std::int64_t runID, Instant at)
{
    // Coded before the delete, so that a failure here leaves the old ideas in place. Entry i
    // belongs to ideas[i] in the loop below.
    std::vector<std::string> phrases;
    for (const auto& idea : ideas)
        phrases.push_back(compactJSON(nlohmann::json(idea.phrases)));
    // The ideas of a run are replaced as a whole; an empty list leaves none, and nicheIdeas then
    // returns no value.
    Statement clear(c, "DELETE FROM niche_idea WHERE run_id = ?");
    clear.bind(1, runID);
    clear.run();
    Statement insert(c, "INSERT INTO niche_idea (run_id, ordinal, title, phrases, why, asked_at) "
                        "VALUES (?, ?, ?, ?, ?, ?)");
    for (std::size_t i = 0; i < ideas.size(); ++i) {
        // Each row gets the same time, which lets nicheIdeas take it from the first row alone.
        insert.bindAll(runID, static_cast<std::int64_t>(i), ideas[i].title, phrases[i],
                       ideas[i].why, at);
        insert.run();
        insert.reset();
    }
}

void TalliskDatabase::saveNicheIdeas(const std::vector<NicheIdeas::Idea>& ideas, std::int64_t runID,
                                     Instant at)
{
    write([&](Connection& c) { saveNicheIdeas(c, ideas, runID, at); });
}

std::optional<NicheFinder::Run> TalliskDatabase::nicheRun(Connection& c, std::int64_t id)
{
    Statement s(c, "SELECT * FROM niche_run WHERE id = ?");
    s.bind(1, id);
    if (!s.step()) return std::nullopt;
    // The statement picks the overload that decodes the current row, not this lookup by id.
    return nicheRun(s);
}

std::optional<NicheFinder::Run> TalliskDatabase::nicheRun(std::int64_t id) const
{
    return read([&](Connection& c) { return nicheRun(c, id); });
}

std::vector<NicheFinder::Run> TalliskDatabase::nicheRuns(Connection& c, int limit)
{
    // Newest day first, then the later start, then the higher id. A limit of 0 gives no runs, and
    // SQLite takes a negative one as no limit.
    Statement s(c, "SELECT * FROM niche_run ORDER BY day DESC, started_at DESC, id DESC LIMIT ?");
    s.bind(1, limit);
    std::vector<Run> runs;
    while (s.step())
        runs.push_back(nicheRun(s));
    return runs;
}

std::vector<NicheFinder::Run> TalliskDatabase::nicheRuns(int limit) const
{
    return read([&](Connection& c) { return nicheRuns(c, limit); });
}

std::optional<NicheFinder::Run> TalliskDatabase::lastNicheRun(Connection& c,
                                                              const NicheFinder::Niche& niche)
{
    // Uses the same order as nicheRuns, so both agree on which run is newest. A run that has not
    // ended counts too.
    Statement s(c, "SELECT * FROM niche_run WHERE store = ? AND country = ? AND genre = ? "
                   "ORDER BY day DESC, started_at DESC, id DESC LIMIT 1");
    s.bindAll(rawValue(niche.store), niche.country, niche.genre);
    if (!s.step()) return std::nullopt;
    return nicheRun(s);
}

std::optional<NicheFinder::Run> TalliskDatabase::lastNicheRun(const NicheFinder::Niche& niche) const
{
    return read([&](Connection& c) { return lastNicheRun(c, niche); });
}

std::vector<NicheFinder::Phrase> TalliskDatabase::nichePhrases(Connection& c, std::int64_t runID)
{
    // "IS NULL" is 0 for a present value and 1 for a missing one, so missing values go last:
    // scores 80, none and 65 come out as 80, 65, none. Equal scores go by higher popularity, then
    // by lower difficulty, then by place in the list.
    Statement s(c, "SELECT * FROM niche_phrase WHERE run_id = ?\n"
                   "ORDER BY score IS NULL, score DESC, popularity IS NULL, popularity DESC, "
                   "difficulty IS NULL, difficulty, ordinal");
    s.bind(1, runID);
    return phraseRows(s);
}

std::vector<NicheFinder::Phrase> TalliskDatabase::nichePhrases(std::int64_t runID) const
{
    return read([&](Connection& c) { return nichePhrases(c, runID); });
}

std::vector<NicheFinder::Phrase> TalliskDatabase::nichePhrasesInOrder(Connection& c,
                                                                      std::int64_t runID)
{
    // The order of the saved candidates, which stays the same as scores come in, unlike that of
    // nichePhrases.
    Statement s(c, "SELECT * FROM niche_phrase WHERE run_id = ? ORDER BY ordinal");
    s.bind(1, runID);
    return phraseRows(s);
}

std::vector<NicheFinder::Phrase> TalliskDatabase::nichePhrasesInOrder(std::int64_t runID) const
{
    return read([&](Connection& c) { return nichePhrasesInOrder(c, runID); });
}

std::optional<NicheIdeas::Kept> TalliskDatabase::nicheIdeas(Connection& c, std::int64_t runID)
{
    Statement s(c, "SELECT * FROM niche_idea WHERE run_id = ? ORDER BY ordinal");
    s.bind(1, runID);
    std::optional<NicheIdeas::Kept> kept;
    while (s.step()) {
        // Made on the first row only, so a run without ideas gives no value and not an empty set.
        if (!kept) kept = NicheIdeas::Kept{runID, {}, s.instant("asked_at", "niche_idea")};
        // Phrases that do not read leave the idea in place with an empty list, so its title and
        // reason are not lost.
        kept->ideas.push_back(NicheIdeas::Idea{.title = s.text("title"),
                                               .phrases = storedPhrases(s.text("phrases")),
                                               .why = s.text("why")});
    }
    return kept;
}

std::optional<NicheIdeas::Kept> TalliskDatabase::nicheIdeas(std::int64_t runID) const
{
    return read([&](Connection& c) { return nicheIdeas(c, runID); });
}

} // namespace tallisk
