/*
 * Checks the bilingual text types: which form they give for the language in force or for a count,
 * and what fill replaces.
 */
#include "Strings/Text.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using Strings::Counted;
using Strings::Text;

constexpr Text kTextDay{"Day", "Jour"};
constexpr const Text& kChartDay = kTextDay;
constexpr Counted kRows{{"1 row", "1 ligne"}, {"{n} rows", "{n} lignes"}};

TEST(Text, givesTheFormOfTheLanguageInForceWithoutCopying)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(kTextDay(), "Jour");
    // Equal data pointers show that the result views the stored characters.
    EXPECT_EQ(kTextDay().data(), kTextDay.fr.data());
    EXPECT_EQ(&kChartDay, &kTextDay);
    EXPECT_EQ(kTextDay.in(UILanguage::en), "Day");
}

TEST(Counted, takesTheSingularForExactlyOne)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(kRows(1), "1 row");
    EXPECT_EQ(kRows(0), "0 rows");
    EXPECT_EQ(kRows(-1), "-1 rows");
    EXPECT_EQ(kRows(1000), "1000 rows");
}

TEST(Fill, replacesOnlyTheNamedPieces)
{
    // The {a} brought in by b stays: inserted text isn't scanned again.
    EXPECT_EQ(Strings::fill("{a} and {b}", {{"a", "x"}, {"b", "{a}"}}), "x and {a}");
    // An unknown name or an unclosed brace is left as written.
    EXPECT_EQ(Strings::fill("{unknown} {a", {{"a", "x"}}), "{unknown} {a");
    EXPECT_EQ(Strings::fill("{}{a}{a}", {{"a", "x"}}), "{}xx");
}

} // namespace
} // namespace tallisk
