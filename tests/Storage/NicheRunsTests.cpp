/*
 * Checks the storage behind a niche search: a run is started for a niche, candidate phrases are
 * saved under it by ordinal, searches and popularity scores are filled in phrase by phrase, and
 * ideas are attached at the end. The run's counters are read back after these steps to show that
 * they follow the phrases. Phrases can be listed by ordinal or best first, and the tests pin down
 * both orders. Damaged phrase content falls back to defaults, while a run with an unreadable store
 * or day fails the read.
 */
#include "Records/NicheIdeas.h"
#include "Storage/Statement.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"

#include "QueryTestKit.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

namespace tallisk {
namespace {

using NicheFinder::Candidate;
using NicheFinder::Facts;
using NicheFinder::Source;
using NicheFinder::TopApp;
using NicheRun = NicheFinder::Run;
using testing::at;
using testing::corruptDetail;
using testing::day;

// The niche the fixture's run belongs to; tests copy it and change one field to get a different
// niche.
const NicheFinder::Niche kProductivity{.store = Store::appStore,
                                       .country = "us",
                                       .genre = 6007,
                                       .market = Market::appStore("us", "en")};

// The number after the prefix equals the position in the list, and that position becomes the
// phrase's ordinal, so a term such as p3 also tells its ordinal.
std::vector<Candidate> candidates(std::string_view prefix, int count)
{
    std::vector<Candidate> list;
    for (int i = 0; i < count; ++i)
        list.push_back({std::string(prefix) + std::to_string(i), Source::names, 2});
    return list;
}

// The known and weak counts are fixed; the median is the value the tests vary, since the stored
// difficulty follows from it.
Facts facts(int results, std::optional<std::int64_t> medianRatings,
            std::optional<double> averageRating = std::nullopt)
{
    return Facts{.results = results,
                 .known = 7,
                 .weak = 2,
                 .medianRatings = medianRatings,
                 .averageRating = averageRating};
}

// Rating and rating count are optional, so a top app without them can be checked to come back
// without them.
TopApp topApp(std::string id, std::string name, std::optional<double> rating = std::nullopt,
              std::optional<std::int64_t> ratings = std::nullopt)
{
    return TopApp{.id = std::move(id),
                  .name = std::move(name),
                  .icon = std::nullopt,
                  .rating = rating,
                  .ratings = ratings};
}

// Reduces phrases to their terms, so an order can be compared without spelling out the other
// fields.
std::vector<std::string> terms(const std::vector<NicheFinder::Phrase>& phrases)
{
    std::vector<std::string> found;
    for (const auto& phrase : phrases)
        found.push_back(phrase.term);
    return found;
}

class NicheRuns : public ::testing::Test {
protected:
    TalliskDatabase database = TalliskDatabase::inMemory();
    Instant started = at("2026-12-10 08:00:00.000");
    // Declared last because its initialiser uses both members above. Each test therefore begins
    // with one open run already stored.
    NicheRun run = database.startNicheRun(kProductivity, day("2026-12-10"), started);
};

TEST_F(NicheRuns, aNewRunIsOpenAndEmptyAndReadsBackAsReturned)
{
    // The id is taken from the run itself, since the database chooses it. The app count is absent,
    // not zero, until candidates are saved, whereas the three counters start at zero.
    EXPECT_EQ(run, (NicheRun{.id = run.id,
                             .store = Store::appStore,
                             .country = "us",
                             .genre = 6007,
                             .day = day("2026-12-10"),
                             .startedAt = started,
                             .endedAt = std::nullopt,
                             .end = std::nullopt,
                             .apps = std::nullopt,
                             .phrases = 0,
                             .searched = 0,
                             .scored = 0}));
    EXPECT_EQ(database.nicheRun(run.id), run);
    EXPECT_EQ(database.nicheRun(run.id + 1), std::nullopt);

    database.endNicheRun(run.id, NicheRun::End::offline, at("2026-12-10 08:05:00.000"));
    auto ended = run;
    ended.endedAt = at("2026-12-10 08:05:00.000");
    ended.end = NicheRun::End::offline;
    EXPECT_EQ(database.nicheRun(run.id), ended);
    // Having an end time does not make a run finished; one that ended offline can still be
    // resumed.
    EXPECT_FALSE(database.nicheRun(run.id)->finished());

    // Reopening clears both the end time and the reason, so the run equals the one first returned.
    database.reopenNicheRun(run.id);
    EXPECT_EQ(database.nicheRun(run.id), run);
    // Reopening an id that does not exist changes nothing and does not throw.
    EXPECT_NO_THROW(database.reopenNicheRun(run.id + 1));
}

TEST_F(NicheRuns, theLastRunOfANicheIsTheLatestStartThenTheHighestID)
{
    // Starts at the same instant as the fixture's run, so only the higher id can decide between
    // the two.
    const auto second = database.startNicheRun(kProductivity, day("2026-12-10"), started);
    EXPECT_GT(second.id, run.id);
    EXPECT_EQ(database.lastNicheRun(kProductivity), second);

    const auto later =
        database.startNicheRun(kProductivity, day("2026-12-10"), at("2026-12-10 09:00:00.000"));
    // Differs from the fixture's niche by genre alone and is the newest run by id and day, so it
    // would be returned if the lookup ignored the genre.
    auto games = kProductivity;
    games.genre = 6014;
    database.startNicheRun(games, day("2026-12-11"), started);
    EXPECT_EQ(database.lastNicheRun(kProductivity), later);
    auto ipad = kProductivity;
    ipad.store = Store::iPad;
    EXPECT_EQ(database.lastNicheRun(ipad), std::nullopt);

    std::vector<std::int64_t> newest;
    for (const auto& r : database.nicheRuns(3))
        newest.push_back(r.id);
    // Four runs exist and the limit of 3 drops the fixture's own. The games run leads although it
    // started at 08:00 and the one after it at 09:00, so this list is not ordered by start time
    // alone.
    EXPECT_EQ(newest, (std::vector<std::int64_t>{later.id + 1, later.id, second.id}));
    EXPECT_TRUE(database.nicheRuns(0).empty());
}

TEST_F(NicheRuns, savingCandidatesAgainOnlyAddsNewOrdinals)
{
    database.saveNicheCandidates(candidates("first ", 40), run.id, 180);
    // Gives ordinal 3 a score before the second save, to show that saving candidates again does
    // not wipe work already done on a phrase.
    database.saveNichePopularity(run.id, 3, 40, true, 55);
    // Of these fifty, ordinals 0 to 39 are taken and keep their first terms; only 40 to 49 are
    // added. The app count is not kept in this way: the newer 200 replaces 180.
    database.saveNicheCandidates(candidates("second ", 50), run.id, 200);

    const auto phrases = database.nichePhrasesInOrder(run.id);
    ASSERT_EQ(phrases.size(), 50u);
    EXPECT_EQ(phrases[39].term, "first 39");
    EXPECT_EQ(phrases[40].term, "second 40");
    EXPECT_EQ(phrases[3].score, 55);
    const auto stored = database.nicheRun(run.id);
    EXPECT_EQ(stored->apps, 200);
    EXPECT_EQ(stored->phrases, 50);
    EXPECT_EQ(stored->scored, 1);
}

TEST_F(NicheRuns, aSearchIsStoredWithItsFactsAndTopApps)
{
    database.saveNicheCandidates({{"habit tracker", Source::suggested, 3}}, run.id, 100);
    const auto found = facts(8, 1000, 4.25);
    const std::vector top{topApp("1", "Streaks", 4.5, 900), topApp("2", "Habitify")};
    // The corrected spelling is stored beside the original term and does not replace it.
    database.saveNicheSearch(run.id, 0, "habit trackers", top, found,
                             at("2026-12-10 08:01:00.000"));

    // Comparing the whole phrase also confirms that a search leaves popularity and score unset.
    EXPECT_EQ(database.nichePhrases(run.id),
              (std::vector{NicheFinder::Phrase{.ordinal = 0,
                                               .term = "habit tracker",
                                               .source = Source::suggested,
                                               .sharedBy = 3,
                                               .searchedAt = at("2026-12-10 08:01:00.000"),
                                               .corrected = "habit trackers",
                                               .facts = found,
                                               .top = top,
                                               .popularity = std::nullopt,
                                               .popularityIsEstimate = std::nullopt,
                                               .score = std::nullopt}}));
    EXPECT_EQ(database.nicheRun(run.id)->searched, 1);
}

TEST_F(NicheRuns, aSearchWithoutFactsStoresNoFactsAndNoTopButCountsAsSearched)
{
    database.saveNicheCandidates(candidates("term ", 2), run.id, 100);
    // A top app is passed on purpose: without facts it must be dropped, not stored.
    database.saveNicheSearch(run.id, 1, std::nullopt, {topApp("1", "Ignored")}, std::nullopt,
                             at("2026-12-10 08:01:00.000"));
    const auto columns = database.read([&](Connection& c) {
        // Reads the columns directly, because empty facts in the returned phrase would not prove
        // that the columns are null. coalesce yields its first non-null argument, so it is null
        // only if the seven columns are null together.
        Statement s(c, "SELECT count(*) FROM niche_phrase WHERE searched_at IS NOT NULL AND "
                       "coalesce(results, reviews_known, weak, median_ratings, difficulty, "
                       "average_rating, top) IS NULL");
        // A count without grouping yields exactly one row, so a single step is enough.
        s.step();
        return s.int64(0);
    });
    EXPECT_EQ(columns, 1);
    const auto phrase = database.nichePhrasesInOrder(run.id)[1];
    EXPECT_TRUE(phrase.searched());
    EXPECT_EQ(phrase.facts, std::nullopt);
    EXPECT_TRUE(phrase.top.empty());
    EXPECT_EQ(database.nicheRun(run.id)->searched, 1);

    // A phrase that is not there changes nothing, and the count stays right.
    database.saveNicheSearch(run.id, 7, std::nullopt, {}, std::nullopt, started);
    EXPECT_EQ(database.nicheRun(run.id)->searched, 1);
}

TEST_F(NicheRuns, aMedianOfOneRatingStoresDifficultyZero)
{
    database.saveNicheCandidates(candidates("term ", 1), run.id, 100);
    // The difficulties in this file fit 20 times the base-10 logarithm of the median: 1000 gives
    // 60, 10 gives 20, and 1 gives 0, the bottom of that scale.
    database.saveNicheSearch(run.id, 0, std::nullopt, {}, facts(3, 1), started);
    const auto difficulty = database.read([&](Connection& c) {
        Statement s(c, "SELECT difficulty FROM niche_phrase");
        s.step();
        return s.optionalInt64("difficulty");
    });
    // The value read is optional, and an empty one does not equal 0, so this tells a stored zero
    // from a null.
    EXPECT_EQ(difficulty, 0);
}

TEST_F(NicheRuns, phrasesComeBestFirst)
{
    database.saveNicheCandidates(candidates("p", 7), run.id, 100);
    // Only the median varies between these searches, so difficulty is the one thing that can
    // separate p4 from p5.
    const auto search = [&](int ordinal, std::int64_t median) {
        database.saveNicheSearch(run.id, ordinal, std::nullopt, {}, facts(10, median), started);
    };
    // p0 and p1 share the score 50, so their order rests on popularity, 5 against 10.
    database.saveNichePopularity(run.id, 0, 5, false, 50);
    database.saveNichePopularity(run.id, 1, 10, false, 50);
    // A score without a popularity is accepted, and p2 leads on its 70 alone.
    database.saveNichePopularity(run.id, 2, std::nullopt, std::nullopt, 70);
    // Popularity without a score: p3 ranks below the scored phrases but above those with neither,
    // and it does not count as scored.
    database.saveNichePopularity(run.id, 3, 20, true, std::nullopt);
    search(4, 1000); // difficulty 60
    search(5, 10);   // difficulty 20
    // p6: nothing known, last; p4 and p5 have neither score nor popularity.

    EXPECT_EQ(terms(database.nichePhrases(run.id)),
              (std::vector<std::string>{"p2", "p1", "p0", "p3", "p5", "p4", "p6"}));
    // The ordinal listing ignores the ranking, so index 3 is p3 here.
    const auto estimated = database.nichePhrasesInOrder(run.id)[3];
    EXPECT_EQ(estimated.popularityIsEstimate, true);
    EXPECT_EQ(database.nichePhrasesInOrder(run.id)[2].popularityIsEstimate, std::nullopt);
    EXPECT_EQ(database.nicheRun(run.id)->scored, 3);
}

TEST_F(NicheRuns, unreadablePhraseContentFallsBack)
{
    database.saveNicheCandidates(candidates("p", 1), run.id, 100);
    database.write([&](Connection& c) {
        // Damages four columns in one go. A result count alone is enough for facts to exist, so
        // the counts that were never written read as 0 and the optional figures as absent.
        c.execute("UPDATE niche_phrase SET source = 'other', results = 4, top = '[{\"id\":1}]', "
                  "searched_at = 'soon'");
    });
    const auto phrase = database.nichePhrasesInOrder(run.id)[0];
    // An unknown source does not fail the read but becomes names.
    EXPECT_EQ(phrase.source, Source::names);
    EXPECT_EQ(phrase.facts, (Facts{.results = 4,
                                   .known = 0,
                                   .weak = 0,
                                   .medianRatings = std::nullopt,
                                   .averageRating = std::nullopt}));
    // The stored list is valid JSON, but its id is a number where TopApp holds text, so the list
    // comes back empty.
    EXPECT_TRUE(phrase.top.empty());
    EXPECT_EQ(phrase.searchedAt, std::nullopt);
}

TEST_F(NicheRuns, aRunOfAnUnknownStoreOrBadDayIsCorrupt)
{
    database.write([&](Connection& c) {
        // An unknown ending is tolerated and read as no ending, while the lowercase store name is
        // one the reader accepts.
        Statement s(c, "UPDATE niche_run SET ending = 'paused', store = 'ios' WHERE id = ?");
        s.bind(1, run.id);
        s.run();
    });
    EXPECT_EQ(database.nicheRun(run.id)->end, std::nullopt);

    // The first statement shows that letter case matters in the store name. The second puts the
    // readable name back, so only the thirteenth month can cause its failure.
    for (const char* broken : {"UPDATE niche_run SET store = 'iOS'",
                               "UPDATE niche_run SET store = 'ios', day = '2026-13-01'"}) {
        database.write([&](Connection& c) { c.execute(broken); });
        // The detail carries the run's id, so the damaged row can be found among many.
        EXPECT_EQ(corruptDetail([&] { database.nicheRuns(10); }),
                  "niche_run " + std::to_string(run.id))
            << broken;
    }
}

TEST_F(NicheRuns, ideasAreReplacedAsAWhole)
{
    // No ideas saved yet reads as an empty optional, not as an empty list.
    EXPECT_EQ(database.nicheIdeas(run.id), std::nullopt);
    const auto idea = [](std::string title) {
        return NicheIdeas::Idea{.title = std::move(title), .phrases = {"a", "b"}, .why = "Open."};
    };
    database.saveNicheIdeas({idea("One"), idea("Two"), idea("Three")}, run.id, started);
    // Two ideas after three: if rows were only overwritten by ordinal, the third would remain. The
    // saving time is replaced as well.
    database.saveNicheIdeas({idea("Four"), idea("Five")}, run.id, at("2026-12-10 09:00:00.000"));
    EXPECT_EQ(
        database.nicheIdeas(run.id),
        (NicheIdeas::Kept{run.id, {idea("Four"), idea("Five")}, at("2026-12-10 09:00:00.000")}));

    // Cuts off the JSON of the second idea. It keeps its place in the list and loses only its
    // phrases.
    database.write(
        [](Connection& c) { c.execute("UPDATE niche_idea SET phrases = '[1' WHERE ordinal = 1"); });
    EXPECT_TRUE(database.nicheIdeas(run.id)->ideas[1].phrases.empty());

    // Saving an empty list removes the stored ideas and brings back the state before the first
    // save.
    database.saveNicheIdeas({}, run.id, started);
    EXPECT_EQ(database.nicheIdeas(run.id), std::nullopt);
}

TEST_F(NicheRuns, ideasForNoRunFailOnTheForeignKey)
{
    try {
        // The fixture's run is the only one, so the next id belongs to none. SQLite normally
        // enforces foreign keys only when a connection switches them on, so this also shows that
        // ours does.
        database.saveNicheIdeas({{.title = "One", .phrases = {"a", "b"}, .why = ""}}, run.id + 1,
                                started);
        FAIL() << "stored ideas without a run";
    } catch (const StorageError& error) {
        // Compares with the primary result code, not the extended one that names the kind of
        // constraint.
        EXPECT_EQ(error.resultCode(), SQLITE_CONSTRAINT);
    }
}

TEST_F(NicheRuns, deletingARunDeletesItsPhrasesAndIdeas)
{
    // Fills both dependent tables first, so that the zero counts at the end mean rows were
    // removed.
    database.saveNicheCandidates(candidates("p", 3), run.id, 100);
    database.saveNicheIdeas({{.title = "One", .phrases = {"p0", "p1"}, .why = ""}}, run.id,
                            started);
    // Deletes from the run table alone; clearing phrases and ideas is left to the schema.
    database.write([&](Connection& c) {
        Statement s(c, "DELETE FROM niche_run WHERE id = ?");
        s.bind(1, run.id);
        s.run();
    });
    EXPECT_EQ(testing::rowCount(database, "niche_phrase"), 0);
    EXPECT_EQ(testing::rowCount(database, "niche_idea"), 0);
}

} // namespace
} // namespace tallisk
