/*
 * Checks the list of biggest rank changes over seven days, and the sentence that sums such changes
 * up. The first part stores final readings and asks for the moves, with their order and limit; the
 * second needs no database and passes hand-made moves, corrections and a seal state to the
 * sentence. Both rely on the same direction: a move from a larger rank to a smaller one is a rise.
 */
#include "ReadModels/Movers.h"

#include "ReadModelSeeds.h"
#include "ReadModels/Seal.h"
#include "ReadModels/Watchlist.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kMoversToday{2026, 3, 10};
// 3 March, the day a reading of today is compared with.
const Day kWeekAgo = kMoversToday.adding(-7);

class BiggestMoves : public ::testing::Test {
protected:
    testing::ReadModelSeeds seeds;
    TrackedApp app = seeds.addApp();

    // Tracking starts today, yet the tests store readings from before it and expect them to serve
    // as the base of a move.
    Phrase keyword(std::string_view label) { return seeds.track(app, label, "us", kMoversToday); }
    void finalOn(const Phrase& phrase, Day day, ObservationStatus status)
    {
        seeds.observe(app, phrase, day, RankObservation::final, std::move(status));
    }
    // Measured `from` a week ago and `to` today.
    Phrase moved(std::string_view label, std::int64_t from, std::int64_t to)
    {
        const Phrase phrase = keyword(label);
        finalOn(phrase, kWeekAgo, ObservationStatus::measured(from));
        finalOn(phrase, kMoversToday, ObservationStatus::measured(to));
        return phrase;
    }
    // Without a limit the full list comes back. The 7 passed below is the number of days between
    // the two readings.
    std::vector<Move> top(std::optional<std::int64_t> limit = std::nullopt)
    {
        return Movers::top(seeds.database, app, kMoversToday, 7, limit);
    }
};

TEST_F(BiggestMoves, comparesTheCurrentReadingWithTheOneAWeekBefore)
{
    // An unchanged rank is no move, so this phrase must be missing from the result.
    const Phrase still = moved("still", 12, 12);
    const Phrase rose = moved("rose", 15, 9);
    const Phrase overlapping = keyword("overlapping");
    // The spreads 13 to 18 and 10 to 14 meet at 13 and 14, so going from 15 to 12 is not taken as
    // a move.
    finalOn(overlapping, kWeekAgo, ObservationStatus::measured(15, 13, 18));
    finalOn(overlapping, kMoversToday, ObservationStatus::measured(12, 10, 14));
    // Measured yesterday only: compared with about eight days before today.
    const Phrase yesterday = keyword("yesterday");
    // The base is counted back from the current reading, which is yesterday's: seven days before
    // it is eight days before today.
    finalOn(yesterday, kMoversToday.adding(-8), ObservationStatus::measured(30));
    finalOn(yesterday, kMoversToday.adding(-1), ObservationStatus::measured(20));
    // Nothing measured within two days of the target day.
    const Phrase noBase = keyword("no base");
    // The target is seven days back, and this reading is three days away from it, one more than is
    // accepted.
    finalOn(noBase, kMoversToday.adding(-10), ObservationStatus::measured(40));
    // It falls on the target day itself but holds no rank, so it can't serve as a base either.
    finalOn(noBase, kWeekAgo, ObservationStatus::notRanked(250));
    finalOn(noBase, kMoversToday, ObservationStatus::measured(5));

    // The change of 10 comes before the change of 6, although "rose" ends at the better rank.
    EXPECT_EQ(top(), (std::vector{Move{*yesterday.id, "yesterday", "us", Store::appStore, 30, 20},
                                  Move{*rose.id, "rose", "us", Store::appStore, 15, 9}}));
    EXPECT_EQ(top().back().delta(), 6);
}

