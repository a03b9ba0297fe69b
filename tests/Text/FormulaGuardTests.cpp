/*
 * Feeds short texts to FormulaGuard::needsMark and compares the verdict with a table. A trigger
 * character counts at the start or after leading spaces, in full-width and small forms too, but
 * not further inside the text.
 */
#include "Text/FormulaGuard.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace tallisk {
namespace {

struct MarkCase {
    const char* name;
    std::string text;
    bool marked;
};
// GoogleTest finds this overload by argument type and prints the name when a case fails.
void PrintTo(const MarkCase& c, std::ostream* os)
{
    *os << c.name;
}

class NeedsMark : public ::testing::TestWithParam<MarkCase> {};

TEST_P(NeedsMark, marksWhatASpreadsheetCouldReadAsAFormula)
{
    EXPECT_EQ(FormulaGuard::needsMark(GetParam().text), GetParam().marked);
}

// The lambda makes the case name part of the test name, so names must be unique and without
// blanks. The last two rows show that after a plain space an invisible character no longer counts
// by itself, while a trigger behind it does.
INSTANTIATE_TEST_SUITE_P(
    Cases, NeedsMark,
    ::testing::Values(
        MarkCase{"empty", "", false}, MarkCase{"plainWord", "budget", false},
        MarkCase{"equals", "=SUM(A1:A3)", true}, MarkCase{"plus", "+33", true},
        MarkCase{"minus", "-12", true}, MarkCase{"at", "@cmd", true},
        MarkCase{"triggerInsideOnly", "a=b", false}, MarkCase{"spacesThenAt", "   @word", true},
        MarkCase{"spacesThenWord", "   word", false}, MarkCase{"onlySpaces", "   ", false},
        MarkCase{"fullWidthEquals", "\uFF1D1", true}, MarkCase{"fullWidthAt", "\uFF20x", true},
        MarkCase{"smallHyphenMinus", "\uFE631", true}, MarkCase{"emDash", "\u2014 note", false},
        // An opening invisible character other than the plain space could hide a
        // formula from the eye, whatever follows.
        MarkCase{"tab", "\t1", true}, MarkCase{"lineFeed", "\nword", true},
        MarkCase{"noBreakSpace", "\u00A0word", true}, MarkCase{"zeroWidthSpace", "\u200B1", true},
        MarkCase{"byteOrderMark", "\uFEFFword", true},
        MarkCase{"spaceThenZeroWidthThenEquals", " \u200B=1", true},
        MarkCase{"spaceThenZeroWidthThenWord", " \u200Bword", false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
