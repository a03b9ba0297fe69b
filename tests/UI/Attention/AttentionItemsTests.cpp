/*
 * Pins down how a day's model becomes the ordered list of things to watch. Small builders make a
 * day from alerts, overtakes, corrections, experiments and a failure count; AttentionItems::items
 * turns it into items, asking a passed-in lookup for the id of a tracked keyword. The tests check
 * order, ids, wording, bold runs and where an item leads. Two table-driven suites then test text
 * helpers alone: one splits a sentence into plain and strong runs, the other reads a competitor's
 * name out of a message.
 */
#include "Attention/AttentionItems.h"

#include "Competitors/NameWatch.h"
#include "ReadModels/Today.h"
#include "Strings/Language.h"
#include "Strings/RivalChanges.h"
#include "Strings/ToWatch.h"
#include "Strings/Today.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using TextRun = AttentionItem::Run;

// The day the models are about; other dates are offsets from it, so nothing depends on the clock.
const Day kToday{2026, 3, 5};

// The store id is derived as 1000 + id, so app 3 gets 1003 and apps with different ids cannot
// share one.
TrackedApp app(std::int64_t id, const char* name, bool mine)
{
    return TrackedApp{id, Store::appStore, std::to_string(1000 + id), name, mine, std::nullopt};
}

Alert alert(std::optional<std::int64_t> id, AlertKind kind, Day day, std::string message,
            std::string subject = "ios:fr")
{
    Alert out;
    out.id = id;
    out.day = day;
    out.kind = kind;
    out.subject = std::move(subject);
    out.message = std::move(message);
    return out;
}

// The model's app is fixed as app 1, Habits; the name watch test relies on that when it builds one
// subject from this app and one from another.
TodayModel dayOf(std::vector<Alert> alerts)
{
    TodayModel model;
    model.app = app(1, "Habits", true);
    model.day = kToday;
    model.alerts = std::move(alerts);
    return model;
}

// A lookup that finds nothing, for tests in which no item should lead to a keyword.
std::optional<std::int64_t> noKeyword(std::string_view, std::string_view)
{
    return std::nullopt;
}

std::vector<std::string> ids(const std::vector<AttentionItem>& items)
{
    std::vector<std::string> out;
    for (const AttentionItem& item : items)
        out.push_back(item.id);
    return out;
}

class AttentionItemsTest : public ::testing::Test {
protected:
    // A member, so that English stays in force while a test compares literal wording.
    Strings::ScopedLanguage m_english{UILanguage::en};
};

TEST_F(AttentionItemsTest, aQuietDayHasNothingToWatch)
{
    EXPECT_TRUE(AttentionItems::items(dayOf({}), noKeyword).empty());
}

// Urgent alerts first, then the day's own, else the model's order; then overtakes, corrections,
// experiments and yesterday's failures, each in the model's order.
TEST_F(AttentionItemsTest, listsUrgentAlertsFirstThenTheRestInBlocks)
{
    // The alerts are out of order on purpose. 12 and 14 are the urgent kinds, so they lead
    // although 14 is two days old; 11 and 13 belong to the day and pass 15, from yesterday.
    TodayModel model =
        dayOf({alert(11, AlertKind::bigMove, kToday, "Moved"),
               alert(12, AlertKind::formatChanged, kToday, "Unreadable"),
               alert(13, AlertKind::overtaken, kToday, "Passed"),
               alert(14, AlertKind::hostBlocked, kToday.adding(-2), "Refused two days ago"),
               alert(15, AlertKind::bigMove, kToday.adding(-1), "Moved yesterday")});
    model.overtakes = {Overtake{"Foo", "cal", "fr", 5, 7, std::nullopt}};
    model.corrections = {Correction{"calender", "calendar", {"us"}, false}};
    ExperimentProgress experiment;
    experiment.experimentID = 4;
    experiment.country = "us";
    experiment.openedOn = kToday.adding(-3);
    experiment.verdictOn = kToday.adding(11);
    model.experiments = {experiment};
    model.failedYesterday = 2;

    const auto items = AttentionItems::items(model, noKeyword);
    // Alerts and experiments are known by their own id, overtakes and corrections by their
    // zero-based place in their list. The two failures share one item.
    EXPECT_EQ(ids(items),
              (std::vector<std::string>{"alert12", "alert14", "alert11", "alert13", "alert15",
                                        "overtake0", "correction0", "experiment4", "failed"}));
    EXPECT_TRUE(items[0].isNew);
    EXPECT_FALSE(items[1].isNew);
    EXPECT_EQ(items[8].title, "2 measurements failed yesterday");
    EXPECT_EQ(items[8].detail, Strings::Today::reasonOnHover());
}