TEST_F(BiggestMoves, largestChangeFirstThenBetterRankThenPhrase)
{
    // Phrases are stored from "e" to "a" and the names run against the expected order, so neither
    // insertion nor text alone could produce it.
    moved("e five to eight", 13, 8);
    moved("d five to three", 8, 3);
    const Phrase seven = moved("c seven", 10, 17);
    moved("b two to four", 6, 4);
    moved("a two to four", 2, 4);
    // Another app's tracking of a phrase gives no move to this one.
    const TrackedApp other = seeds.addApp("200");
    // Both apps now track the same phrase; the list below must still show it once, for this app.
    seeds.database.track(*other.id, *seven.id, kMoversToday);

    std::vector<std::string> order;
    for (const auto& move : top())
        order.push_back(move.phrase);
    // Size counts whatever the direction: the fall of 7 leads. The two changes of 5 are ordered by
    // current rank, 3 before 8, and the two changes of 2 both end at 4, so the text decides.
    EXPECT_EQ(order, (std::vector<std::string>{"c seven", "d five to three", "e five to eight",
                                               "a two to four", "b two to four"}));
    EXPECT_EQ(top(2).size(), 2U);
    // The limit is applied after sorting, so the largest change survives it.
    EXPECT_EQ(top(2).front().phrase, "c seven");

    // An app without an id gives an empty list instead of an error.
    TrackedApp unsaved = app;
    unsaved.id.reset();
    EXPECT_TRUE(Movers::top(seeds.database, unsaved, kMoversToday, 7, std::nullopt).empty());
}

// Only the two ranks vary, because the sentence cases differ by direction and number of moves.
Move moveOf(std::int64_t from, std::int64_t to)
{
    return Move{1, "notes", "us", Store::appStore, from, to};
}

// Holds a partial seal, unlike the default state in the first case, which reads as no measurement
// yet.
const SealState kMeasured{SealState::Partial{1, 0}};

struct HeadlineCase {
    // Becomes the end of the test's name, so it must be unique and hold only letters, digits or
    // underscores, as GoogleTest requires.
    const char* name;
    std::vector<Move> moves;
    std::vector<Correction> corrections;
    SealState seal;
    bool firstDay;
    Store store;
    std::string expected;
};

// GoogleTest finds this function through the type's namespace, so it has to stay beside
// HeadlineCase. It makes a failing case print its name instead of raw bytes.
void PrintTo(const HeadlineCase& c, std::ostream* out)
{
    *out << c.name;
}

class HeadlineSentence : public ::testing::TestWithParam<HeadlineCase> {};

TEST_P(HeadlineSentence, countsRisesAndFallsThenTellsTheFirstCorrection)
{
    const auto& c = GetParam();
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(Headline::sentence(c.moves, c.corrections, c.seal, c.firstDay, c.store), c.expected);
}

// Only the first pair may appear in a sentence. The second is there to show that it isn't told.
const std::vector<Correction> kTwoCorrections{{"notse", "notes", {"us"}, false},
                                              {"jurnal", "journal", {"fr"}, true}};

// In risesAndFalls, 5 to 2, 9 to 3 and 8 to 7 rise, 1 to 4 and 2 to 9 fall, and 4 to 4 counts for
// neither. Small counts are written as words but eleven as digits, and a single keyword takes the
// singular verb. Without a measurement, moves and corrections are both ignored. On the first day
// its own sentence replaces "Nothing moved".
INSTANTIATE_TEST_SUITE_P(
    Cases, HeadlineSentence,
    ::testing::Values(
        HeadlineCase{"noRunSaysNothingElse",
                     {moveOf(5, 2)},
                     kTwoCorrections,
                     SealState{},
                     false,
                     Store::appStore,
                     "No measurement yet today."},
        HeadlineCase{
            "risesAndFalls",
            {moveOf(5, 2), moveOf(9, 3), moveOf(8, 7), moveOf(1, 4), moveOf(2, 9), moveOf(4, 4)},
            {},
            kMeasured,
            false,
            Store::appStore,
            "Three keywords rise, two fall."},
        HeadlineCase{
            "oneFall", {moveOf(1, 4)}, {}, kMeasured, false, Store::appStore, "One keyword falls."},
        HeadlineCase{"elevenRises",
                     std::vector<Move>(11, moveOf(9, 3)),
                     {},
                     kMeasured,
                     false,
                     Store::appStore,
                     "11 keywords rise."},
        HeadlineCase{"firstDayThenCorrection",
                     {},
                     kTwoCorrections,
                     kMeasured,
                     true,
                     Store::appStore,
                     "First day of measuring: moves will show from tomorrow. Apple corrects "
                     "“notse” to “notes”."},
        HeadlineCase{"nothingMovedOnPlay",
                     {},
                     kTwoCorrections,
                     kMeasured,
                     false,
                     Store::googlePlay,
                     "Nothing moved in 7 days. Google Play corrects “notse” to "
                     "“notes”."}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
