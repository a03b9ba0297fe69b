/*
 * Checks the record of dismissed steps: a map from step id to the day of dismissal, which decides
 * whether a step is hidden on a given day. The first two tests work on the record in memory. The
 * others cover its JSON text, how damaged text is read, and NextStepDismissals::change, which
 * loads the record from the preferences, lets a callback edit it and stores the result. The date
 * rules and the text format have to agree, since a single date that cannot be read empties the
 * whole record.
 */
#include "NextSteps/NextStepDismissals.h"

#include "Platform/FilePreferences.h"

#include "Support/Days.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using testing::day;

TEST(NextStepDismissals, aStepStaysHiddenFourteenDaysFromTheLastDismissal)
{
    NextStepDismissals record;
    record.dismiss("near|1|photo", day("2024-03-01"));
    EXPECT_TRUE(record.isHidden("near|1|photo", day("2024-03-01")));
    // The day of dismissal counts as the first of the fourteen: 1 March hides the step through 14
    // March, and back() names 15 March, the first day it shows again.
    EXPECT_TRUE(record.isHidden("near|1|photo", day("2024-03-14")));
    EXPECT_FALSE(record.isHidden("near|1|photo", day("2024-03-15")));
    EXPECT_EQ(record.back("near|1|photo"), day("2024-03-15"));
    // A clock set back still hides it.
    EXPECT_TRUE(record.isHidden("near|1|photo", day("2024-02-20")));
    EXPECT_FALSE(record.isHidden("other", day("2024-03-01")));
    EXPECT_EQ(record.back("other"), std::nullopt);

    // A second dismissal replaces the first date instead of adding to it, so the fourteen days run
    // again from 10 March and end on 23 March.
    record.dismiss("near|1|photo", day("2024-03-10"));
    EXPECT_TRUE(record.isHidden("near|1|photo", day("2024-03-23")));
    EXPECT_FALSE(record.isHidden("near|1|photo", day("2024-03-24")));
}

TEST(NextStepDismissals, pruningRestoringAndRestoringAll)
{
    NextStepDismissals record;
    record.dismiss("a", day("2024-03-01"));
    record.dismiss("b", day("2024-03-02"));
    // On 15 March "a" has served its fourteen days and is dropped. "b", dismissed a day later, is
    // hidden until 16 March and stays.
    EXPECT_EQ(record.pruned(day("2024-03-15")).dismissedOn,
              (std::map<std::string, Day>{{"b", day("2024-03-02")}}));

    const auto before = record;
    // Restoring an id that was not dismissed leaves the record as it was.
    record.restore("absent");
    EXPECT_EQ(record, before);
    record.restore("a");
    EXPECT_EQ(record.dismissedOn.size(), 1U);
    record.restoreAll();
    EXPECT_TRUE(record.dismissedOn.empty());
}

TEST(NextStepDismissals, theStoredFormIsCompactSortedAndReadsBackEqual)
{
    EXPECT_EQ(NextStepDismissals().encoded(), "{}");
    NextStepDismissals record;
    record.dismiss("near|1|b", day("2024-03-07"));
    record.dismiss("ahead|1|a", day("2024-03-01"));
    record.dismiss("corrected|2|calandrier>calendrier/é", day("2024-12-31"));
    // Keys come out in sorted order whatever the order of dismissal, without spaces, and "é" and
    // ">" are written as they are, not as escapes. The same record therefore gives the same text.
    EXPECT_EQ(record.encoded(), "{\"ahead|1|a\":\"2024-03-01\","
                                "\"corrected|2|calandrier>calendrier/é\":\"2024-12-31\","
                                "\"near|1|b\":\"2024-03-07\"}");
    EXPECT_EQ(NextStepDismissals(record.encoded()), record);
}

TEST(NextStepDismissals, anyUnreadableStoredTextIsNoDismissalAtAll)
{
    // The cases are no text, text without content, an array instead of an object, a number instead
    // of a date, and one date without its leading zero. In the last, the valid entries "a" and "c"
    // are given up along with "b".
    for (const std::optional<std::string>& text :
         {std::optional<std::string>{}, std::optional<std::string>{""},
          std::optional<std::string>{"[\"a\"]"}, std::optional<std::string>{"{\"a\":3}"},
          std::optional<std::string>{
              "{\"a\":\"2024-03-01\",\"b\":\"2024-3-01\",\"c\":\"2024-03-02\"}"}}) {
        EXPECT_TRUE(NextStepDismissals(text).dismissedOn.empty()) << text.value_or("(none)");
    }
}

TEST(NextStepDismissals, changesGoThroughTheSharedPreferencesWithoutLosingOtherKeys)
{
    testing::TemporaryFolder folder;
    // Declared after the folder, so it is destroyed before the folder is.
    FilePreferences preferences(folder / "preferences.json");
    preferences.setString("other", "kept");
    NextStepDismissals::change(preferences, [](NextStepDismissals& record) {
        record.dismiss("a", Day{2024, 3, 1});
    });
    // The second change has to start from what the first one stored. Starting from an empty record
    // would lose "a".
    NextStepDismissals::change(preferences, [](NextStepDismissals& record) {
        record.dismiss("b", Day{2024, 3, 2});
    });
    EXPECT_EQ(preferences.string(NextStepDismissals::storageKey),
              "{\"a\":\"2024-03-01\",\"b\":\"2024-03-02\"}");
    EXPECT_EQ(NextStepDismissals::stored(preferences).dismissedOn.size(), 2U);
    EXPECT_EQ(preferences.string("other"), "kept");
}

} // namespace
} // namespace tallisk
