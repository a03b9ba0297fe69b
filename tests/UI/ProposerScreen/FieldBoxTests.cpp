/*
 * Checks the box that shows one listing field: its reshaped text, highlighted words, length
 * counter with bar, freeze toggle, and the lines for removed and moved words. Some tests call the
 * static helpers directly, while others build a box from a Content and read its parts through
 * accessors. An accessor gives null when its part is left out, which is how absence is tested.
 * Tests that compare translated wording first fix the language to English.
 */
#include "ProposerScreen/FieldBox.h"

#include "Glyphs/PhIcon.h"
#include "Strings/Language.h"
#include "Theme/SelectableText.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include <QAbstractButton>
#include <QLabel>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Leaves the highlight, the removed and moved words and the freeze binding at their defaults, so a
// test sets only what it examines. A text of std::nullopt means the field was never read, which
// the box treats differently from an empty string.
FieldBox::Content boxField(ListingSlot slot, std::optional<std::string> text)
{
    FieldBox::Content content;
    content.slot = slot;
    content.text = std::move(text);
    content.unknownNote = "Never read in this country.";
    return content;
}

// The shown and the counted text differ. A space inside a keyword becomes a no-break space and
// each comma is followed by a zero-width space, the one place left to break the line. The shown
// string therefore has 21 characters, yet the counter must say 20, the length of the raw text.
TEST(FieldBox, showsAKeywordFieldSoItWrapsOnlyBetweenKeywordsAndCountsTheRawText)
{
    EXPECT_EQ(FieldBox::shown(ListingSlot::keywords, "photo editor,filters"),
              "photo\u00A0editor,\u200Bfilters");
    // Empty items stay, and other fields show as they are.
    EXPECT_EQ(FieldBox::shown(ListingSlot::keywords, "a,,b c"), "a,\u200B,\u200Bb\u00A0c");
    EXPECT_EQ(FieldBox::shown(ListingSlot::name, "photo editor,filters"), "photo editor,filters");
    // A missing text stays missing and must not turn into an empty string, since the box shows the
    // two differently.
    EXPECT_EQ(FieldBox::shown(ListingSlot::keywords, std::nullopt), std::nullopt);

    const FieldBox box(boxField(ListingSlot::keywords, "photo editor,filters"));
    EXPECT_EQ(box.count(), 20);
    EXPECT_EQ(box.counter()->text(), QStringLiteral("20/100"));
    EXPECT_EQ(box.textView()->text(), QString::fromUtf8("photo\u00A0editor,\u200Bfilters"));
}

// One row for lit(): the text as displayed, the words to mark, and the expected ranges as start
// and length. The name ends up in the test's name, so it must be unique and hold only letters,
// digits and underscores.
struct FieldLitCase {
    const char* name;
    const char* shown;
    std::vector<std::string> highlight;
    std::vector<FieldBox::Range> ranges;
};

class FieldBoxLit : public ::testing::TestWithParam<FieldLitCase> {};

TEST_P(FieldBoxLit, marksWholeWordsWhateverTheirCase)
{
    const FieldLitCase& c = GetParam();
    // lit() gets the displayed text, so its offsets fit the text view directly. In the keyword row
    // the no-break space at 5 and the zero-width space at 13 both count, which puts "filters" at
    // 14, although it starts at 13 in the raw text.
    EXPECT_EQ(FieldBox::lit(QString::fromUtf8(c.shown), c.highlight), c.ranges);
}

