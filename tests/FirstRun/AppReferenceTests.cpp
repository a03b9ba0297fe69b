/*
 * Checks what AppReference::parsing makes of pasted text: an App Store number, a Google Play
 * package name, or nothing. A table pairs each text with the expected optional reference, and one
 * parameterised test compares the two row by row. The first rows are links, where the host decides
 * the store and the path or query gives the id; the later ones are mostly bare identifiers, which
 * have to match in full once the outer blanks are trimmed.
 */
#include "FirstRun/AppReference.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace tallisk {
namespace {

struct ReferenceCase {
    // Printed on failure and used as the suffix of the test's name, so it has to be unique in the
    // table and hold only ASCII letters, digits and underscores.
    const char* name;
    std::string text;
    std::optional<AppReference> expected;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of ReferenceCase. Without it a failing row would be shown as raw bytes.
void PrintTo(const ReferenceCase& row, std::ostream* out)
{
    *out << row.name;
}

class PastedReference : public ::testing::TestWithParam<ReferenceCase> {};

TEST_P(PastedReference, keepsOnlyACheckedIdentifier)
{
    EXPECT_EQ(AppReference::parsing(GetParam().text), GetParam().expected);
}

const auto kReferenceApple = AppReference::appStore;
const auto kReferencePlay = AppReference::googlePlay;

// Host rows turn on label borders: geo.itunes.apple.com has a known host after a dot and is
// accepted, while evilitunes.apple.com has the same letters in mid-label and is not. Digit rows
// turn on length: five to twelve digits are taken and a bare run of thirteen is refused, yet the
// fourteen digits after id in a link are cut to 123456789012. The longest package is the 4
// characters of "com." plus 146 letters, 150 in all.
INSTANTIATE_TEST_SUITE_P(
    Cases, PastedReference,
    ::testing::Values(
        ReferenceCase{"appStoreLink", "https://apps.apple.com/us/app/puddle/id123456789",
                      kReferenceApple("123456789")},
        ReferenceCase{"linkInBlanksAndALineBreak",
                      "  https://apps.apple.com/us/app/puddle/id123456789\n",
                      kReferenceApple("123456789")},
        ReferenceCase{"longRunCutToTwelve", "https://apps.apple.com/app/id12345678901234",
                      kReferenceApple("123456789012")},
        ReferenceCase{"idOnlyInTheQuery", "https://apps.apple.com/us/app/puddle?id=123456789",
                      std::nullopt},
        ReferenceCase{"fourDigitsAfterId", "https://apps.apple.com/us/app/id1234", std::nullopt},
        ReferenceCase{"olderHost", "https://itunes.apple.com/us/app/puddle/id123456789?mt=8",
                      kReferenceApple("123456789")},
        ReferenceCase{"hostEndingWithTheName", "http://geo.itunes.apple.com/app/id55555",
                      kReferenceApple("55555")},
        ReferenceCase{"playLink",
                      "https://play.google.com/store/apps/details?hl=fr&id=com.puddle.diary&gl=FR",
                      kReferencePlay("com.puddle.diary")},
        ReferenceCase{"playLinkWithoutId", "https://play.google.com/store/apps/details?hl=fr",
                      std::nullopt},
        ReferenceCase{"playLinkWithABareWord",
                      "https://play.google.com/store/apps/details?id=puddle", std::nullopt},
        ReferenceCase{"playLinkWithAnEscapedSeparator",
                      "https://play.google.com/store/apps/details?id=com.puddle%26x%3D1",
                      std::nullopt},
        ReferenceCase{"hostEndingWithTheNameMidLabel",
                      "https://evilitunes.apple.com/app/id123456789", std::nullopt},
        ReferenceCase{"playHostEndingMidLabel",
                      "https://notplay.google.com/store/apps/details?id=com.puddle", std::nullopt},
        ReferenceCase{"otherHost", "https://example.com/app/id123456789", std::nullopt},
        ReferenceCase{"linkWithoutScheme", "apps.apple.com/us/app/id123456789", std::nullopt},
        ReferenceCase{"fiveDigits", "12345", kReferenceApple("12345")},
        ReferenceCase{"twelveDigits", "123456789012", kReferenceApple("123456789012")},
        ReferenceCase{"fourDigits", "1234", std::nullopt},
        ReferenceCase{"thirteenDigits", "1234567890123", std::nullopt},
        ReferenceCase{"idAndDigits", "id123456789", std::nullopt},
        ReferenceCase{"digitsWithALetter", "12345a789", std::nullopt},
        ReferenceCase{"twoPartPackage", " com.puddle ", kReferencePlay("com.puddle")},
        ReferenceCase{"onePart", "puddle", std::nullopt},
        ReferenceCase{"partStartingWithADigit", "1com.puddle", std::nullopt},
        ReferenceCase{"twoDotsInARow", "com..puddle", std::nullopt},
        ReferenceCase{"hyphenInAPart", "com.pud-dle", std::nullopt},
        ReferenceCase{"nonASCIILetter", "com.pùddle", std::nullopt},
        ReferenceCase{"empty", "   ", std::nullopt},
        // 150 characters is the longest store id; one more is none, bare or in a link.
        ReferenceCase{"longestPackage", "com." + std::string(146, 'a'),
                      kReferencePlay("com." + std::string(146, 'a'))},
        ReferenceCase{"packageOverTheLongestId", "com." + std::string(147, 'a'), std::nullopt},
        ReferenceCase{"linkToAPackageOverTheLongestId",
                      "https://play.google.com/store/apps/details?id=com." + std::string(147, 'a'),
                      std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
