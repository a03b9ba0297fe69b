/*
 * Checks the data gathered for one own app before any step is worked out: its trackings, stored
 * search pages, brand words, close competitors and names. Tests write to the fixture's
 * AdvisorHistory and then call read(), which builds a new NextStepsContext from the database as it
 * stands. A context kept in a variable is used for several questions, while tests that change data
 * between checks read again. The last test works one level below, reading a week's ranks from a
 * History to fix how doubtful and unranked days enter the median.
 */
#include "NextSteps/NextStepsContext.h"

#include "Storage/StorageError.h"

#include "Support/AdvisorHistory.h"
#include "Support/Days.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Market kUS = Market::appStore("us", "en");
const Market kGB = Market::appStore("gb", "en");
const Market kFR = Market::appStore("fr", "fr");

SearchEntry entry(std::string id, std::string name, std::optional<std::string> subtitle = {})
{
    return {std::move(id), std::move(name), std::move(subtitle)};
}

struct StepContext : ::testing::Test {
    // Comes first because today and app are initialised from it.
    testing::AdvisorHistory history;
    Day today = history.today;
    TrackedApp app = history.own("12", "Photo Lab");

    NextStepsContext read()
    {
        return NextStepsContext::read(history.db, app, history.db.apps(), history.db.trackings(),
                                      today);
    }
};

TEST_F(StepContext, rowsAreTheAppsStartedTrackingsOnItsOwnStore)
{
    history.track(app, "photo editor", kUS, today);
    // Starts tomorrow, so it is not yet a row. The Google Play tracking below is left out too,
    // since the app belongs to the App Store.
    history.track(app, "collage", kUS, today.adding(1));
    history.track(app, "photo editor", Market::googlePlay("us", "en"));
    const auto other = history.own("13", "Other");
    history.track(other, "notes", kUS);

    const auto context = read();
    ASSERT_EQ(context.rows.size(), 1U);
    EXPECT_EQ(context.rows[0].phrase.text, "photo editor");
    EXPECT_EQ(context.rows[0].phrase.market.store, Store::appStore);
    EXPECT_EQ(context.appID, *app.id);
    // Though the second app's keyword gives no row here, its store id is in mine, which holds the
    // ids of all own apps.
    EXPECT_EQ(context.mine, (std::set<std::string>{"12", "13"}));
}

TEST_F(StepContext, anAppWithoutIdIsRefusedBeforeAnyRead)
{
    TrackedApp unsaved;
    // The app has no database id, so the read throws instead of returning an empty context.
    EXPECT_THROW(NextStepsContext::read(history.db, unsaved, {}, {}, today), StorageError);
}

TEST_F(StepContext, topResultsAreTodaysElseYesterdaysReadOncePerPhrase)
{
    // The underscore keeps this phrase apart from the fixture's today, which is still needed
    // below.
    const auto today_ = history.track(app, "photo editor", kUS);
    const auto yesterday = history.track(app, "collage maker", kUS);
    const auto neither = history.track(app, "filters", kUS);
    history.track(app, "photo editor", kGB);
    history.top(today_, today, {entry("1", "A")});
    history.top(today_, today.adding(-1), {entry("2", "B")});
    history.top(yesterday, today.adding(-1), {entry("3", "C")});

    const auto context = read();
    // Both days have a page for this phrase; today's wins and the two are not merged.
    EXPECT_EQ(context.top(*today_.id).entries, std::vector<SearchEntry>{entry("1", "A")});
    EXPECT_EQ(context.top(*today_.id).day, today);
    EXPECT_EQ(context.top(*yesterday.id).day, today.adding(-1));
    EXPECT_TRUE(context.top(*neither.id).entries.empty());
    // With no page on either day the result is empty and carries yesterday, the last day tried. An
    // id that is not tracked at all gives today instead.
    EXPECT_EQ(context.top(*neither.id).day, today.adding(-1));
    EXPECT_EQ(context.top(999).day, today);
}

TEST_F(StepContext, brandsStandAloneBeforeASeparatorAndNowhereElse)
{
    const auto phrase = history.track(app, "photo editor", kUS);
    // "Nimbo" and "Pixa" are single words before a separator. "Photo Studio" is two words, entry
    // 12 is the own app, and the last name has no separator. Brands are returned in lower case.
    history.top(phrase, today,
                {entry("1", "Nimbo: Photo Editor"), entry("2", "Pixa - Collage"),
                 entry("3", "Photo Studio: Edit"), entry("12", "Mine – Camera"),
                 entry("4", "Filters and frames")});
    EXPECT_EQ(read().brands(*phrase.id), (std::set<std::string>{"nimbo", "pixa"}));

    // Writing the page again replaces the earlier one. "Nimbo" now also appears inside another
    // app's name, so it no longer counts as a brand.
    history.top(phrase, today,
                {entry("1", "Nimbo: Photo Editor"), entry("2", "Pixa - Collage"),
                 entry("5", "Best Nimbo Filters")});
    EXPECT_EQ(read().brands(*phrase.id), (std::set<std::string>{"pixa"}));

    // A subtitle counts as such another use too, even the entry's own.
    history.top(phrase, today, {entry("2", "Pixa - Collage", "Pixa filters")});
    EXPECT_TRUE(read().brands(*phrase.id).empty());
}

