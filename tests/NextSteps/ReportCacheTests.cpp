/*
 * Checks that NextSteps::compute gives the same report with a ReportCache as without one, while
 * redoing only the apps whose inputs moved. TwoApps fills a database with two own apps and their
 * competitors, and each CacheCase changes one thing between two cached computations. The uncached
 * result for the same database and day serves as the reference, and cache.computed tells which own
 * apps were redone. A separate test makes a computation throw and checks that the cache keeps its
 * former state.
 */
#include "NextSteps/NextSteps.h"

#include "NextSteps/NextStepsContext.h"
#include "Storage/TalliskDatabase.h"

#include "Support/AdvisorHistory.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace tallisk {
namespace {

const Market kCacheUS = Market::appStore("us", "en");

// Two own apps, each with a keyword near the top ten and a competitor ranked ahead on it, so
// that each app's part holds steps that read its competitor's ranks.
struct TwoApps {
    // Must stay the first member: the initialisers below call it, and members are initialised in
    // the order of their declaration.
    testing::AdvisorHistory history{Day{2024, 3, 15}};
    TrackedApp photo = history.own("12", "Photo Lab");
    TrackedApp sound = history.own("13", "Sound Lab");
    TrackedApp rival = history.competitor("900", "Rival Photo");
    TrackedApp sonic = history.competitor("901", "Sonic");
    Phrase photoEditor = history.track(photo, "photo editor", kCacheUS);
    Phrase soundEditor = history.track(sound, "sound editor", kCacheUS);

