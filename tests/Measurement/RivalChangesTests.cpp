/*
 * Checks how single listing changes of competitors become the grouped changes a reader sees, and
 * how those become alerts. The first tests group hand-made events in memory, with no database. The
 * next ones save apps, changes and snapshots, then read them back per store, per own app or per
 * competitor, with the edges of the time windows on both sides. The last ones raise alerts from
 * saved changes and check that raising again updates the day's alert and does not add another.
 */
#include "Measurement/RivalChanges.h"

#include "Measurement/RivalAlerts.h"
#include "Records/Alert.h"
#include "Records/ListingSnapshot.h"
#include "Strings/RivalChanges.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

constexpr Day kRivalChangesToday{2026, 4, 30};

// Both apps show as "acme" once case is ignored: the first by its label, which wins over the name
// "Zeta", the second by the part of its name before the dash. The ids then decide, 3 before 7.
const TrackedApp kAcme{7, Store::appStore, "111", "Zeta", false, "Acme"};
const TrackedApp kLowerAcme{3, Store::appStore, "222", "acme - Notes", false, std::nullopt};

ChangeEvent event(const TrackedApp& app, std::string country, ListingField field,
                  std::optional<std::string> after, Day day = kRivalChangesToday)
{
    // The event has no id of its own yet, and its old value is "Old" unless a test replaces it.
    // The app must have an id, since it is dereferenced here.
    return {std::nullopt, *app.id, std::move(country), field, "Old", std::move(after), day};
}

std::vector<RivalChange> grouped(const std::vector<ChangeEvent>& events)
{
    return RivalChanges::group(events, {{*kAcme.id, kAcme}, {*kLowerAcme.id, kLowerAcme}});
}

TEST(RivalChangesGroup, gathersOneChangeOverItsCountriesInDisplayOrder)
{
    // France goes in twice and comes out once. The expected us, fr, de is neither the order of
    // arrival nor alphabetical.
    const auto changes = grouped({event(kAcme, "fr", ListingField::name, "New"),
                                  event(kAcme, "us", ListingField::name, "New"),
                                  event(kAcme, "fr", ListingField::name, "New"),
                                  event(kAcme, "de", ListingField::name, "New")});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].countries, (std::vector<std::string>{"us", "fr", "de"}));
}

TEST(RivalChangesGroup, iconAddressesOfOneImageInTwoSizesAreOneChange)
{
    // The addresses differ in size and, on the old side, in file type too. Both sides have to be
    // compared by image: comparing the text would give two changes of one country each.
    auto small = event(kAcme, "fr", ListingField::icon,
                       "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/new.png/60x60bb.jpg");
    auto large =
        event(kAcme, "us", ListingField::icon,
              "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/new.png/512x512bb.jpg");
    small.before = "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/old.png/60x60bb.jpg";
    large.before = "https://is1-ssl.mzstatic.com/image/thumb/Purple/v4/cc/old.png/128x128bb.png";
    const auto changes = grouped({small, large});
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].countries, (std::vector<std::string>{"us", "fr"}));
}

TEST(RivalChangesGroup, ordersNewestDayThenFieldAndReachWithinAnAppThenNameAndID)
{
    // Sorting goes by day, then display name and id, then field, then number of countries. So app
    // 3's version precedes app 7's names, "Two" with two countries precedes "One" with one, and
    // yesterday's change comes last. App 8 isn't in the map that grouped() passes, so "Gone" drops
    // out.
    const auto changes = grouped({
        event(kAcme, "fr", ListingField::subtitle, "Sub"),
        event(kAcme, "fr", ListingField::name, "One"),
        event(kAcme, "fr", ListingField::name, "Two"),
        event(kAcme, "us", ListingField::name, "Two"),
        event(kLowerAcme, "fr", ListingField::version, "2.0"),
        event(kAcme, "fr", ListingField::name, "Older", kRivalChangesToday.adding(-1)),
        event({8, Store::appStore, "333", "Ghost", false, std::nullopt}, "fr", ListingField::name,
              "Gone"),
    });
    std::vector<std::pair<std::int64_t, std::optional<std::string>>> order;
    for (const auto& change : changes)
        order.emplace_back(*change.app.id, change.after);
    // Both display names read "acme" in lower case: the smaller id comes first.
    EXPECT_EQ(order, (std::vector<std::pair<std::int64_t, std::optional<std::string>>>{
                         {3, "2.0"}, {7, "Two"}, {7, "One"}, {7, "Sub"}, {7, "Older"}}));
}