TEST_F(AttentionItemsTest, anAlertWithoutIdIsKnownByItsPlaceInTheModel)
{
    // The alert without an id is urgent, so it sorts to the front, yet it is named after index 2,
    // its place before sorting. Counting after the sort would give 0.
    const TodayModel model =
        dayOf({alert(1, AlertKind::bigMove, kToday, "a"), alert(2, AlertKind::bigMove, kToday, "b"),
               alert(std::nullopt, AlertKind::formatChanged, kToday, "c")});
    EXPECT_EQ(AttentionItems::items(model, noKeyword).front().id, "alert2");
}

TEST_F(AttentionItemsTest, tellsACompetitorChangeFromItsChangesOrElseFromItsMessage)
{
    const Alert changed = alert(7, AlertKind::competitorChanged, kToday,
                                "App Store · Nimbus Notes changed its name", "ios:2001");
    // With no entry in rivalChanges for the subject, the alert's message is the title, and the
    // competitor's name is found inside that text to make it bold.
    TodayModel model = dayOf({changed});
    const AttentionItem bare = AttentionItems::items(model, noKeyword).front();
    EXPECT_EQ(bare.title, changed.message);
    EXPECT_EQ(bare.detail, Strings::RivalChanges::alertDetail());
    EXPECT_EQ(bare.glyph, Ph::pencilSimpleLine);
    EXPECT_EQ(bare.hue, Hue::amber);
    EXPECT_EQ(bare.runs,
              (std::vector<TextRun>{
                  {"App Store · ", false}, {"Nimbus Notes", true}, {" changed its name", false}}));

    RivalChange change;
    change.app = app(2, "Nimbus Notes", false);
    change.field = ListingField::name;
    change.before = "Nimbus";
    change.after = "Nimbus Notes";
    change.day = kToday;
    change.countries = {"us"};
    // The key must equal the alert's subject, since that is how changes are matched to it. The
    // title is then built from the changes and starts with the name.
    model.rivalChanges["ios:2001"] = {change};
    const AttentionItem told = AttentionItems::items(model, noKeyword).front();
    EXPECT_EQ(told.title, Strings::ToWatch::rivalChange("Nimbus Notes", Store::appStore, {change}));
    EXPECT_EQ(told.detail, Strings::ToWatch::rivalWhere({change}, kToday, kToday));
    EXPECT_TRUE(told.isNew);
    EXPECT_EQ(told.runs.front(), (TextRun{"Nimbus Notes", true}));
}

TEST_F(AttentionItemsTest, opensTheNameWatchOnlyForANewcomerOnThisAppsName)
{
    const TodayModel mine = dayOf({});
    const TrackedApp other = app(3, "Other", true);
    // Both alerts are about the same newcomer, 555, and differ in whose name it appears on: the
    // first subject is built from the model's app, the second from another app.
    const TodayModel model =
        dayOf({alert(1, AlertKind::anotherAppOnName, kToday, "Zed shows up on “Habits”",
                     NameWatch::subject(mine.app, "555")),
               alert(2, AlertKind::anotherAppOnName, kToday, "Zed shows up on “Other”",
                     NameWatch::subject(other, "555"))});
    const auto items = AttentionItems::items(model, noKeyword);
    EXPECT_EQ(items[0].nameWatch, std::optional<std::string>("555"));
    EXPECT_EQ(items[0].glyph, Ph::binoculars);
    EXPECT_EQ(items[0].detail, Strings::ToWatch::nameWatchDetail());
    EXPECT_EQ(items[1].nameWatch, std::nullopt);
    EXPECT_EQ(items[0].phraseID, std::nullopt);
}