    TwoApps()
    {
        const auto& today = history.today;
        history.listing(photo, "us", today, "Photo Lab", "Edit pictures");
        history.listing(sound, "us", today, "Sound Lab", "Edit sounds");
        // The competitors follow the very phrases of the own apps, so that both sides have
        // readings to compare.
        history.track(rival, photoEditor);
        history.track(sonic, soundEditor);
        // The own apps stay between 12 and 16, just outside the top ten, and the competitors
        // between 1 and 4, ahead of them throughout.
        history.ranks(photo, photoEditor, today, {14, 13, 14, 12, 14, 13, 14, 12});
        history.ranks(sound, soundEditor, today, {15, 16, 15, 15, 16, 15, 15, 16});
        history.ranks(rival, photoEditor, today, {3, 3, 4, 3, 3, 4, 3, 3});
        // These readings end yesterday, which leaves today free for the competitorRank case to add
        // one. Those of the other competitor include today, so that rankCorrectedInPlace replaces
        // a reading instead.
        history.ranks(sonic, soundEditor, today.adding(-1), {2, 2, 2, 1, 2, 2, 2, 2});
    }
};

struct CacheCase {
    // Also becomes the suffix of the test's name, so it must be unique and hold only letters,
    // digits and underscores.
    const char* name;
    // Applied to the database after the first computation has filled the cache.
    std::function<void(TwoApps&)> change;
    std::int64_t days = 0; // how far the computation's day moves on
    // The apps computed again, by store id; none: not checked.
    std::optional<std::set<std::string>> computed;
};

// GoogleTest finds this overload by the argument's type and prints the case's name in messages
// instead of the bytes of the struct.
void PrintTo(const CacheCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReportCacheChange : public ::testing::TestWithParam<CacheCase> {};

TEST_P(ReportCacheChange, givesTheWholeComputationsReportRedoingOnlyWhatMoved)
{
    TwoApps world;
    NextSteps::ReportCache cache;
    const auto first = NextSteps::compute(world.history.db, world.history.today, {}, cache);
    // With an empty report, the comparisons below could pass without proving anything.
    ASSERT_FALSE(first.steps.empty());
    ASSERT_EQ(first, NextSteps::compute(world.history.db, world.history.today));
    // The cache starts empty, so both own apps are computed. The competitors don't appear in the
    // set.
    EXPECT_EQ(cache.computed, (std::set<std::int64_t>{*world.photo.id, *world.sound.id}));

    GetParam().change(world);
    const Day day = world.history.today.adding(GetParam().days);
    const auto again = NextSteps::compute(world.history.db, day, {}, cache);
    EXPECT_EQ(again, NextSteps::compute(world.history.db, day));
    // Cases name store ids because the database ids don't exist yet when the cases are built. They
    // are translated here, from the apps left after the change.
    if (GetParam().computed) {
        std::set<std::int64_t> expected;
        for (const auto& app : world.history.db.apps())
            if (GetParam().computed->contains(app.storeID)) expected.insert(*app.id);
        EXPECT_EQ(cache.computed, expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportCacheChange,
    ::testing::Values(
        CacheCase{"nothing", [](TwoApps&) {}, 0, std::set<std::string>{}},
        CacheCase{"ownRank",
                  [](TwoApps& w) {
                      // A reading ten days old still counts as an input of Photo Lab, while Sound
                      // Lab keeps its cached part.
                      w.history.final(w.photo, w.photoEditor, w.history.today.adding(-10),
                                      ObservationStatus::measured(9));
                  },
                  0, std::set<std::string>{"12"}},
        CacheCase{"competitorRank",
                  [](TwoApps& w) {
                      // A new reading of a competitor moves the own app that it is ahead of, and
                      // no other.
                      w.history.final(w.sonic, w.soundEditor, w.history.today,
                                      ObservationStatus::measured(30));
                  },
                  0, std::set<std::string>{"13"}},
        CacheCase{"rankCorrectedInPlace",
                  [](TwoApps& w) {
                      // Replacing a reading has a wider effect than adding one: both apps are
                      // computed again, although only Photo Lab is tracked on this phrase.
                      w.history.final(w.rival, w.photoEditor, w.history.today,
                                      ObservationStatus::measured(20));
                  },
                  0, std::set<std::string>{"12", "13"}},
        CacheCase{"competitorListing",
                  [](TwoApps& w) {
                      w.history.listing(w.rival, "us", w.history.today, "Rival: Photo Editor");
                  },
                  0, std::nullopt},
        CacheCase{"competitorRemoved", [](TwoApps& w) { w.history.db.deleteApp(*w.sonic.id); }, 0,
                  std::nullopt},
        CacheCase{"trackingAdded",
                  [](TwoApps& w) {
                      const auto filter = w.history.track(w.photo, "photo filter", kCacheUS);
                      w.history.ranks(w.photo, filter, w.history.today, {18, 17, 18, 16, 17});
                  },
                  0, std::nullopt},
        CacheCase{"trackingRemoved",
                  [](TwoApps& w) { w.history.db.untrack(*w.sound.id, *w.soundEditor.id); }, 0,
                  std::nullopt},
        CacheCase{"dayMovesOn", [](TwoApps&) {}, 1, std::set<std::string>{"12", "13"}},
        CacheCase{"appAdded",
                  [](TwoApps& w) {
                      // A third own app that had no part in the cache after the first computation.
                      const auto video = w.history.own("14", "Video Lab");
                      const auto phrase = w.history.track(video, "video editor", kCacheUS);
                      w.history.ranks(video, phrase, w.history.today, {12, 12, 13, 12, 12});
                  },
                  0, std::nullopt},
        CacheCase{"appRemoved", [](TwoApps& w) { w.history.db.deleteApp(*w.sound.id); }, 0,
                  std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ReportCache, isLeftAsItWasWhenAComputationFails)
{
    TwoApps world;
    NextSteps::ReportCache cache;
    NextSteps::compute(world.history.db, world.history.today, {}, cache);
    // Copies, so that anything the failing computation writes into the cache shows up in the
    // comparisons below.
    const auto basis = cache.basis;
    const auto apps = cache.apps;

    // Something has to move first, otherwise the next computation would have nothing to redo.
    world.history.final(world.photo, world.photoEditor, world.history.today.adding(-10),
                        ObservationStatus::measured(9));
    NextSteps::Hooks failing;
    // The exception comes out of a hook, and compute must let it through to its caller.
    failing.betterKeywords = [](const NextStepsContext&) -> std::vector<NextStep> {
        throw std::runtime_error("disk gone");
    };
    EXPECT_THROW(NextSteps::compute(world.history.db, world.history.today, failing, cache),
                 std::runtime_error);
    EXPECT_EQ(cache.basis, basis);
    EXPECT_EQ(cache.apps, apps);

    // The reading written before the failure still counts as moved at the next computation.
    const auto report = NextSteps::compute(world.history.db, world.history.today, {}, cache);
    EXPECT_EQ(report, NextSteps::compute(world.history.db, world.history.today));
    // Had the failed run recorded the new reading in the cache, this set would be empty and the
    // report out of date.
    EXPECT_EQ(cache.computed, (std::set<std::int64_t>{*world.photo.id}));
}

} // namespace
} // namespace tallisk