TEST(RivalChangesShown, digestsAreRewrittenAndTheIconShowsImages)
{
    EXPECT_EQ(RivalChanges::shown(ListingField::subtitle), RivalChanges::Shown::words);
    EXPECT_EQ(RivalChanges::shown(ListingField::screenshotsHash), RivalChanges::Shown::rewritten);
    EXPECT_EQ(RivalChanges::shown(ListingField::icon), RivalChanges::Shown::icon);
}

// Two App Store competitors, one linked to the user's app, and a Google Play one.
class RivalChangesRead : public ::testing::Test {
protected:
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp own = db.upsert({std::nullopt, Store::appStore, "999", "Puddle", true, {}});
    TrackedApp zeta = db.upsert({std::nullopt, Store::appStore, "111", "zeta", false, {}});
    TrackedApp alpha = db.upsert({std::nullopt, Store::appStore, "222", "Zulu", false, "Alpha"});
    TrackedApp play = db.upsert({std::nullopt, Store::googlePlay, "com.x", "Alpha", false, {}});

    void SetUp() override
    {
        db.recordCompetitor(*zeta.id, *own.id, kRivalChangesToday);
        for (const auto& app : {zeta, alpha, play})
            db.save(event(app, "fr", ListingField::name, "New"));
        // Today is April 30, so 29 days back is April 1, the first day of a 30-day window that
        // counts today. 30 days back is March 31, just outside.
        db.save(event(alpha, "fr", ListingField::name, "Edge", kRivalChangesToday.adding(-29)));
        db.save(event(alpha, "fr", ListingField::name, "Gone", kRivalChangesToday.adding(-30)));
        for (const auto* country : {"de", "us"})
            db.saveSnapshot(kRivalChangesToday.adding(-6), *zeta.id, country, {}, {});
        db.saveSnapshot(kRivalChangesToday.adding(-7), *zeta.id, "fr", {}, {});
    }
};

TEST_F(RivalChangesRead, readsTheStoresFollowedCompetitorsWithTheirReadingsAndRecentSpan)
{
    const auto changes = RivalChanges::read(db, Store::appStore, kRivalChangesToday, std::nullopt);
    // alpha sorts first by its label "Alpha", though its name is "Zulu".
    EXPECT_EQ(changes.followed, (std::vector<TrackedApp>{alpha, zeta}));
    ASSERT_EQ(changes.all.size(), 4u);
    EXPECT_EQ(changes.timeline(alpha).size(), 3u);
    EXPECT_EQ(changes.recentCount(alpha), 2);
    EXPECT_EQ(changes.recent().back().after, "Edge");
    // The day is that of the oldest snapshot, France's from seven days back, while the country
    // list holds the two read six days back and leaves France out. alpha has no snapshots and so
    // no entry.
    EXPECT_EQ(changes.reading, (std::map<std::int64_t, ListingReading>{
                                   {*zeta.id, {kRivalChangesToday.adding(-7), {"us", "de"}}}}));
}

// The page reads 30 days; a competitor's history reads all of its changes and those alone.
TEST_F(RivalChangesRead, aRecentReadStopsAtTheWindowAndAHistoryHoldsOneCompetitorsWholeTimeline)
{
    // The last argument cuts the read at the window: "Gone" falls away and 3 of the 4 changes
    // remain.
    const auto recent =
        RivalChanges::read(db, Store::appStore, kRivalChangesToday, std::nullopt, true);
    EXPECT_EQ(recent.all, recent.recent());
    EXPECT_EQ(recent.all.size(), 3u);
    EXPECT_EQ(recent.followed, (std::vector<TrackedApp>{alpha, zeta}));

    const auto whole = RivalChanges::read(db, Store::appStore, kRivalChangesToday, std::nullopt);
    EXPECT_EQ(RivalChanges::history(db, alpha), whole.timeline(alpha));
    EXPECT_EQ(RivalChanges::history(db, alpha).back().after, "Gone");
    EXPECT_TRUE(RivalChanges::history(db, own).empty());
    EXPECT_TRUE(RivalChanges::history(db, TrackedApp{}).empty());
}

