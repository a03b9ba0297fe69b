/*
 * Checks which mails AlertMailContents draws from the database for one day. Each test fills a
 * ContentsWorld with apps, readings, changes or alerts, calls one of the functions and compares
 * the items it returns. An item holds the keys it stands for, its day and the content of the mail;
 * for mails that come from alerts, the keys are built from the ids of the stored alerts. Most of
 * the seeded rows are there to be left out, so each test shows a rule of selection as well as the
 * text that results.
 */
#include "Agent/AlertMailContents.h"

#include "NextSteps/NextStepsContext.h"

#include "Records/Alert.h"
#include "Records/ChangeEvent.h"
#include "Records/NameResult.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include "ReadModels/ReadModelSeeds.h"

#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using MailItem = AlertMailer::Item;

constexpr Day kContentsDay{2026, 3, 10};

// `db` refers to the database inside `seeds`, so `seeds` must be declared first and the two belong
// together.
struct ContentsWorld {
    testing::ReadModelSeeds seeds;
    TalliskDatabase& db = seeds.database;

    // Stores an alert and returns its id, which the expected keys need. The id is found by reading
    // the day back and matching kind and subject, so a pair should be raised only once per day.
    std::int64_t alert(AlertKind kind, std::string subject, Day day = kContentsDay)
    {
        Alert alert;
        alert.day = day;
        alert.kind = kind;
        alert.subject = std::move(subject);
        alert.message = "message";
        alert.createdAt = day.startDate(Calendar::utc());
        db.raise(alert);
        for (const auto& stored : db.alerts(day))
            if (stored.kind == kind && stored.subject == alert.subject) return *stored.id;
        // Marks the test as failed but lets it go on; the 0 only gives the caller something to
        // compare.
        ADD_FAILURE() << "alert not stored";
        return 0;
    }

    // Goes in without an id and comes back as stored. The tests use the id of the returned app,
    // not the store id they passed in.
    TrackedApp app(std::string storeID, std::string name, bool isMine,
                   Store store = Store::appStore)
    {
        return db.upsert(TrackedApp{std::nullopt, store, std::move(storeID), std::move(name),
                                    isMine, std::nullopt});
    }

    // A final reading of `rank` on the day.
    void final(const TrackedApp& app, const Phrase& phrase, Day day, std::int64_t rank)
    {
        seeds.observe(app, phrase, day, RankObservation::final, ObservationStatus::measured(rank));
    }
};

// Must match the key that the code under test builds for an alert, to the letter.
std::string contentsKey(std::int64_t id)
{
    return "alert:" + std::to_string(id);
}

TEST(AlertMailContents, storeProblemsMergeByStoreAndProblemAndSkipOtherSources)
{
    ContentsWorld world;
    const auto search = world.alert(AlertKind::hostBlocked, "search.itunes.apple.com");
    // Suggestions are a source of their own, so this alert appears in no key, although its host
    // and kind match the one above.
    world.alert(AlertKind::hostBlocked, "search.itunes.apple.com/suggest");
    // Another host of the same store with the same problem: it joins the first alert's item, which
    // then carries both keys.
    const auto listing = world.alert(AlertKind::hostBlocked, "apps.apple.com/listing");
    const auto changed = world.alert(AlertKind::formatChanged, "search.itunes.apple.com");
    const auto play = world.alert(AlertKind::hostBlocked, "play.google.com");
    // Joins the other format alert of the App Store, not the blocked ones: items are split by
    // problem as well as by store.
    const auto crossCheck = world.alert(AlertKind::formatChanged, "apps.apple.com");
    world.alert(AlertKind::sourceStopped, "play.google.com/suggest");
    // The same subject and kind a day earlier, to show that only alerts of the day asked for are
    // taken.
    world.alert(AlertKind::hostBlocked, "search.itunes.apple.com", kContentsDay.adding(-1));

    const auto items = AlertMailContents::storeProblems(world.db, kContentsDay);

    using Problem = AlertEmail::Problem;
    // The items stand in the order in which their first alert was raised. A blocked host is mailed
    // as `blocked`, a changed format as `notAnswering`.
    EXPECT_EQ(items,
              (std::vector<MailItem>{
                  {{contentsKey(search), contentsKey(listing)},
                   kContentsDay,
                   AlertEmail{AlertEmail::StoreProblem{Store::appStore, Problem::blocked}}},
                  {{contentsKey(changed), contentsKey(crossCheck)},
                   kContentsDay,
                   AlertEmail{AlertEmail::StoreProblem{Store::appStore, Problem::notAnswering}}},
                  {{contentsKey(play)},
                   kContentsDay,
                   AlertEmail{AlertEmail::StoreProblem{Store::googlePlay, Problem::blocked}}}}));
}

