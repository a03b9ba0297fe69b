/*
 * Checks how the choice of alerts is stored, read back and applied. Alert kinds map to topics, and
 * the choices are kept as one JSON text in the health marks under AlertChoices::key. A topic that
 * is off silences the kinds mapped to it, while kinds without a topic still go out.
 * NotificationSwitch stands in front of a sink and holds notes back while notifications are off.
 */
#include "AlertDelivery/AlertChoices.h"
#include "AlertDelivery/NotificationSwitch.h"

#include "Platform/HealthMarks.h"
#include "Support/RecordingSink.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

TEST(AlertTopic, mapsEachAlertKindToItsTopicOrToNone)
{
    for (const auto kind : kAllAlertKinds) {
        // Starts from no topic, so a kind that gains a topic in topicOf fails here until its
        // mapping is written below as well.
        std::optional<AlertTopic> expected;
        if (kind == AlertKind::formatChanged || kind == AlertKind::hostBlocked)
            expected = AlertTopic::storeProblems;
        if (kind == AlertKind::competitorChanged) expected = AlertTopic::competitorChanges;
        if (kind == AlertKind::anotherAppOnName) expected = AlertTopic::nameIntruders;
        EXPECT_EQ(topicOf(kind), expected) << rawValue(kind);
    }
}

TEST(AlertTopic, readsOnlyTheFiveStoredNamesExactly)
{
    for (const auto topic : kAllAlertTopics)
        EXPECT_EQ(alertTopicFromRaw(rawValue(topic)), topic);
    EXPECT_EQ(alertTopicFromRaw("StoreProblems"), std::nullopt);
    // The name of an alert kind isn't taken for a topic.
    EXPECT_EQ(alertTopicFromRaw("bigMove"), std::nullopt);
    EXPECT_EQ(alertTopicFromRaw(""), std::nullopt);
}

struct StoredChoicesCase {
    const char* name;
    std::optional<std::string> stored;
    AlertChoices expected;
};

class StoredChoices : public ::testing::TestWithParam<StoredChoicesCase> {};

TEST_P(StoredChoices, readsWhatItCanAndDefaultsTheRest)
{
    MemoryHealthMarks marks;
    // The absent row sets nothing, so read meets a missing mark rather than an empty text.
    if (GetParam().stored) marks.set(GetParam().stored, AlertChoices::key);
    EXPECT_EQ(AlertChoices::read(marks), GetParam().expected);
}

// One field of the wrong type discards the whole text: in offNotAList the readable
// "notifications":false is lost too, and the defaults hold, notifications on and nothing off. A
// missing field takes only its own default, as onlyOff and onlyNotifications show. An unknown name
// costs just itself: weeklyDigest goes, nameIntruders stays off.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredChoices,
    ::testing::Values(
        StoredChoicesCase{"absent", std::nullopt, AlertChoices{}},
        StoredChoicesCase{"notJSON", "notifications=off", AlertChoices{}},
        StoredChoicesCase{"anArray", R"(["dailyMoves"])", AlertChoices{}},
        StoredChoicesCase{"notificationsAsText", R"({"notifications":"no"})", AlertChoices{}},
        StoredChoicesCase{"offNotAList", R"({"notifications":false,"off":"dailyMoves"})",
                          AlertChoices{}},
        StoredChoicesCase{"onlyOff", R"({"off":["dailyMoves"]})",
                          AlertChoices{true, {AlertTopic::dailyMoves}}},
        StoredChoicesCase{"onlyNotifications", R"({"notifications":false})",
                          AlertChoices{false, {}}},
        StoredChoicesCase{"unknownNameDropped", R"({"off":["weeklyDigest","nameIntruders"]})",
                          AlertChoices{true, {AlertTopic::nameIntruders}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AlertChoices, savesSortedNamesAndReadsBackEqual)
{
    MemoryHealthMarks marks;
    AlertChoices choices;
    choices.notifications = false;
    // Switched off in the reverse of the order expected in the text, so a list kept in order of
    // insertion would fail.
    choices.set(AlertTopic::dailyMoves, false);
    choices.set(AlertTopic::betterKeywords, false);
    choices.set(AlertTopic::nameIntruders, false);
    // Off and on again leaves no trace in the list, and switching on a topic that was never off
    // adds none.
    choices.set(AlertTopic::nameIntruders, true);
    choices.set(AlertTopic::storeProblems, true);
    choices.save(marks);

    EXPECT_EQ(marks.string(AlertChoices::key),
              R"({"notifications":false,"off":["betterKeywords","dailyMoves"]})");
    EXPECT_EQ(AlertChoices::read(marks), choices);
    EXPECT_EQ(AlertChoices{}.encode(), R"({"notifications":true,"off":[]})");
}

TEST(AlertChoices, sendsKindsWithoutTopicWhateverIsOff)
{
    AlertChoices everythingOff;
    for (const auto topic : kAllAlertTopics)
        everythingOff.set(topic, false);
    // These two kinds have no topic, so switching off all topics can't silence them.
    EXPECT_TRUE(everythingOff.sends(AlertKind::bigMove));
    EXPECT_TRUE(everythingOff.sends(AlertKind::canaryFailed));
    EXPECT_FALSE(everythingOff.sends(AlertKind::hostBlocked));
    EXPECT_FALSE(everythingOff.sends(AlertTopic::betterKeywords));

    AlertChoices storeProblemsOff;
    storeProblemsOff.set(AlertTopic::storeProblems, false);
    EXPECT_FALSE(storeProblemsOff.sends(AlertKind::formatChanged));
    EXPECT_TRUE(storeProblemsOff.sends(AlertKind::anotherAppOnName));
    EXPECT_TRUE(AlertChoices{}.sends(AlertKind::competitorChanged));
}

TEST(NotificationSwitch, dropsNotesWhileOffWithoutCountingThemAsTold)
{
    testing::RecordingSink shown;
    AlertChoices choices;
    choices.notifications = false;
    NotificationSwitch gate(shown, [&] { return choices; });

    EXPECT_FALSE(gate.post(Note{"Ranquill", "first"}));
    EXPECT_TRUE(shown.posted.empty());

    // The choices are asked at every note: switching back on holds from the next one.
    choices.notifications = true;
    // A note carries no topic, so the switch lets it through even with a topic off: topics have to
    // be applied before a note is made.
    choices.set(AlertTopic::storeProblems, false);
    EXPECT_TRUE(gate.post(Note{"Ranquill", "second"}));
    // A refusal by the sink comes back as false, yet the note did reach it: the sink then holds
    // the second and the third.
    shown.answer = false;
    EXPECT_FALSE(gate.post(Note{"Ranquill", "third"}));
    ASSERT_EQ(shown.posted.size(), 2u);
    EXPECT_EQ(shown.posted[0].body, "second");
}

} // namespace
} // namespace tallisk