TEST_F(RivalChangesRead, anOwnAppGetsOnlyItsOwnCompetitors)
{
    const auto changes = RivalChanges::read(db, own, kRivalChangesToday);
    EXPECT_EQ(changes.followed, std::vector<TrackedApp>{zeta});
    ASSERT_EQ(changes.all.size(), 1u);
    EXPECT_EQ(changes.all[0].app, zeta);

    // An empty set means no competitor at all, unlike std::nullopt, which sets no limit. Mixing
    // them up would give an app without competitors those of the whole store.
    const auto none =
        RivalChanges::read(db, Store::appStore, kRivalChangesToday, std::set<std::int64_t>{});
    EXPECT_TRUE(none.followed.empty());
    EXPECT_TRUE(none.reading.empty());
}

TEST(RivalAlerts, alertFieldsFollowTheStore)
{
    EXPECT_EQ(RivalAlerts::fields(Store::googlePlay),
              (std::vector<ListingField>{ListingField::name, ListingField::shortDescription}));
    for (auto store : {Store::appStore, Store::iPad, Store::mac})
        EXPECT_EQ(RivalAlerts::fields(store),
                  (std::vector<ListingField>{ListingField::name, ListingField::subtitle}));
    EXPECT_EQ(RivalAlerts::subject(kAcme), "ios:111");
}

class RivalAlertsRaise : public ::testing::Test {
protected:
    TalliskDatabase db = TalliskDatabase::inMemory();
    TrackedApp rival =
        db.upsert({std::nullopt, Store::appStore, "111", "Inkwell: Journal", false, {}});
    TrackedApp own = db.upsert({std::nullopt, Store::appStore, "999", "Puddle", true, {}});

    void changed(const TrackedApp& app, std::string country, ListingField field)
    {
        db.save(event(app, std::move(country), field, "New"));
    }
    std::vector<Alert> alerts() { return db.alerts(kRivalChangesToday); }
};

TEST_F(RivalAlertsRaise, coversOnlyTheStoresAlertFieldsOfOthers)
{
    changed(rival, "fr", ListingField::name);
    changed(rival, "de", ListingField::name);
    changed(rival, "fr", ListingField::promotionalText);
    changed(rival, "fr", ListingField::shortDescription);
    changed(own, "fr", ListingField::name);
    // Of five changes, the rival's two name changes become one alert. Promotional text is no alert
    // field, the short description is one on Google Play alone, and an own app raises nothing even
    // when passed in.
    RivalAlerts::raise({rival, own}, kRivalChangesToday, db, {});

    const auto raised = alerts();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].subject, "ios:111");
    const RivalChange change{rival, ListingField::name, "Old",
                             "New", kRivalChangesToday, {"fr", "de"}};
    EXPECT_EQ(raised[0].message,
              Strings::RivalChanges::alert("Inkwell", Store::appStore, {change}));
    EXPECT_EQ(RivalAlerts::changes(raised, db),
              (std::map<std::string, std::vector<RivalChange>>{{"ios:111", {change}}}));
}

TEST_F(RivalAlertsRaise, aNewCountryRewordsTheAlertAndMakesItUnnotifiedAgain)
{
    changed(rival, "fr", ListingField::name);
    RivalAlerts::raise({rival}, kRivalChangesToday, db, {});
    db.markNotified({*alerts()[0].id});
    // Raising the same changes again must not clear the mark, or the user would be told twice.
    // Once Germany is added below the text differs, and the same alert becomes unnotified.
    RivalAlerts::raise({rival}, kRivalChangesToday, db, {});
    EXPECT_TRUE(alerts()[0].notified);

    changed(rival, "de", ListingField::name);
    RivalAlerts::raise({rival}, kRivalChangesToday, db, {});
    ASSERT_EQ(alerts().size(), 1u);
    EXPECT_FALSE(alerts()[0].notified);
    EXPECT_NE(alerts()[0].message.find("Germany"), std::string::npos);
}

TEST_F(RivalAlertsRaise, iconOnlyChangesAndOtherAlertKindsGiveNothing)
{
    changed(rival, "fr", ListingField::icon);
    RivalAlerts::raise({rival}, kRivalChangesToday, db, {});
    EXPECT_TRUE(alerts().empty());
    const Alert other{
        std::nullopt, kRivalChangesToday, AlertKind::appNotFound, "ios:111", "gone", {}, false};
    // The subject matches the rival, so it is the alert's kind that rules it out.
    EXPECT_TRUE(RivalAlerts::changes({other}, db).empty());
}

} // namespace
} // namespace tallisk
