/*
 * Checks the controls of the onboarding steps: the quiet button's colours, the step heading's
 * texts and above all the country chooser. The chooser is driven through a rig that shows it in a
 * window and records its picks. Tests open it by a click on its face or by open(), type into its
 * find field, press Return or click a row, then read the popover's rows, its labels and the
 * recorded codes. The popover exists only while the chooser is open, so rows can be read only
 * then. Tests that compare wording fix the language to English first.
 */
#include "Controls/CountryChooser.h"
#include "Controls/QuietButton.h"
#include "Controls/StepHeading.h"

#include "Motion/OnboardingStill.h"
#include "Rows/PopoverCard.h"
#include "Strings/Language.h"
#include "Theme/ToneLabel.h"
#include "Theme/WrappedText.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"
#include "Working/PointingHand.h"

#include <QApplication>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::hex;
using testing::near;

// The light appearance's ink and graphite written out as numbers, so a changed palette fails the
// test instead of moving its expectation along.
const QColor kQuietInk = hex(0x0F1318);
const QColor kQuietGraphite = hex(0x5E6770);

void hoverQuiet(QWidget& widget)
{
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&widget, &enter);
}

// The darkest pixel of a picture: the text's colour where its strokes are solid.
QColor darkestPixel(const QImage& image)
{
    // White is the start, so a picture without a darker pixel returns white. The search suits dark
    // text on light ground, which is why the pictures it gets are rendered in the light
    // appearance.
    QColor best = Qt::white;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).lightness() < best.lightness())
                best = image.pixelColor(x, y);
    return best;
}

TEST(QuietButton, isGraphiteAtRestAndInkWhileHoveredOrPressed)
{
    QuietButton button(QStringLiteral("Set Up Later"), 13, true);
    const QSize size = button.sizeHint();
    // The two buttons differ in their last argument: with true the height is the text's plus 14
    // and the weight Normal, with false there is no extra height and the weight is Medium. The
    // tolerance of 1 absorbs rounding to whole pixels.
    EXPECT_NEAR(size.height(), QFontMetricsF(button.font()).height() + 14, 1);
    EXPECT_EQ(button.font().weight(), QFont::Normal);
    EXPECT_TRUE(
        near(darkestPixel(testing::render(button, size, Appearance::light)), kQuietGraphite, 6));

    hoverQuiet(button);
    EXPECT_TRUE(button.inked());
    EXPECT_TRUE(near(darkestPixel(testing::render(button, size, Appearance::light)), kQuietInk, 6));

    QuietButton pressed(QStringLiteral("Back"), 12.5, false);
    EXPECT_EQ(pressed.font().weight(), QFont::Medium);
    EXPECT_NEAR(pressed.sizeHint().height(), QFontMetricsF(pressed.font()).height(), 1);
    // Nothing hovers over this button, so the press alone must bring the ink.
    pressed.setDown(true);
    EXPECT_TRUE(pressed.inked());
}

TEST(StepHeading, namesTheStepInTheEyebrowWhenGivenNone)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // Without an eyebrow the heading counts the step, and countries is the third of six. An
    // eyebrow that is given replaces the count, but is set in capitals too.
    StepHeading heading(OnboardingStep::countries, QStringLiteral("Pick where."), std::nullopt,
                        StepHeading::kStepLeadWidth);
    EXPECT_EQ(heading.eyebrow().text(), QStringLiteral("STEP 3 OF 6"));
    EXPECT_EQ(heading.title().text(), QStringLiteral("Your Countries"));
    EXPECT_NEAR(heading.title().font().letterSpacing(), -0.72, 0.02);
    EXPECT_EQ(heading.lead().text(), QStringLiteral("Pick where."));
    EXPECT_EQ(heading.lead().maximumWidth(), 720);

    StepHeading welcome(OnboardingStep::welcome, QStringLiteral("Lead."), QStringLiteral("Welcome"),
                        StepHeading::kWelcomeLeadWidth);
    EXPECT_EQ(welcome.eyebrow().text(), QStringLiteral("WELCOME"));
}

// The children of a kind: the design system's views have no meta-object of their own, so
// findChildren would take any widget.
template <typename View> std::vector<View*> chooserChildren(QWidget& parent)
{
    // Walks through all descendants, not just direct children, a parent before its own children
    // and siblings in their order. The tests rely on that when they take the first or last row.
    // The pointers are borrowed and go stale once the widgets are deleted.
    std::vector<View*> found;
    for (QWidget* child : parent.findChildren<QWidget*>())
        if (auto* view = dynamic_cast<View*>(child)) found.push_back(view);
    return found;
}

// A chooser over its codes with a text face, recording the picks.
struct ChooserRig {
    // The pick callback holds the rig's address, so a rig must not be copied or moved. The picks
    // are declared first and thus outlive the window, which owns the chooser. The window must
    // stand before the chooser, whose construction takes it as parent.
    std::vector<std::string> picks;
    QWidget window;
    CountryChooser* chooser;

    explicit ChooserRig(std::vector<std::string> countries)
        : chooser(new CountryChooser(
              std::move(countries),
              [this](const std::string& country) { picks.push_back(country); },
              new QLabel(QStringLiteral("France")), &window))
    {
        window.show();
    }

    // Null has two meanings here: the chooser is closed, or its list is too short to have a find
    // field.
    QLineEdit* field() const
    {
        return chooser->popover() != nullptr ? chooser->popover()->findChild<QLineEdit*>()
                                             : nullptr;
    }
    QStringList rows() const
    {
        QStringList names;
        // Needs an open chooser, since the popover is used without a null check. A row is known by
        // its accessible name, which is the country's name.
        for (const PlainHandButton* row : chooserChildren<PlainHandButton>(*chooser->popover()))
            names << row->accessibleName();
        return names;
    }
};