TEST(AlertMailContents, summaryListsTheBiggestMovesFirstAndCountsTheRest)
{
    ContentsWorld world;
    // No readings at all means no mail, not an empty one.
    EXPECT_FALSE(AlertMailContents::summary(world.db, kContentsDay));

    const auto beta = world.app("1", "Beta Notes: Journal", true);
    const auto alpha = world.app("2", "Alpha", true);
    world.app("3", "Rival", false);
    const auto since = kContentsDay.adding(-30);
    const auto move = [&](const TrackedApp& app, const std::string& phrase, std::int64_t from,
                          std::int64_t to) {
        // The phrase is tracked under its text with the store id added, such as "zeta1", while the
        // bare text is the keyword that the mail shows.
        const auto tracked =
            world.seeds.track(app, phrase + app.storeID, "us", since, "en", phrase);
        world.final(app, tracked, kContentsDay.adding(-1), from);
        world.final(app, tracked, kContentsDay, to);
    };
    // These four all climb by five places, so size alone can't order them. The better new place
    // goes first: 3 for omega and theta, 5 for zeta, 8 for eta.
    move(beta, "zeta", 10, 5);
    move(beta, "eta", 13, 8);
    move(beta, "theta", 8, 3);
    move(alpha, "omega", 8, 3);
    // Ten moves of one place, sorted after the larger ones. Adding 100 keeps the numbers at three
    // digits, so sorting them as text gives the same order as counting.
    for (int i = 1; i <= 10; ++i)
        move(beta, "word " + std::to_string(100 + i), 50, 49);
    // An unchanged place is no move, so it is neither listed nor counted.
    move(beta, "still", 7, 7);

    const auto item = AlertMailContents::summary(world.db, kContentsDay);

    ASSERT_TRUE(item);
    EXPECT_EQ(item->keys, std::vector<std::string>{"summary:2026-03-10"});
    EXPECT_EQ(item->day, kContentsDay);
    const auto& summary = std::get<AlertEmail::DailySummary>(item->alert.payload);
    // Four large and ten small moves make 14. Ten fit in the list, so words 107 to 110 are the
    // four left over.
    EXPECT_EQ(summary.more, 4);
    ASSERT_EQ(summary.lines.size(), 10u);
    EXPECT_EQ(summary.lines[0], (AlertEmail::Move{"Alpha", "omega", "us", 8, 3}));
    // The app's name is cut at the colon: "Beta Notes: Journal" becomes "Beta Notes".
    EXPECT_EQ(summary.lines[1], (AlertEmail::Move{"Beta Notes", "theta", "us", 8, 3}));
    EXPECT_EQ(summary.lines[2].keyword, "zeta");
    EXPECT_EQ(summary.lines[3].keyword, "eta");
    EXPECT_EQ(summary.lines[4].keyword, "word 101");
    EXPECT_EQ(summary.lines[9].keyword, "word 106");
}

