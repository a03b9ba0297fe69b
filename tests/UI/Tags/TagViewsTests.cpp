/*
 * Checks the tag widgets: the filter bar that folds a long list, the chip with a remove button and
 * the suggested tag. The folding rule is tested first as a plain function over lists of names,
 * then through the bar's chips and its fold link. Clicks and hover events are sent straight to the
 * widgets, and callbacks record what each one reports. Throughout, a missing tag (std::nullopt)
 * means that no filter is set.
 */
#include "Tags/TagViews.h"

#include "Controls/ChoiceChip.h"
#include "Controls/TextLinkButton.h"
#include "Strings/Language.h"
#include "UI/Support/Pointer.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

// Numbers the tags from 1, so tagsNamed(3) is "tag 1", "tag 2", "tag 3"; a count of 0 gives an
// empty list.
std::vector<std::string> tagsNamed(int count)
{
    std::vector<std::string> tags;
    for (int i = 1; i <= count; ++i)
        tags.push_back("tag " + std::to_string(i));
    return tags;
}

struct ShownCase {
    const char* name;
    int tags;
    std::optional<std::string> chosen;
    bool showsAll;
    std::vector<std::string> expected;
};

class TagsShown : public ::testing::TestWithParam<ShownCase> {};

// Up to eleven tags show whole; from twelve on the list is cut to the first ten. A chosen tag that
// the cut would hide is added after them, so the list may then hold eleven.
TEST_P(TagsShown, foldALongListToTenKeepingTheChosenTag)
{
    const ShownCase& c = GetParam();
    EXPECT_EQ(TagFilterBar::shown(tagsNamed(c.tags), c.chosen, c.showsAll), c.expected);
}

// The expected folded list, with what the fold keeps beyond the ten at its end.
std::vector<std::string> firstTen(std::vector<std::string> more = {})
{
    std::vector<std::string> tags = tagsNamed(10);
    tags.insert(tags.end(), more.begin(), more.end());
    return tags;
}

// "tag 15" of 20 lies past the cut and is added. "TAG 3" matches "tag 3" despite its case, so it
// is not shown twice. "gone" is in no list and must not appear as a tag.
INSTANTIATE_TEST_SUITE_P(
    Cases, TagsShown,
    ::testing::Values(
        ShownCase{"elevenShowWhole", 11, std::nullopt, false, tagsNamed(11)},
        ShownCase{"twelveFold", 12, std::nullopt, false, firstTen()},
        ShownCase{"unfolded", 12, std::nullopt, true, tagsNamed(12)},
        ShownCase{"aChosenTagFurtherDownStays", 20, "tag 15", false, firstTen({"tag 15"})},
        ShownCase{"aChosenTagAmongTheTenIsNotRepeated", 20, "TAG 3", false, firstTen()},
        ShownCase{"aChosenTagThatMatchesNoneAddsNothing", 20, "gone", false, firstTen()}),
    [](const auto& info) { return std::string(info.param.name); });

// Marks the chosen chip with an asterisk, so a single comparison covers both titles and choice.
std::vector<QString> titles(const TagFilterBar& bar)
{
    std::vector<QString> out;
    for (const ChoiceChip* chip : bar.chips())
        out.push_back(chip->values().title + (chip->values().chosen ? "*" : ""));
    return out;
}

TEST(TagFilterBar, offersAllTheTagsAndUnfoldsPastADozen)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    TagFilterBar bar(tagsNamed(12), std::nullopt, nullptr);
    // The "All" chip comes first, so tag number i sits at chips()[i].
    EXPECT_EQ(bar.chips().size(), 1u + 10u);
    EXPECT_EQ(titles(bar).front(), QStringLiteral("All*"));
    ASSERT_NE(bar.foldLink(), nullptr);
    EXPECT_EQ(bar.foldLink()->text(), QStringLiteral("Show All 12"));
    testing::click(*bar.foldLink(), QPointF(4, 4));
    // The chips and the link are asked for again after the click, not kept from before, so the
    // test holds even if the bar makes new ones.
    EXPECT_EQ(bar.chips().size(), 1u + 12u);
    EXPECT_EQ(bar.foldLink()->text(), QStringLiteral("Show Less"));

    TagFilterBar few(tagsNamed(11), std::nullopt, nullptr);
    EXPECT_EQ(few.chips().size(), 1u + 11u);
    EXPECT_EQ(few.foldLink(), nullptr);
}

