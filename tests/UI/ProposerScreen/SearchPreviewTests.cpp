/*
 * Pins how the two text lines of a store's search result are measured, trimmed, cut with dots and
 * described in words. fit() handles one line in a given room, row() picks a store's two lines from
 * its listing and fits each of them, and note() turns a row's cut flags into a sentence. The rooms
 * for the cutting cases are derived from width() itself, because text widths depend on the font of
 * the machine that runs them.
 */
#include "ProposerScreen/SearchPreview.h"

#include "Strings/Language.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

using SearchPreview::Fit;
using SearchPreview::kFirstLine;
using SearchPreview::kSecondLine;

TEST(SearchPreview, measuresWithTheFacesFontAndSemiboldForBold)
{
    EXPECT_EQ(SearchPreview::font(kFirstLine).weight(), QFont::DemiBold);
    EXPECT_EQ(SearchPreview::font(kSecondLine).weight(), QFont::Normal);
    EXPECT_EQ(SearchPreview::width("", kFirstLine), 0);
    const double regular = SearchPreview::width("Lumen Photo", kSecondLine);
    EXPECT_GT(regular, 0);
    // The same words must come out wider on the first line, whose face is the heavier one; a width
    // measured in the wrong face would cut at the wrong letter.
    EXPECT_GT(SearchPreview::width("Lumen Photo", kFirstLine), regular);
    // A pure function of text and face.
    EXPECT_EQ(SearchPreview::width("Lumen Photo", kSecondLine), regular);
}

TEST(SearchPreview, keepsATrimmedTextThatFitsAndEmptyTextsWhole)
{
    EXPECT_EQ(SearchPreview::fit("", kFirstLine, 198), (Fit{"", false}));
    // Text made only of whitespace trims to nothing, and that counts as whole: the cut flag speaks
    // of dots added, not of characters trimmed away.
    EXPECT_EQ(SearchPreview::fit(" \n\t ", kFirstLine, 198), (Fit{"", false}));
    EXPECT_EQ(SearchPreview::fit("  Lumen\n", kFirstLine, 198), (Fit{"Lumen", false}));
}

TEST(SearchPreview, cutsOnePointPastTheRowAndNeverLeavesASpaceBeforeTheDots)
{
    const std::string text = "Lumen Photo Editor";
    const double whole = SearchPreview::width(text, kFirstLine);
    // A text exactly as wide as its room still fits, so the comparison includes the limit itself.
    EXPECT_EQ(SearchPreview::fit(text, kFirstLine, whole), (Fit{text, false}));
    const Fit onePointShort = SearchPreview::fit(text, kFirstLine, whole - 1);
    EXPECT_TRUE(onePointShort.cut);
    EXPECT_TRUE(onePointShort.text.ends_with("\u2026"));
    // The dots count against the room: the shortened text is measured again together with its
    // ellipsis.
    EXPECT_LE(SearchPreview::width(onePointShort.text, kFirstLine), whole - 1);

    // Room for "Lumen…" but not for "Lumen P…": the space the cut falls after is dropped.
    const double room = SearchPreview::width("Lumen\u2026", kFirstLine) + 0.5;
    // Checks the setup: if "Lumen P…" fitted as well, the cut would fall later and the next line
    // would not exercise the dropped space.
    ASSERT_GT(SearchPreview::width("Lumen P\u2026", kFirstLine), room);
    EXPECT_EQ(SearchPreview::fit(text, kFirstLine, room), (Fit{"Lumen\u2026", true}));

    // With room for one point no letter fits, and the answer is the dots alone with the cut flag
    // set, not an empty text.
    EXPECT_EQ(SearchPreview::fit(text, kFirstLine, 1), (Fit{"\u2026", true}));
}

TEST(SearchPreview, fitsEachLineOfTheStoresRowOnItsOwn)
{
    // A first line wider than the iPhone's row and narrower than Google Play's.
    std::string mid = "Lumen";
    // The text grows one " photo" at a time until it passes 210; the assertion after the loop
    // makes sure the last step did not also jump past 282.
    while (SearchPreview::width(mid, kFirstLine) <= 210)
        mid += " photo";
    ASSERT_LT(SearchPreview::width(mid, kFirstLine), 282);

    for (const Store store : {Store::appStore, Store::iPad, Store::mac}) {
        // The title is a decoy here: on the three Apple stores the first line comes from the name
        // slot, so "Ignored" must not appear.
        const auto row = SearchPreview::row(
            ListingText{store, {{ListingSlot::name, mid}, {ListingSlot::title, "Ignored"}}});
        EXPECT_EQ(row.store, store);
        EXPECT_TRUE(row.first.cut);
        // No subtitle: an empty line, not cut.
        EXPECT_EQ(row.second, (Fit{"", false}));
    }
    const auto play = SearchPreview::row(
        ListingText{Store::googlePlay,
                    {{ListingSlot::title, mid}, {ListingSlot::shortDescription, mid + mid}}});
    // The same text that was cut above stays whole here, while its doubled copy is cut on the
    // second line: each line has its own result.
    EXPECT_EQ(play.first, (Fit{mid, false}));
    EXPECT_TRUE(play.second.cut);
}

TEST(SearchPreview, saysWhichLinesTheStoreCuts)
{
    const Fit whole{"x", false};
    const Fit cut{"x\u2026", true};
    const struct {
        Store store;
        Fit first;
        Fit second;
        const char* note;
    } cases[] = {
        {Store::appStore, cut, cut,
         "At a phone's width the store cuts the name and subtitle: what follows the dots is not "
         "seen in search."},
        {Store::iPad, cut, whole,
         "At a phone's width the store cuts the name: what follows the dots is not seen in "
         "search."},
        {Store::mac, whole, cut,
         "At a phone's width the store cuts the subtitle: what follows the dots is not seen in "
         "search."},
        {Store::appStore, whole, whole,
         "Name and subtitle fit on one line each at a phone's width: nothing is cut."},
        {Store::googlePlay, cut, cut,
         "At a phone's width the store cuts the title and short description: what follows the "
         "dots is not seen in search."},
        {Store::googlePlay, whole, cut,
         "At a phone's width the store cuts the short description: what follows the dots is not "
         "seen in search."},
        {Store::googlePlay, whole, whole,
         "Title and short description fit on one line each at a phone's width: nothing is cut."},
    };
    const Strings::ScopedLanguage english(UILanguage::en);
    // The store decides what the two lines are called and the flags decide which of them the
    // sentence names, so the table crosses both.
    for (const auto& c : cases)
        EXPECT_EQ((SearchPreview::Row{c.store, c.first, c.second}.note()), c.note);
    // The French scope nests within the English one and is destroyed before it, in the reverse
    // order of declaration.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ((SearchPreview::Row{Store::googlePlay, cut, cut}.note()),
              "À la largeur d'un téléphone, le store coupe le titre et la description courte : ce "
              "qui suit les points ne se voit pas dans la recherche.");
}

} // namespace
} // namespace tallisk