std::vector<std::string> thirteenCountries()
{
    // One more than the twelve that are listed without a find field, and deliberately not in order
    // of name, so sorting shows.
    return {"us", "gb", "fr", "de", "it", "es", "jp", "ca", "au", "br", "mx", "nl", "se"};
}

TEST(CountryChooser, listsUpToTwelveInTheCallersOrderWithoutAFindField)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ChooserRig rig({"us", "gb", "fr", "de", "it", "es", "jp", "ca", "au", "br", "mx", "nl"});
    rig.chooser->faceButton().click();
    ASSERT_TRUE(rig.chooser->isOpen());
    EXPECT_EQ(rig.field(), nullptr);
    // The popover is 40 lower than the one with a find field, which the next test expects at 360.
    EXPECT_EQ(rig.chooser->popover()->size(), QSize(248, 320));
    EXPECT_EQ(rig.rows().front(), QStringLiteral("United States"));
    EXPECT_EQ(rig.rows().back(), QStringLiteral("Netherlands"));
}

TEST(CountryChooser, sortsALongerListByNameAndFindsByFoldedNameOrCode)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ChooserRig rig(thirteenCountries());
    rig.chooser->open();
    ASSERT_NE(rig.field(), nullptr);
    EXPECT_EQ(rig.chooser->popover()->size(), QSize(248, 360));
    EXPECT_TRUE(rig.field()->hasFocus() || QApplication::focusWidget() == rig.field());
    EXPECT_EQ(rig.rows().front(), QStringLiteral("Australia"));
    EXPECT_EQ(rig.field()->placeholderText(), QStringLiteral("Find a country"));

    // The spaces around the query and its case are ignored, leaving "germ". For "JP" the name
    // Japan offers no match, so that row can only be found by its code.
    rig.field()->setText(QStringLiteral("  GERM "));
    EXPECT_EQ(rig.rows(), QStringList{QStringLiteral("Germany")});
    rig.field()->setText(QStringLiteral("JP"));
    EXPECT_EQ(rig.rows(), QStringList{QStringLiteral("Japan")});
    // Calls the filter directly, without a popover: "reunion" finds Réunion, because accents are
    // folded away as well, and "fr" drops out.
    EXPECT_EQ(CountryChooser::shown({"re", "fr"}, "reunion"), std::vector<std::string>{"re"});
}

TEST(CountryChooser, returnPicksTheFirstCountryListedAndNothingWhenNoneMatches)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ChooserRig rig(thirteenCountries());
    rig.chooser->open();
    rig.field()->setText(QStringLiteral("zz top"));
    EXPECT_TRUE(rig.rows().isEmpty());
    const auto labels = chooserChildren<ToneLabel>(*rig.chooser->popover());
    ASSERT_EQ(labels.size(), 1u);
    const ToneLabel* none = labels.front();
    EXPECT_EQ(none->text(), QStringLiteral("No country matches “zz top”"));
    // Emits the field's signal instead of sending a key. With no row to pick, Return must neither
    // report a country nor close the popover.
    Q_EMIT rig.field()->returnPressed();
    EXPECT_TRUE(rig.picks.empty());
    EXPECT_TRUE(rig.chooser->isOpen());

    // Canada, France, Germany, Japan and the Netherlands all contain "an". Canada is first by
    // name, so Return picks "ca", although "fr" comes earlier in the caller's list.
    rig.field()->setText(QStringLiteral("an"));
    Q_EMIT rig.field()->returnPressed();
    EXPECT_EQ(rig.picks, std::vector<std::string>{"ca"});
    EXPECT_FALSE(rig.chooser->isOpen());

    // Opening again shows the whole list with an empty field.
    rig.chooser->open();
    EXPECT_TRUE(rig.field()->text().isEmpty());
    EXPECT_EQ(rig.rows().size(), 13);
}

TEST(CountryChooser, aRowTapPicksItsCountryOnce)
{
    ChooserRig rig({"fr", "de"});
    rig.chooser->open();
    auto rows = chooserChildren<PlainHandButton>(*rig.chooser->popover());
    ASSERT_EQ(rows.size(), 2u);
    // Two countries stay in the caller's order, so the last row is "de". Comparing the whole list
    // of picks also rules out a second report. The click closes the popover, so the row pointers
    // are not used after it.
    rows.back()->click();
    EXPECT_EQ(rig.picks, std::vector<std::string>{"de"});
    EXPECT_FALSE(rig.chooser->isOpen());
}

TEST(CountryChooser, anEmptyListShowsOnlyTheNoMatchLine)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    ChooserRig rig({});
    rig.chooser->open();
    EXPECT_TRUE(rig.rows().isEmpty());
    const auto labels = chooserChildren<ToneLabel>(*rig.chooser->popover());
    ASSERT_EQ(labels.size(), 1u);
    const ToneLabel* none = labels.front();
    // The line quotes the query, which is empty here, so the quotation marks enclose nothing.
    EXPECT_EQ(none->text(), QStringLiteral("No country matches “”"));
}

TEST(CountryChooser, neverOpensInAWindowHoldingStill)
{
    ChooserRig rig(thirteenCountries());
    // Stillness is set on the window and reaches the chooser inside it. Lifting it and clicking
    // again shows that the refusal came from the stillness and not from the click.
    Motion::setOnboardingStill(rig.window, true);
    rig.chooser->faceButton().click();
    EXPECT_FALSE(rig.chooser->isOpen());
    Motion::setOnboardingStill(rig.window, false);
    rig.chooser->faceButton().click();
    EXPECT_TRUE(rig.chooser->isOpen());
}

} // namespace
} // namespace tallisk
