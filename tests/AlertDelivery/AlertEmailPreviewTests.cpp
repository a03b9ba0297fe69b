/*
 * Checks the text of the preview that imitates an alert mail, and the shortening of app names. The
 * first tests build a whole preview and compare its sender, subject, paragraphs, footer and stop
 * label word for word. The parameterised suite calls shortened directly with names at and around
 * the limit of fifty characters.
 */
#include "AlertDelivery/AlertEmailPreview.h"

#include <gtest/gtest.h>

#include <string>

namespace tallisk {
namespace {

TEST(AlertEmailPreview, imitatesTheNameIntruderMail)
{
    // The arguments are the other app's name, our app's name, the country, then the two ranks in
    // the same order. The country comes in as "us" and is shown as "US".
    const auto preview = AlertEmailPreview::nameIntruder("Another App", "Your App", "us", 2, 1);

    EXPECT_EQ(preview.from, "Ranquill <alerts@ranquill.app>");
    EXPECT_EQ(preview.subject, "\u201CAnother App\u201D now ranks for \u201CYour App\u201D in US");
    // An assertion, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(preview.paragraphs.size(), 3u);
    EXPECT_EQ(preview.paragraphs[0], "\u201CAnother App\u201D now shows up when people search for "
                                     "your app\u2019s name, \u201CYour App\u201D, in US.");
    EXPECT_EQ(preview.paragraphs[1], "It\u2019s #2. Your app is #1.");
    EXPECT_EQ(preview.paragraphs[2], "Open Ranquill on your computer for the details.");
    EXPECT_EQ(preview.footer, "You get this email because you turned on email alerts in Ranquill.");
    EXPECT_EQ(preview.stop, "Stop these emails");
}

TEST(AlertEmailPreview, saysWhenTheAppIsNotInTheResults)
{
    // A name of spaces leaves empty quotation marks, the line break in "Focus\nTimer" becomes one
    // space, and an empty own rank changes the second sentence.
    const auto preview = AlertEmailPreview::nameIntruder("   ", "Focus\nTimer", "gb", 12, {});
    EXPECT_EQ(preview.subject, "\u201C\u201D now ranks for \u201CFocus Timer\u201D in GB");
    EXPECT_EQ(preview.paragraphs[1], "It\u2019s #12. Your app isn\u2019t in the results.");
}

struct ShortenedNameCase {
    const char* name;
    std::string given;
    std::string expected;
};

class ShortenedName : public ::testing::TestWithParam<ShortenedNameCase> {};

TEST_P(ShortenedName, keepsFiftyCharactersAtMost)
{
    EXPECT_EQ(AlertEmailPreview::shortened(GetParam().given), GetParam().expected);
}

const std::string kPreviewFifty = std::string(50, 'a');

// Writes each letter as "e" plus a combining accent, which is two code points and three UTF-8
// bytes. Fifty of them take 150 bytes but count as fifty characters.
std::string previewAccented(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += "e\u0301";
    return text;
}

const std::string kPreviewAccented = previewAccented(50);

// The ellipsis counts towards the fifty: 51 characters become 49 and the ellipsis. With 48 letters
// and " bcd", the first 49 characters end in a space, which is dropped, so 48 letters and the
// ellipsis remain.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenedName,
    ::testing::Values(
        ShortenedNameCase{"fiftyStayWhole", kPreviewFifty, kPreviewFifty},
        ShortenedNameCase{"fiftyOneCut", kPreviewFifty + "b", std::string(49, 'a') + "\u2026"},
        ShortenedNameCase{"spaceBeforeTheCutDropped", std::string(48, 'a') + " bcd",
                          std::string(48, 'a') + "\u2026"},
        ShortenedNameCase{"runsOfSpaceJoined", "  Daily \t Planner\r\nPro ", "Daily Planner Pro"},
        // Characters, not bytes: fifty accented letters stay whole.
        ShortenedNameCase{"accentedLettersCount", kPreviewAccented, kPreviewAccented},
        ShortenedNameCase{"onlySpaces", "   ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