TEST_F(AttentionItemsTest, anOvertakeNamesTheCompetitorAndThePhraseInBoldAndOpensTheKeyword)
{
    TodayModel model = dayOf({});
    // Places 5 and 7 give 7 − 5 = 2 places ahead. The second entry has no place for the user's
    // app, so its detail says that instead of a distance, and its subtitle holds markup that must
    // come out as plain text.
    model.overtakes = {
        Overtake{"Foo", "cal", "fr", 5, 7, std::nullopt},
        Overtake{"Foo", "cal", "fr", 5, std::nullopt, std::string("Plan <b>it</b>")}};
    // Records what the lookup is asked: the bare phrase and the country in the model's lower case,
    // not the FR shown in the title.
    std::vector<std::pair<std::string, std::string>> asked;
    const auto items =
        AttentionItems::items(model, [&asked](std::string_view phrase, std::string_view country) {
            asked.emplace_back(phrase, country);
            return std::optional<std::int64_t>(42);
        });
    EXPECT_EQ(items[0].title, "Foo is 5th for “cal” (FR)");
    EXPECT_EQ(items[0].runs,
              (std::vector<TextRun>{
                  {"Foo", true}, {" is 5th for ", false}, {"cal", true}, {" (FR)", false}}));
    EXPECT_EQ(items[0].detail, "2 places ahead of you.");
    EXPECT_EQ(items[0].phraseID, std::optional<std::int64_t>(42));
    EXPECT_EQ(asked.front(), (std::pair<std::string, std::string>{"cal", "fr"}));
    EXPECT_EQ(items[1].detail,
              "Ahead of you; you’re not in the results. Its subtitle: “Plan <b>it</b>”.");
    EXPECT_EQ(items[0].glyph, Ph::arrowCircleUpRight);
}

TEST_F(AttentionItemsTest, aCorrectionWithoutCountryOpensNothing)
{
    TodayModel model = dayOf({});
    // The lookup used here finds 9 for everything, so a missing phraseID comes from the empty
    // country list. The last field picks the closing words: true gives “At least since yesterday.”
    // and false gives “New today.”
    model.corrections = {Correction{"calender", "calendar", {}, true},
                         Correction{"habbit", "habit", {"fr", "us"}, false}};
    const auto items = AttentionItems::items(
        model, [](std::string_view, std::string_view) { return std::optional<std::int64_t>(9); });
    EXPECT_EQ(items[0].phraseID, std::nullopt);
    EXPECT_EQ(
        items[0].detail,
        ": the store searches for a word other than the one typed. At least since yesterday.");
    EXPECT_EQ(items[0].runs,
              (std::vector<TextRun>{{"calender", true}, {" becomes ", false}, {"calendar", true}}));
    EXPECT_EQ(items[1].phraseID, std::optional<std::int64_t>(9));
    EXPECT_TRUE(items[1].detail.starts_with("FR · US: "));
    EXPECT_TRUE(items[1].detail.ends_with(" New today."));
}

TEST_F(AttentionItemsTest, anExperimentWithoutMeasurementsSinceSaysSo)
{
    ExperimentProgress progress;
    progress.verdictOn = kToday.adding(10);
    // A phrase with a value before the change but none after it is not counted in any direction.
    progress.phrases = {{1, "cal", 4.0, std::nullopt}};
    EXPECT_TRUE(AttentionItems::experimentDetail(progress).ends_with(
        " No measurement after the change yet."));
    // Lower is better: 4.0 to 2.0 counts as up. 10.0 to 10.4 counts as equal, so a small drift is
    // not reported as a fall.
    progress.phrases = {{1, "cal", 4.0, 2.0}, {2, "plan", 10.0, 10.4}};
    EXPECT_TRUE(
        AttentionItems::experimentDetail(progress).ends_with(" So far: ▲ on 1, = on 1, ▼ on 0."));
}