TEST(AlertMailContents, rivalChangesMailTheNameChangeOfTheAlertsDayOnly)
{
    ContentsWorld world;
    world.app("100", "My App", true);
    const auto rival = world.app("9", "Acme Pix - Photo Editor", false);
    const auto keywordsOnly = world.app("8", "Other", false);
    const auto save = [&](const TrackedApp& app, std::string country, ListingField field,
                          std::string before, std::string after, Day day) {
        world.db.save(ChangeEvent{std::nullopt, *app.id, std::move(country), field,
                                  std::move(before), std::move(after), day});
    };
    // Same app and same day, but a subtitle: it must not take the place of the name change in the
    // mail.
    save(rival, "us", ListingField::subtitle, "Edit", "Edit photos", kContentsDay);
    save(rival, "us", ListingField::name, "Acme Pix", "Acme Pix Pro", kContentsDay);
    // The same rename in a second country becomes part of the one mail, which lists both
    // countries.
    save(rival, "gb", ListingField::name, "Acme Pix", "Acme Pix Pro", kContentsDay);
    // An older rename, three days back. If it were picked, the old value would read "Old" and not
    // "Acme Pix".
    save(rival, "us", ListingField::name, "Old", "Acme Pix", kContentsDay.adding(-3));
    save(keywordsOnly, "us", ListingField::keywords, "a", "b", kContentsDay);
    // The subject holds the store id, here "9", not the app's id in the database. This is the only
    // one of the four alerts that leads to a mail: "8" changed only its keywords, "100" is the
    // user's own app, and "404" is neither tracked nor from this day.
    const auto renamed = world.alert(AlertKind::competitorChanged, "ios:9");
    world.alert(AlertKind::competitorChanged, "ios:8");
    world.alert(AlertKind::competitorChanged, "ios:100");
    world.alert(AlertKind::competitorChanged, "ios:404", kContentsDay.adding(-1));

    const auto items = AlertMailContents::rivalChanges(world.db, kContentsDay);

    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].keys, std::vector<std::string>{contentsKey(renamed)});
    EXPECT_EQ(items[0].day, kContentsDay);
    const auto& change = std::get<AlertEmail::RivalListingChanged>(items[0].alert.payload);
    EXPECT_EQ(change.competitor, "Acme Pix");
    EXPECT_EQ(change.field, ListingField::name);
    EXPECT_EQ(change.oldValue, "Acme Pix");
    EXPECT_EQ(change.newValue, "Acme Pix Pro");
    // Compared as sets, so the test doesn't depend on the order of the countries.
    EXPECT_EQ(std::set<std::string>(change.countries.begin(), change.countries.end()),
              (std::set<std::string>{"gb", "us"}));
}

// The user's app "100" led its name in two markets for three days; today "200" stands first in
// both.
void seedNameNewcomer(ContentsWorld& world, const TrackedApp& app)
{
    for (const std::string market : {"ios:us", "ios:fr"}) {
        // Counts down from three days back to today, so 7, 8 and 9 March show the user's app alone
        // in first place and 10 March shows the newcomer above it.
        for (int back = 3; back >= 0; --back) {
            const Day day = kContentsDay.adding(-back);
            std::vector<NameResult> rows;
            // Adds one row to the day's list. The name is built from result.storeID because the
            // parameter has already been moved from by then.
            const auto place = [&](int rank, std::string storeID, bool self) {
                NameResult result;
                result.day = day;
                result.market = market;
                result.appID = *app.id;
                result.term = "Notes";
                result.rank = rank;
                result.storeID = std::move(storeID);
                result.name = "App " + result.storeID;
                result.isSelf = self;
                rows.push_back(std::move(result));
            };
            if (back == 0) {
                place(1, "200", false);
                place(2, "100", true);
            } else {
                place(1, "100", true);
            }
            // Hands over all the rows of one day and market in a single call, as one finished
            // search.
            world.db.keepNameSearch(rows, day, market, *app.id, "Notes");
        }
    }
}