// In the first row the words start at 0, 3, 8, 12 and 18. Those at 3 and 8 match because case is
// ignored and the colon and the hyphen end a word, while "apps" at 18 is a longer word and stays
// unmarked. A phrase finds nothing because matching goes word by word.
INSTANTIATE_TEST_SUITE_P(
    Cases, FieldBoxLit,
    ::testing::Values(FieldLitCase{"upperAndLowerCaseButNotALongerWord",
                                   "My App: app-store apps",
                                   {"app"},
                                   {{3, 3}, {8, 3}}},
                      FieldLitCase{"aPhraseNeverMatches", "photo editor", {"photo editor"}, {}},
                      FieldLitCase{"noFoldingOfAccents", "café", {"cafe"}, {}},
                      FieldLitCase{"digitsBelongToWords", "3d scanner, 3 d", {"3d"}, {{0, 2}}},
                      FieldLitCase{"keywordSeparatorsSeparate",
                                   "photo\u00A0editor,\u200Bfilters",
                                   {"editor", "filters"},
                                   {{6, 6}, {14, 7}}},
                      // Offsets count UTF-16 units: the emoji before the word takes two.
                      FieldLitCase{"offsetsAfterAnEmoji", "\U0001F642 App", {"app"}, {{3, 3}}},
                      FieldLitCase{"nothingToMark", "My App", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FieldBox, marksTheHighlightedWordsInTheGainColour)
{
    FieldBox::Content content = boxField(ListingSlot::name, "My App: app-store apps");
    content.highlight = {"app"};
    const FieldBox box(content);
    const SelectableText& text = *box.textView();
    // Position 3 is the "A" of "App", which is marked. Position 19 lies inside "apps", which only
    // begins with the highlighted word and so keeps the ordinary ink colour.
    EXPECT_EQ(text.foregroundAt(3), resolve(Palette::gain, text));
    // The tolerance allows for rounding in the stored alpha.
    EXPECT_NEAR(text.backgroundAt(3).alphaF(), 0.12, 0.005);
    EXPECT_EQ(text.foregroundAt(19), resolve(Palette::ink, text));
    // An invalid colour means that no background was set at this position.
    EXPECT_FALSE(text.backgroundAt(19).isValid());
}

// A name may have 30 characters, and reaching the limit is still fine: the counter stays graphite
// and the bar keeps the signal colour. One character more, 31/30, turns both to the loss colour.
TEST(FieldBox, countsUpToTheLimitInGraphiteAndBeyondItInTheLossColour)
{
    const struct {
        int characters;
        const char* counter;
        Tone tone;
        Tone bar;
    } cases[] = {{30, "30/30", Palette::graphite, Palette::signal},
                 {31, "31/30", Palette::loss, Palette::loss}};
    for (const auto& c : cases) {
        FieldBox box(
            boxField(ListingSlot::name, std::string(static_cast<std::size_t>(c.characters), 'a')));
        EXPECT_EQ(box.counter()->text(), QString::fromLatin1(c.counter));
        EXPECT_EQ(static_cast<ToneLabel*>(box.counter())->tone(), c.tone);
        EXPECT_TRUE(box.counter()->toolTip().contains(QString::number(c.characters)));
        // Rendering comes before the bar's geometry is read, so that the rectangle and the image
        // belong to the same layout at width 300.
        const QImage image =
            testing::render(box, QSize(300, box.heightForWidth(300)), Appearance::light);
        // The bar is full: its last points are in the bar's colour.
        const QRect bar = box.fillBar()->geometry();
        EXPECT_TRUE(testing::near(image.pixelColor(bar.right() - 2, bar.center().y()),
                                  c.bar.resolve(Appearance::light)))
            << c.counter;
    }
}

TEST(FieldBox, anEmptyTextStillCountsAndKeepsItsBoxHeight)
{
    // An empty string is a text that was read and found empty. It still counts, as 0/30, and keeps
    // its bar and its toggle, unlike the std::nullopt in the next test.
    FieldBox::Content content = boxField(ListingSlot::name, "");
    bool frozen = false;
    // Both callbacks hold the flag by reference, so it is declared before the box and outlives it.
    content.frozen = FieldBox::Freeze{[&] { return frozen; }, [&](bool value) { frozen = value; }};
    FieldBox box(content);
    EXPECT_EQ(box.counter()->text(), QStringLiteral("0/30"));
    EXPECT_NE(box.freezeToggle(), nullptr);
    ASSERT_NE(box.fillBar(), nullptr);
    testing::render(box, QSize(300, box.heightForWidth(300)), Appearance::light);
    // The height is taken from the widget around the text view, once the render has laid it out.
    EXPECT_GE(box.textView()->parentWidget()->height(), FieldBox::kMinimumBoxHeight);
}

TEST(FieldBox, anAbsentTextShowsTheNoteAloneButKeepsTheRemovedAndMovedLines)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    FieldBox::Content content = boxField(ListingSlot::subtitle, std::nullopt);
    bool frozen = false;
    // The freeze binding is supplied here to show that a missing text drops the toggle even so. Of
    // the removed words, "free" has no destination and keeps the removed line alive, while "timer"
    // gets the single moves line.
    content.frozen = FieldBox::Freeze{[&] { return frozen; }, [&](bool value) { frozen = value; }};
    content.removed = {"free", "timer"};
    content.movedTo = {{"timer", ListingSlot::keywords}};
    const FieldBox box(content);
    ASSERT_NE(box.unknownNote(), nullptr);
    EXPECT_EQ(box.unknownNote()->text(), QStringLiteral("Never read in this country."));
    EXPECT_TRUE(box.unknownNote()->font().italic());
    EXPECT_EQ(box.textView(), nullptr);
    EXPECT_EQ(box.freezeToggle(), nullptr);
    EXPECT_EQ(box.counter(), nullptr);
    EXPECT_EQ(box.fillBar(), nullptr);
    ASSERT_NE(box.removedLine(), nullptr);
    EXPECT_EQ(box.movesLines().size(), 1U);
}

TEST(FieldBox, separatesWordsThatGoFromWordsThatMoveToAnotherField)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // A removed word with a destination counts as moved, so "timer" drops out and the others keep
    // their order. In the call after this one, words with the same destination share an entry in
    // the order of the removed list, giving "timer, calm".
    EXPECT_EQ(FieldBox::removedOnly({"free", "best", "timer"}, {{"timer", ListingSlot::keywords}}),
              (std::vector<std::string>{"free", "best"}));
    // Fields by their raw values: keywords before name; a destination no removed word names
    // says nothing.
    EXPECT_EQ(FieldBox::moves({"focus", "timer", "calm"}, {{"focus", ListingSlot::name},
                                                           {"timer", ListingSlot::keywords},
                                                           {"calm", ListingSlot::keywords},
                                                           {"gone", ListingSlot::subtitle}}),
              (std::vector<FieldBox::Moves>{{ListingSlot::keywords, "timer, calm"},
                                            {ListingSlot::name, "focus"}}));

    FieldBox::Content content = boxField(ListingSlot::subtitle, "Focus timer");
    content.removed = {"free", "best", "timer"};
    content.movedTo = {{"timer", ListingSlot::keywords}};
    const FieldBox box(content);
    ASSERT_NE(box.removedLine(), nullptr);
    EXPECT_EQ(box.removedLine()->text(), QStringLiteral("removed: free, best"));
    // The heading and the words are separate runs, so only the words, in the last run, are struck
    // through.
    const WrappedText::Run& struck = box.removedLine()->runs().back();
    EXPECT_EQ(struck.text, QStringLiteral("free, best"));
    EXPECT_TRUE(struck.struck);
    EXPECT_EQ(struck.tone, Palette::loss);
    ASSERT_EQ(box.movesLines().size(), 1U);
    EXPECT_EQ(box.movesLines()[0]->text(), QStringLiteral("moves to the keywords: timer"));
}

