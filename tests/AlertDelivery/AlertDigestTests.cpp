/*
 * Checks how urgent alerts are folded into notes. Each urgent kind gives one note, placed where
 * the kind first appears, with the message of its first alert and a count of the others; kinds
 * such as bigMove give none. The added sentence follows the interface language, which the wording
 * tests set for a scope so that the result doesn't depend on the language otherwise in force.
 */
#include "AlertDelivery/AlertDigest.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

Alert digestAlert(std::int64_t id, AlertKind kind, std::string message)
{
    Alert alert;
    alert.id = id;
    alert.day = Day{2026, 3, 2};
    alert.kind = kind;
    // The id goes into the subject too, so alerts of one kind stay distinct when the groups are
    // compared.
    alert.subject = "subject-" + std::to_string(id);
    alert.message = std::move(message);
    return alert;
}

TEST(AlertDigest, foldsUrgentAlertsIntoOneNotePerKindInOrderOfFirstSight)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const std::vector<Alert> alerts{
        digestAlert(1, AlertKind::hostBlocked, "The App Store stopped answering."),
        digestAlert(2, AlertKind::bigMove, "A big move."),
        digestAlert(3, AlertKind::hostBlocked, "Google Play stopped answering."),
        digestAlert(4, AlertKind::daysMissing, "Two days were not measured.")};

    // Alerts 1 and 3 share a kind, so the first message is quoted and 1 more is counted. Alert 2
    // isn't urgent and drops out, and alert 4, alone in its kind, keeps its message with no count.
    const auto groups = AlertDigest::groups(alerts);

    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].note,
              (Note{"Ranquill", "The App Store stopped answering. And 1 more like it: open "
                                "Ranquill to see it."}));
    EXPECT_EQ(groups[0].alerts, (std::vector<Alert>{alerts[0], alerts[2]}));
    EXPECT_EQ(groups[1].note, (Note{"Ranquill", "Two days were not measured."}));
    EXPECT_EQ(groups[1].alerts, (std::vector<Alert>{alerts[3]}));
    EXPECT_EQ(AlertDigest::urgentNotes(alerts),
              (std::vector<Note>{groups[0].note, groups[1].note}));
}

TEST(AlertDigest, countsTheOthersOfAKindInTheChosenLanguage)
{
    const std::vector<Alert> alerts{digestAlert(1, AlertKind::canaryFailed, "Check failed."),
                                    digestAlert(2, AlertKind::canaryFailed, "Other check."),
                                    digestAlert(3, AlertKind::canaryFailed, "Third check.")};
    {
        const Strings::ScopedLanguage english(UILanguage::en);
        EXPECT_EQ(AlertDigest::urgentNotes(alerts).at(0).body,
                  "Check failed. And 2 more like it: open Ranquill to see them.");
    }
    // The inner block has ended the English setting by now. Only the added sentence changes
    // language: the alert's own message stays as it was stored.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(AlertDigest::urgentNotes(alerts).at(0).body,
              "Check failed. Et 2 autres du même genre : ouvre Ranquill pour les voir.");
}

TEST(AlertDigest, givesNothingWithoutUrgentAlerts)
{
    EXPECT_TRUE(AlertDigest::groups({}).empty());
    EXPECT_TRUE(AlertDigest::urgentNotes({digestAlert(1, AlertKind::bigMove, "Up."),
                                          digestAlert(2, AlertKind::competitorChanged, "New.")})
                    .empty());
}

} // namespace
} // namespace tallisk