// A tag that differs only in case is the chosen one: a click on it clears the filter.
TEST(TagFilterBar, choosesAndClearsIgnoringCase)
{
    std::vector<std::optional<std::string>> told;
    // The chosen tag is given in lower case, and the chip keeps the spelling of the list: "Quick
    // Win*".
    TagFilterBar bar({"Quick Win", "calendar"}, std::string("quick win"),
                     [&told](std::optional<std::string> tag) { told.push_back(tag); });
    EXPECT_EQ(titles(bar), (std::vector<QString>{"All", "Quick Win*", "calendar"}));

    ChoiceChip* quickWin = bar.chips()[1];
    // The bar is never shown here, so the chip gets its size by hand before a click is aimed at
    // its middle.
    quickWin->resize(quickWin->sizeHint());
    testing::click(*quickWin, QPointF(quickWin->width() / 2.0, 13));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told.back(), std::nullopt);
    EXPECT_EQ(titles(bar), (std::vector<QString>{"All*", "Quick Win", "calendar"}));

    ChoiceChip* calendar = bar.chips()[2];
    calendar->resize(calendar->sizeHint());
    testing::click(*calendar, QPointF(calendar->width() / 2.0, 13));
    EXPECT_EQ(told.back(), std::optional<std::string>("calendar"));

    ChoiceChip* all = bar.chips()[0];
    all->resize(all->sizeHint());
    testing::click(*all, QPointF(all->width() / 2.0, 13));
    EXPECT_EQ(told.back(), std::nullopt);
}

TEST(TagFilterBar, choosesNothingVisibleForATagNoLongerListed)
{
    // One "All" chip and ten tags. "All" is not marked either, as a filter is still set even
    // though its tag is not in the list.
    TagFilterBar bar(tagsNamed(20), std::string("gone"), nullptr);
    EXPECT_EQ(bar.chips().size(), 11u);
    for (const ChoiceChip* chip : bar.chips())
        EXPECT_FALSE(chip->values().chosen);
}

TEST(TagChip, holdsStillWhileItsKeywordIsWritten)
{
    int removed = 0;
    // The first flag disables the remove button while the keyword is written; the second, used
    // further down, is what shows the spinner.
    TagChip busy("Quick Win", true, false, [&removed] { ++removed; });
    EXPECT_FALSE(busy.removeButton().isEnabled());
    // Qt sets this attribute when a widget is given a cursor of its own, so the disabled button
    // must not have one.
    EXPECT_FALSE(busy.removeButton().testAttribute(Qt::WA_SetCursor));
    QEnterEvent enter(QPointF(9, 9), QPointF(9, 9), QPointF(9, 9));
    // Sent directly and handled before sendEvent returns, so the event can live on the stack and
    // hovering() can be read at once.
    QApplication::sendEvent(&busy.removeButton(), &enter);
    EXPECT_FALSE(busy.removeButton().hovering());

    TagChip removing("Quick Win", true, true, nullptr);
    EXPECT_TRUE(removing.showsSpinner());

    TagChip idle("Quick Win", false, false, [&removed] { ++removed; });
    idle.removeButton().resize(TagChip::kButtonSide, TagChip::kButtonSide);
    testing::click(idle.removeButton(), QPointF(9, 9));
    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(idle.showsSpinner());
}

// Hovering the chip's text leaves the button alone: only the button takes the pointer.
TEST(TagChip, highlightsOnlyItsRemoveButton)
{
    TagChip chip("Quick Win", false, false, nullptr);
    QEnterEvent enter(QPointF(12, 12), QPointF(12, 12), QPointF(12, 12));
    QApplication::sendEvent(&chip, &enter);
    EXPECT_FALSE(chip.removeButton().hovering());
    QApplication::sendEvent(&chip.removeButton(), &enter);
    EXPECT_TRUE(chip.removeButton().hovering());
}

TEST(SuggestedTag, doesNothingWhileItsKeywordIsWritten)
{
    SuggestedTag busy("Quick Win", true);
    int added = 0;
    // Listens to Qt's own clicked signal, which a disabled button does not emit for a mouse click.
    QObject::connect(&busy, &QAbstractButton::clicked, [&added] { ++added; });
    busy.resize(busy.sizeHint());
    testing::click(busy, QPointF(10, 10));
    EXPECT_EQ(added, 0);
    EXPECT_FALSE(busy.isEnabled());
}

} // namespace
} // namespace tallisk