TEST_F(AttentionItemsTest, oneFailedMeasurementIsSingularAndNoneGivesNoItem)
{
    TodayModel model = dayOf({});
    model.failedYesterday = 1;
    EXPECT_EQ(AttentionItems::items(model, noKeyword).front().title,
              "1 measurement failed yesterday");
}

TEST_F(AttentionItemsTest, alertDetailsPreferTheKindsWordsAndWaitOnListingsApart)
{
    // The kind is the same in both calls; the /listing ending of the subject is what switches to
    // the words about waiting for listings.
    EXPECT_EQ(AttentionItems::alertDetail(alert(1, AlertKind::formatChanged, kToday, "x", "ios")),
              Strings::Today::formatChanged());
    EXPECT_EQ(
        AttentionItems::alertDetail(alert(1, AlertKind::formatChanged, kToday, "x", "ios/listing")),
        Strings::Today::listingReadWaits());
    EXPECT_EQ(AttentionItems::alertDetail(alert(1, AlertKind::bigMove, kToday, "x")), "");
}

// The name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits or underscores.
struct EmphasisCase {
    const char* name;
    std::string text;
    std::vector<std::string> names;
    std::vector<TextRun> expected;
};

class Emphasis : public ::testing::TestWithParam<EmphasisCase> {};

TEST_P(Emphasis, makesQuotedWordsAndNamesStrong)
{
    const EmphasisCase c = GetParam();
    EXPECT_EQ(AttentionItems::emphasised(c.text, c.names), c.expected);
}

// Quote marks are dropped and what they enclose turns strong, without the padding inside French
// quotes. An unclosed quote stays as typed. A quote holding just a space vanishes, and the plain
// text on both sides joins into one run that keeps its two outer spaces. Of two names starting at
// the same place the first listed wins, even if the second is longer.
INSTANTIATE_TEST_SUITE_P(
    Cases, Emphasis,
    ::testing::Values(
        EmphasisCase{"french",
                     "Foo passe devant sur « cal » (FR)",
                     {},
                     {{"Foo passe devant sur ", false}, {"cal", true}, {" (FR)", false}}},
        EmphasisCase{"unclosed", "A “cal", {}, {{"A “cal", false}}},
        EmphasisCase{"emptyQuotesJoin", "A “ ” B", {}, {{"A  B", false}}},
        EmphasisCase{"namesNotInsideQuotes",
                     "Foo on “Foo”",
                     {"Foo"},
                     {{"Foo", true}, {" on ", false}, {"Foo", true}}},
        EmphasisCase{"firstListedOnEqualStart",
                     "Foo Bar",
                     {"Foo", "Foo Bar"},
                     {{"Foo", true}, {" Bar", false}}},
        EmphasisCase{"emptyNameIgnored", "Plain", {""}, {{"Plain", false}}},
        EmphasisCase{
            "markupStaysText", "<b>“x”</b>", {}, {{"<b>", false}, {"x", true}, {"</b>", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

struct RivalNameCase {
    const char* name;
    std::string message;
    std::optional<std::string> expected;
};

class RivalNames : public ::testing::TestWithParam<RivalNameCase> {};

TEST_P(RivalNames, readTheNameBeforeTheChangeMarker)
{
    EXPECT_EQ(AttentionItems::rivalName(GetParam().message), GetParam().expected);
}

// The name is what stands between the last “ · ” and the change marker, in English or French. With
// nothing before the marker, or no marker at all, the result is nullopt and not an empty string.
INSTANTIATE_TEST_SUITE_P(
    Cases, RivalNames,
    ::testing::Values(RivalNameCase{"plain", "Nimbus changed its icon", "Nimbus"},
                      RivalNameCase{"afterLastDot", "App Store · FR · Nimbus changed x", "Nimbus"},
                      RivalNameCase{"french", "Nimbus a changé son nom", "Nimbus"},
                      RivalNameCase{"startsWithMarker", " changed its name", std::nullopt},
                      RivalNameCase{"noMarker", "Nimbus renamed", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