TEST(AlertMailContents, nameIntrudersMailTheNewcomersBestPlace)
{
    ContentsWorld world;
    const auto notes = world.app("100", "Notes", true);
    seedNameNewcomer(world, notes);
    // The subject names the user's app first and the other app after the bar, both by store id.
    const auto newcomer = world.alert(AlertKind::anotherAppOnName, "ios:100|200");
    // No longer among the newcomers, and an app the user no longer tracks.
    world.alert(AlertKind::anotherAppOnName, "ios:100|300");
    world.alert(AlertKind::anotherAppOnName, "ios:555|200");

    const auto items = AlertMailContents::nameIntruders(world.db, kContentsDay);

    // The newcomer is first in both markets, and of these equal places the mail names "fr",
    // although "us" was seeded first. The last two numbers are the newcomer's place and the user's
    // own.
    EXPECT_EQ(items, (std::vector<MailItem>{
                         {{contentsKey(newcomer)},
                          kContentsDay,
                          AlertEmail{AlertEmail::NameIntruder{"App 200", "Notes", "fr", 1, 2}}}}));
}

} // namespace
} // namespace tallisk

namespace tallisk {
namespace {

TEST(AlertMailContents, betterKeywordsMailTheWeeksUndismissedStepsPerOwnApp)
{
    ContentsWorld world;
    const auto photo = world.app("1", "Photo Lab: Editor", true);
    const auto sound = world.app("2", "Sound Lab", true);
    world.app("3", "Rival", false);

    // Builds a step as the search for better keywords would give it. Its id, such as
    // "better|1|collage", is the text by which a dismissal refers to it.
    const auto better = [](const TrackedApp& app, std::string word, Day searched) {
        NextStep step("better|" + std::to_string(*app.id) + "|" + word,
                      NextStep::Kind::betterKeyword, app, word, {"us"});
        BetterKeywordReading reading;
        // Without a difficulty the first market gives no find.
        for (const auto& [country, difficulty] : {std::pair{"gb", std::optional<std::int64_t>()},
                                                  std::pair{"us", std::optional(30L)}}) {
            BetterKeywordReading::Market market;
            market.country = country;
            // The two markets get different figures, so the 55 in the expected mail shows that
            // "us" was used and not the "gb" reading without a difficulty.
            market.popularity = country == std::string("gb") ? 40 : 55;
            market.difficulty = difficulty;
            market.searchedOn = searched;
            reading.markets.push_back(market);
        }
        step.better = reading;
        return step;
    };
    NextSteps::Hooks hooks;
    // Replaces the real search. It is asked with the context of one app, so the answer has to be
    // chosen by that app's id.
    hooks.betterKeywords = [&](const NextStepsContext& context) {
        if (context.app.id == photo.id)
            return std::vector<NextStep>{better(photo, "collage", kContentsDay),
                                         better(photo, "filters", kContentsDay)};
        // Searched seven days before the day asked for, which is too old for this mail, so "Sound
        // Lab" gets no item at all.
        return std::vector<NextStep>{better(sound, "drums", kContentsDay.adding(-7))};
    };
    // Dismissed steps come as a JSON object from step id to the day of dismissal, here 2026-03-07.
    // It removes "filters" and leaves "collage" as the app's only word.
    const auto dismissed = R"({"better|)" + std::to_string(*photo.id) + R"(|filters":")" +
                           kContentsDay.adding(-3).string() + R"("})";

    const auto items = AlertMailContents::betterKeywords(world.db, kContentsDay, dismissed, hooks);

    ASSERT_EQ(items.size(), 1U);
    // The key joins a date and the app's id. For a call on 10 March the date is 1 March, so it is
    // not simply the day asked for.
    EXPECT_EQ(items[0].keys,
              std::vector<std::string>{"better:2026-03-01|" + std::to_string(*photo.id)});
    // The app's name is cut at the colon here too, and the figures are popularity 55 and
    // difficulty 30 from the "us" reading.
    EXPECT_EQ(items[0].alert.payload, AlertEmail::Payload(AlertEmail::BetterKeywords{
                                          "Photo Lab", {{"collage", 55, 30, "us"}}}));
}

} // namespace
} // namespace tallisk