TEST_F(StepContext, aCloseCompetitorSitsInTheTopTenOnEnoughDistinctKeywords)
{
    // One distinct keyword across three markets: one shared keyword is enough.
    const auto us = history.track(app, "Photo Editor", kUS);
    const auto gb = history.track(app, "Photo Editor", kGB);
    history.track(app, "photo editor", kFR);
    const auto tenth = history.competitor("900", "Tenth");
    const auto eleventh = history.competitor("901", "Eleventh");
    const auto suspect = history.competitor("902", "Suspect");
    for (const auto& rival : {tenth, eleventh, suspect}) {
        history.track(rival, us);
        history.track(rival, gb);
    }
    history.final(tenth, us, today, ObservationStatus::measured(10));
    history.final(eleventh, us, today, ObservationStatus::measured(11));
    // A suspect reading does not rule the competitor out: the page stored below has it in fourth
    // place, within the first ten.
    history.final(suspect, gb, today, ObservationStatus::suspect("canary", 4));
    history.top(us, today, {entry("901", "Eleventh")});
    history.top(gb, today,
                {entry("a", "A"), entry("b", "B"), entry("c", "C"), entry("902", "Suspect")});

    const auto context = read();
    // The context keeps all three competitors and their histories. closeCompetitors() then picks
    // from them, with rank 10 still inside and 11 outside.
    ASSERT_EQ(context.competitors.size(), 3U);
    std::vector<std::string> close;
    for (const auto& competitor : context.closeCompetitors())
        close.push_back(competitor.name);
    // Measured at 11 today, it is not close even though the stored page lists it first.
    EXPECT_EQ(close, (std::vector<std::string>{"Tenth", "Suspect"}));
    EXPECT_EQ(context.competitorHistories.size(), 3U);
}

TEST_F(StepContext, threeKeywordsNeedTwoSharedOnes)
{
    const auto a = history.track(app, "photo editor", kUS);
    const auto b = history.track(app, "collage", kUS);
    history.track(app, "filters", kUS);
    const auto rival = history.competitor("900", "Rival");
    history.track(rival, a);
    history.track(rival, b);
    // A rank of 3 on one shared keyword is not enough when the app has three distinct ones.
    history.final(rival, a, today.adding(-1), ObservationStatus::measured(3));
    EXPECT_TRUE(read().closeCompetitors().empty());
    history.final(rival, b, today, ObservationStatus::measured(8));
    // The second shared keyword tips the balance. The first was measured yesterday, so a rank from
    // the day before still counts.
    EXPECT_EQ(read().closeCompetitors().size(), 1U);
}

TEST_F(StepContext, aNamelessEntryFallsBackToItsStoreId)
{
    const auto context = read();
    EXPECT_EQ(context.name(entry("77", "Shown"), "us"), "Shown");
    EXPECT_EQ(context.name(entry("77", ""), "us"), "77");
}

TEST(WeekRanksRead, notRankedCountsAsCapPlusOneAndDoubtfulDaysDoNotCount)
{
    testing::AdvisorHistory history;
    const auto app = history.own("12", "Photo Lab");
    const auto phrase = history.track(app, "photo editor", kUS);
    const auto last = history.today;
    // The three values end on the given day, so they fill the days from five to three days before
    // the last one. They stay clear of the two doubtful days written next.
    history.ranks(app, phrase, last.adding(-3), {12, 14, std::nullopt});
    history.final(app, phrase, last, ObservationStatus::suspect("canary", 1));
    history.final(app, phrase, last.adding(-1),
                  ObservationStatus::failed(FailureReason::transient));
    // Fourteen days are loaded, enough for the week ending today and the one before it.
    const History finals(history.db, *app.id, last.adding(-13), last);

    const auto week = WeekRanks::read(finals, *phrase.id, last, 250);
    EXPECT_EQ(week.days.size(), 7U);
    EXPECT_EQ(week.days.front(), last.adding(-6));
    // With the unranked day as 251, the values are 12, 14 and 251, and the middle one is 14. The
    // suspect and failed days are left out of both the median and the count.
    EXPECT_EQ(week.median, 14);
    EXPECT_EQ(week.counted, 3);
    // A day that is not counted keeps its status, so it can still be told from a day without any
    // measurement, such as the first.
    EXPECT_EQ(week.statuses.back(), ObservationStatus::suspect("canary", 1));
    EXPECT_EQ(week.statuses.front(), std::nullopt);

    history.ranks(app, phrase, last.adding(-8), {5, 8});
    const History earlier(history.db, *app.id, last.adding(-13), last);
    // The week ending seven days earlier holds 5 and 8. With an even number of days the median is
    // the mean of the middle two, 6.5.
    EXPECT_EQ(WeekRanks::read(earlier, *phrase.id, last.adding(-7), 250).median, 6.5);
    const auto empty = WeekRanks::read(earlier, 999, last, 250);
    // Without data the median is 0, which is no rank, so counted has to be looked at before the
    // median is used.
    EXPECT_EQ(empty.median, 0);
    EXPECT_EQ(empty.counted, 0);
}

} // namespace
} // namespace tallisk
