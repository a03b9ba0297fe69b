/*
 * Runs the keyword-field rules over a table of fields and compares the whole list of findings, so
 * a missing, extra or reordered one fails. Each row holds a field and the kinds it should raise;
 * the shared test sets that field beside a fixed name and subtitle and turns the kinds into
 * findings on the keywords slot. One further test needs its own name and subtitle and stands
 * outside the table.
 */
#include "ListingRules/ListingRules.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using K = FindingKind;
using S = ListingSlot;

// The name becomes the suffix of the generated test, so it must be unique and made of letters,
// digits and underscores. The defaulted lists let a row stop after its expected kinds.
struct FieldCase {
    const char* name;
    std::string field;
    std::vector<FindingKind> expected;
    std::vector<std::string> competitors = {};
    std::vector<std::string> tracked = {};
};

// GoogleTest finds this overload through the type's namespace; without it a failing row would be
// printed as raw bytes.
void PrintTo(const FieldCase& c, std::ostream* out)
{
    *out << c.name;
}

class KeywordField : public testing::TestWithParam<FieldCase> {};

TEST_P(KeywordField, reportsEachFaultOncePerWord)
{
    // Every row meets this name and subtitle, so a new row with the item "lens" or "quick" must
    // also expect an alsoIn finding.
    const ListingText text{
        Store::appStore,
        {{S::name, "Lens"}, {S::subtitle, "Quick"}, {S::keywords, GetParam().field}}};
    std::vector<RuleFinding> expected;
    for (const FindingKind& kind : GetParam().expected)
        expected.emplace_back(S::keywords, kind);
    EXPECT_EQ(ListingRules::keywordFindings(text, GetParam().competitors, GetParam().tracked),
              expected);
}

// Findings are listed by rule, not by place in the field: "photo, ,editor" has a middle item that
// is a space, then blank once trimmed, so it raises spaceAroundComma and emptyKeyword in that
// order. A word seen three times is still one duplicateWord, and a repeated plural raises that
// instead of plural. In "competitorWords" the tracked word "photo" is excused while "editor" and
// "pro" are not.
INSTANTIATE_TEST_SUITE_P(
    Cases, KeywordField,
    testing::Values(
        FieldCase{"spaceAfterComma", "photo, editor", {K::spaceAroundComma()}},
        FieldCase{"leadingSpaceAlone", " photo", {}},
        FieldCase{"spacesReportedOnce", "photo ,editor, filters", {K::spaceAroundComma()}},
        FieldCase{"doubleComma", "photo,,editor", {K::emptyKeyword()}},
        FieldCase{"trailingComma", "photo,editor,", {K::emptyKeyword()}},
        FieldCase{"blankItem", "photo, ,editor", {K::spaceAroundComma(), K::emptyKeyword()}},
        FieldCase{"onlyCommasAndSpaces", ", ,", {K::spaceAroundComma(), K::emptyKeyword()}},
        FieldCase{"blankField", " \n ", {}},
        FieldCase{"repeatOnce", "photo,photo editor,photo", {K::duplicateWord("photo")}},
        FieldCase{"plural", "photos,photo", {K::plural("photos", "photo")}},
        FieldCase{"pluralFolded", "PHOTOS,Photo", {K::plural("photos", "photo")}},
        FieldCase{"news", "news,new", {K::plural("news", "new")}},
        FieldCase{"tooShortForPlural", "bus,bu", {}},
        FieldCase{"notLatin", "fotos\u0441,fotos", {}}, FieldCase{"vietnamese", "bệns,bện", {}},
        FieldCase{"repeatedPlural", "photos,photo,photos", {K::duplicateWord("photos")}},
        FieldCase{"app", "app", {K::wordApp()}}, FieldCase{"apps", "Apps", {K::wordApp()}},
        FieldCase{"appstore", "appstore", {}}, FieldCase{"myApp", "my app", {K::wordApp()}},
        FieldCase{"appAndApps", "app,apps", {K::plural("apps", "app"), K::wordApp()}},
        FieldCase{"competitorName",
                  "photo editor pro,lens2",
                  {K::competitorName("photo editor pro")},
                  {"Photo Editor Pro"},
                  {"photo"}},
        FieldCase{
            "competitorWords",
            "editor,pro,photo,lens2,Editor",
            {K::duplicateWord("editor"), K::competitorWord("editor"), K::competitorWord("pro")},
            {"Photo Editor Pro"},
            {"photo"}},
        FieldCase{"competitorCanonical",
                  "\u00c9diteur",
                  {K::competitorWord("\u00e9diteur")},
                  {"e\u0301diteur"}},
        FieldCase{"alsoInNameAndSubtitle",
                  "lens,quick,lens-cap",
                  {K::alsoIn("lens", S::name), K::alsoIn("quick", S::subtitle)}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KeywordField, aWordInBothLinesNamesTheName)
{
    // The expected order differs from the field's: "editor" comes before "fast" because matches
    // with the name are listed ahead of matches with the subtitle. "photo-editor" adds nothing to
    // the findings for its two parts.
    const ListingText text{Store::appStore,
                           {{S::name, "Photo Editor"},
                            {S::subtitle, "Edit photos fast"},
                            {S::keywords, "photo,fast,editor,photo-editor"}}};
    EXPECT_EQ(ListingRules::keywordFindings(text, {}, {}),
              (std::vector<RuleFinding>{{S::keywords, K::alsoIn("photo", S::name)},
                                        {S::keywords, K::alsoIn("editor", S::name)},
                                        {S::keywords, K::alsoIn("fast", S::subtitle)}}));
}

} // namespace
} // namespace tallisk