TEST(FieldBox, theFreezeToggleWritesItsBindingAndShowsTheNewState)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    FieldBox::Content content = boxField(ListingSlot::name, "Lumen");
    bool frozen = false;
    // Counts the writes, because a click that wrote the binding twice could still leave the right
    // final state.
    int writes = 0;
    content.frozen = FieldBox::Freeze{[&] { return frozen; },
                                      [&](bool value) {
                                          frozen = value;
                                          ++writes;
                                      }};
    FieldBox box(content);
    ASSERT_NE(box.freezeToggle(), nullptr);
    EXPECT_EQ(box.freezeLabel()->title().text(), QStringLiteral("Freeze"));
    EXPECT_EQ(box.freezeLabel()->icon().glyph(), Ph::lockOpen);
    EXPECT_TRUE(box.freezeToggle()->toolTip().contains(QStringLiteral("Freeze this field")));
    EXPECT_EQ(box.freezeLabel()->title().palette().color(QPalette::WindowText),
              resolve(Palette::graphite, box));

    // click() runs its handlers before it returns, so the binding and the label can be checked at
    // once, on the same box and without rebuilding it.
    box.freezeToggle()->click();
    EXPECT_TRUE(frozen);
    EXPECT_EQ(writes, 1);
    EXPECT_EQ(box.freezeLabel()->title().text(), QStringLiteral("Frozen"));
    EXPECT_EQ(box.freezeLabel()->icon().glyph(), Ph::lock);
    EXPECT_EQ(box.freezeLabel()->icon().weight(), PhWeight::fill);
    EXPECT_EQ(box.freezeLabel()->title().palette().color(QPalette::WindowText),
              resolve(Palette::signal, box));
    EXPECT_TRUE(box.freezeToggle()->toolTip().contains(QStringLiteral("Frozen: the agent")));
}

} // namespace
} // namespace tallisk
