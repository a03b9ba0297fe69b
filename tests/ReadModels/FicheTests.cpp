/*
 * Pins down how a store listing is turned into words and lines, and how a keyword is located in
 * them. Fiche::words splits and lower-cases text, Fiche::contains looks for one word, Fiche::lines
 * picks the listing fields a store shows with their length limits, and Fiche::place combines these
 * ideas into a verdict on the first two lines. The functions are called directly with literal
 * text, without a database; only the line labels depend on the language in scope.
 */
#include "ReadModels/Fiche.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Words = std::vector<std::string>;

TEST(Fiche, wordsAreLowerCasedLettersAndNumbers)
{
    EXPECT_EQ(Fiche::words("Photo & Video: 4K!"), (Words{"photo", "video", "4k"}));
    EXPECT_EQ(Fiche::words("Photo-Editor Pro"), (Words{"photo", "editor", "pro"}));
    EXPECT_EQ(Fiche::words("  !?— 🙂 "), Words{});
    // Letters beyond ASCII are lower-cased, and a letter with a combining accent stays whole.
    EXPECT_EQ(Fiche::words("ÉTÉ Cafe\u0301s"), (Words{"été", "cafe\u0301s"}));
    EXPECT_EQ(Fiche::words("写真 編集"), (Words{"写真", "編集"}));
}

struct ContainsCase {
    // Becomes part of the test's name, so it must be unique in the suite and made of letters and
    // digits.
    const char* name;
    std::string text;
    std::string word;
    bool expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Without it a failure would print the raw bytes of the case.
void PrintTo(const ContainsCase& c, std::ostream* os)
{
    *os << c.name;
}

class FicheContains : public ::testing::TestWithParam<ContainsCase> {};

TEST_P(FicheContains, matchesWholeWordsExceptInUnspacedScripts)
{
    EXPECT_EQ(Fiche::contains(GetParam().text, GetParam().word), GetParam().expected);
}

// Only the text is lower-cased: "Budget" isn't found in "Budget", so callers must pass a word that
// is lower-cased already. Latin words must match whole, while Chinese, Japanese and Korean ones
// may stand inside a longer run, since spaces don't reliably mark their words.
INSTANTIATE_TEST_SUITE_P(
    Cases, FicheContains,
    ::testing::Values(ContainsCase{"wholeWord", "Budget Planner", "planner", true},
                      ContainsCase{"notInsideAWord", "Photography", "photo", false},
                      ContainsCase{"japaneseInsideALongerName", "かんたん写真編集アプリ",
                                   "写真編集", true},
                      ContainsCase{"koreanInsideAWord", "가계부앱", "가계부", true},
                      ContainsCase{"chineseAbsent", "记账本", "预算", false},
                      ContainsCase{"halfWidthKatakana", "ｶﾒﾗアプリ", "ｶﾒﾗ", true},
                      ContainsCase{"textLowerCasedForCJKToo", "MY家計簿", "my家計簿", true},
                      ContainsCase{"wordNotLowerCased", "Budget", "Budget", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Fiche, linesFollowTheStore)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const ListingSnapshot listing{{{ListingField::name, "Budget"},
                                   {ListingField::subtitle, "Money planner"},
                                   {ListingField::shortDescription, "Track every cent"}}};
    EXPECT_EQ(Fiche::lines(listing, Store::appStore),
              (std::vector<FicheLine>{{"Name", "Budget", 30}, {"Subtitle", "Money planner", 30}}));
    EXPECT_EQ(Fiche::lines(listing, Store::googlePlay),
              (std::vector<FicheLine>{{"Name", "Budget", 30},
                                      {"Short Description", "Track every cent", 80}}));
    // Google Play has no subtitle line, and fields missing from the listing give no empty line, so
    // nothing is left.
    EXPECT_EQ(Fiche::lines(ListingSnapshot{{{ListingField::subtitle, "x"}}}, Store::googlePlay),
              std::vector<FicheLine>{});

    // Takes over from the English scope above, which is still alive: labels are looked up when
    // lines is called. The Mac store has the subtitle second, like the App Store.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(Fiche::lines(listing, Store::mac)[1].label, "Sous-titre");
}

TEST(Fiche, countIsInUserPerceivedCharacters)
{
    // The limit is inclusive: 31 letters exceed 30, while the 2 characters below just fit 2. The
    // thumb and its skin tone are two code points but count as one character.
    const FicheLine name{"Name", std::string(31, 'a'), 30};
    EXPECT_EQ(name.count(), 31);
    EXPECT_TRUE(name.isOver());
    const FicheLine emoji{"Name", "👍🏽é", 2};
    EXPECT_EQ(emoji.count(), 2);
    EXPECT_FALSE(emoji.isOver());
}

struct PlaceCase {
    const char* name;
    std::string keyword;
    std::vector<std::string> lines;
    FichePlace expected;
};

void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}

class FichePlacement : public ::testing::TestWithParam<PlaceCase> {};

TEST_P(FichePlacement, tellsWhereTheKeywordsWordsStand)
{
    // The label and the limit are fillers here; the cases differ only in the keyword and the
    // texts.
    std::vector<FicheLine> lines;
    for (const auto& text : GetParam().lines)
        lines.push_back({"", text, 30});
    EXPECT_EQ(Fiche::place(GetParam().keyword, lines), GetParam().expected);
}

using Kind = FichePlace::Kind;

// The name wins when it holds all the words, even if the second line does too. "best calorie step
// tracker" finds "calorie" in the first line and "step" in the second, so the result is partly,
// with "best" and "tracker" missing in keyword order. A keyword without words is absent, not
// trivially found.
INSTANTIATE_TEST_SUITE_P(
    Cases, FichePlacement,
    ::testing::Values(
        PlaceCase{"allInTheName", "calorie counter", {"Calorie Counter"}, {Kind::name, {}}},
        PlaceCase{
            "partly", "calorie tracker", {"Calorie Counter"}, FichePlace::partly({"tracker"})},
        PlaceCase{
            "spreadOverBoth", "calorie counter", {"Calorie", "Counter app"}, {Kind::both, {}}},
        PlaceCase{"allInTheSecond", "counter app", {"Calorie", "Counter app"}, {Kind::second, {}}},
        PlaceCase{"nameBeforeSecond", "calorie", {"Calorie", "Calorie app"}, {Kind::name, {}}},
        PlaceCase{"wholeWordsOnly", "photo", {"Photography"}, {Kind::absent, {}}},
        PlaceCase{"repeatedWordFoundOnce", "run run", {"Run Tracker"}, {Kind::name, {}}},
        PlaceCase{"japaneseInsideTheName", "写真編集", {"かんたん写真編集"}, {Kind::name, {}}},
        PlaceCase{
            "thirdLineNeverLooked", "diet", {"Calorie", "Counter", "Diet"}, {Kind::absent, {}}},
        PlaceCase{"noLines", "calorie", {}, {Kind::absent, {}}},
        PlaceCase{"noWords", "— !", {"Calorie"}, {Kind::absent, {}}},
        PlaceCase{"missingInKeywordOrder",
                  "best calorie step tracker",
                  {"Calorie", "Step app"},
                  FichePlace::partly({"best", "tracker"})}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
