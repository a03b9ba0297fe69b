/*
 * Builds the keywords step from plain values, or once from a model, and reads back its chips,
 * suggestion groups, market tags and panel texts. A case fills a Values, hands it to a
 * KeywordsStep and, for a later state, changes that Values and passes it to setValues. Clicks come
 * back through the Actions callbacks, which here only record them, so a new state has to be handed
 * in by the case itself. Cases that compare translated strings hold a ScopedLanguage for their
 * whole length, and after setValues they settle before reading the step again.
 */
#include "OnboardingWindow/KeywordsStep.h"

#include "Controls/ChoiceChip.h"
#include "Controls/OutlineButton.h"
#include "Motion/Reveal.h"
#include "Records/ObservationStatus.h"
#include "Strings/Ideas.h"
#include "Strings/Language.h"
#include "Strings/Onboarding.h"
#include "Strings/TextHelpers.h"
#include "PanelRows/EmptyNote.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "Theme/ToneLabel.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <QApplication>
#include <QEnterEvent>

#include <gtest/gtest.h>

#include <array>
#include <map>

namespace tallisk {
namespace {

using Suggesting = KeywordsStep::Suggesting;

// Gives twelve candidates, two from the listing and ten suggestions, and ticks the first ones in
// that order. With 10, both listing words and "habit 0" to "habit 7" are ticked, leaving "habit 8"
// and "habit 9". The count must not pass 12, since the candidates are indexed without a check.
KeywordsStep::Values keywordValues(std::size_t ticked)
{
    KeywordsStep::Values values;
    values.listing = {KeywordCandidate::fromName("habit tracker"),
                      KeywordCandidate::fromSubtitle("daily planner")};
    for (int i = 0; i < 10; ++i)
        values.suggested.push_back(
            KeywordCandidate::suggestedFor("habit " + std::to_string(i), "habit"));
    std::vector<KeywordCandidate> all = values.listing;
    all.insert(all.end(), values.suggested.begin(), values.suggested.end());
    for (std::size_t i = 0; i < ticked; ++i)
        values.ticked.push_back(all[i].id());
    values.suggesting = Suggesting::answered;
    // The plan's keyword figure follows the ticked count, so the two never disagree in the values
    // a case starts from.
    values.plan = OnboardingPlan{int(ticked), {"us"}, {Store::appStore}};
    return values;
}

TEST(KeywordsStep, groupsSuggestionsByTheirFirstPrefixAndLeavesOthersOut)
{
    // "Cafe" written with a combining accent is the same prefix as the composed one.
    const std::vector<KeywordCandidate> suggested{
        KeywordCandidate::suggestedFor("caf\xC3\xA9 menu", "caf\xC3\xA9"),
        KeywordCandidate::suggestedFor("habit app", "habit"),
        KeywordCandidate::fromName("not a suggestion"),
        KeywordCandidate::suggestedFor("cafe\xCC\x81 near me", "cafe\xCC\x81"),
    };
    // Comparing the prefixes byte by byte would give three groups here; two are expected because
    // both spellings of the accent count as one.
    const auto groups = KeywordsStep::groups(suggested);
    ASSERT_EQ(groups.size(), 2u);
    // The group takes the spelling of its first candidate, while each item keeps its own text as
    // it was written.
    EXPECT_EQ(groups[0].prefix, "caf\xC3\xA9");
    ASSERT_EQ(groups[0].items.size(), 2u);
    EXPECT_EQ(groups[0].items[1].text, "cafe\xCC\x81 near me");
    EXPECT_EQ(groups[1].items.size(), 1u);

    KeywordsStep::Values values;
    values.suggested = suggested;
    KeywordsStep step(values, {});
    ASSERT_EQ(step.groupRows().size(), 2u);
    // Only later rows carry a hairline over their top.
    EXPECT_EQ(testing::childrenOf<Hairline>(*step.groupRows()[0]).size(), 0);
    EXPECT_EQ(testing::childrenOf<Hairline>(*step.groupRows()[1]).size(), 1);
}

TEST(KeywordsStep, atTheCapOnlyTickedChipsStayPressable)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    // The actions hold this list by reference, so it is declared before the steps and outlives
    // them.
    std::vector<std::string> toggled;
    KeywordsStep::Actions actions;
    actions.toggle = [&toggled](const KeywordCandidate& candidate) {
        toggled.push_back(candidate.text);
    };

    KeywordsStep full(keywordValues(10), actions);
    EXPECT_EQ(full.tickedCount().text().toStdString(), Strings::Onboarding::ticked(10, 10));
    EXPECT_EQ(full.capLine().tone(), Palette::ink);
    int inert = 0;
    // Enabled state must follow the tick: a ticked chip has to stay pressable at the cap, or the
    // user could not untick one to make room.
    for (const auto& [key, chip] : full.chips()) {
        if (chip->values().chosen) {
            EXPECT_TRUE(chip->isEnabled()) << key;
        } else {
            EXPECT_FALSE(chip->isEnabled()) << key;
            ++inert;
        }
    }
    // Twelve candidates less the ten ticked leave two inert chips.
    EXPECT_EQ(inert, 2);
    // The candidate is built afresh, so this lookup relies on equal source and text giving an
    // equal id.
    full.chip(KeywordCandidate::fromName("habit tracker").id())->click();
    EXPECT_EQ(toggled, std::vector<std::string>{"habit tracker"});

    // One below the cap is the boundary: the line goes back to its quieter tone and unticked chips
    // can be pressed again.
    KeywordsStep nine(keywordValues(9), actions);
    EXPECT_EQ(nine.capLine().tone(), Palette::graphite);
    for (const auto& [key, chip] : nine.chips())
        EXPECT_TRUE(chip->isEnabled()) << key;
}

TEST(KeywordsStep, chipsShowTheirCheckAndWhereTheyComeFrom)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto values = keywordValues(0);
    const auto tracker = KeywordCandidate::fromName("habit tracker");
    // A measured status with no competition is enough for a detail; the dereference below depends
    // on that.
    const auto checked = Ideas::Checked::checked(ObservationStatus::measured(3), std::nullopt);
    // Checks are matched to chips by candidate id, not by position in the list.
    values.checks[tracker.id()] = checked;
    KeywordsStep step(values, {});
    auto* chip = step.chip(tracker.id());
    ASSERT_NE(chip, nullptr);
    EXPECT_EQ(chip->values().detail, toQString(*OnboardingKeywords::detail(checked)));
    // The help of a checked chip is its source, one space, then the explanation of its figure.
    EXPECT_EQ(chip->values().help->toStdString(), std::string(Strings::Onboarding::inName()) + " " +
                                                      *OnboardingKeywords::detailHelp(checked));
    // Unchecked: no detail, the source alone.
    const auto planner = KeywordCandidate::fromSubtitle("daily planner");
    EXPECT_FALSE(step.chip(planner.id())->values().detail.has_value());
    EXPECT_EQ(step.chip(planner.id())->values().help->toStdString(),
              Strings::Onboarding::inSubtitle());
    // A suggestion names the prefix it was found under, here "habit", instead of a place in the
    // listing.
    EXPECT_EQ(KeywordsStep::help(values.suggested.front(), std::nullopt),
              Strings::Onboarding::shownFor("habit"));
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Onboarding::checksLegend()));
}

// The store's checks land chip after chip while the pointer rests on the keywords: each figure
// would widen its chip and reflow the ones after it, so the chips keep where they stand and the
// click there ticks the chip aimed at; once the pointer leaves, every chip shows its figure.
TEST(KeywordsStep, figuresThatLandWhileThePointerRestsMoveNoChip)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    std::vector<std::string> toggled;
    KeywordsStep::Actions actions;
    actions.toggle = [&toggled](const KeywordCandidate& candidate) {
        toggled.push_back(candidate.text);
    };
    auto values = keywordValues(0);
    KeywordsStep step(values, actions);
    step.resize(1120, 700);
    step.show();
    // The step has to be shown and laid out before positions are read, or the starting places
    // would mean nothing.
    testing::settle();
    // Each chip's left, top, width and height in the step.
    const auto places = [&step] {
        // Keyed by chip, so a comparison catches any one chip that moved or changed size, and also
        // a chip that was added or lost.
        std::map<std::string, std::array<int, 4>> places;
        for (const auto& [key, chip] : step.chips()) {
            const QPoint corner = chip->mapTo(&step, QPoint());
            places[key] = {corner.x(), corner.y(), chip->width(), chip->height()};
        }
        return places;
    };
    const auto before = places();
    // "habit 5" is the eighth of twelve candidates, so growth in any of the seven before it could
    // push it away.
    const auto aimed = KeywordCandidate::suggestedFor("habit 5", "habit");
    ChoiceChip* chip = step.chip(aimed.id());
    ASSERT_NE(chip, nullptr);
    // The point lies 6 pixels inside the chip's left edge, where a small shift to the right
    // already shows. It is kept in the step's coordinates, so it stays put even if the chip does
    // not.
    const QPoint pointer = chip->mapTo(&step, QPoint(6, chip->height() / 2));
    const QPointF at(step.keywordsPanel().mapFrom(&step, pointer));
    QEnterEvent enter{at, at, at};
    // The event goes straight to the panel, as no real pointer moves in the test; this is what
    // starts the hold on the chips.
    QApplication::sendEvent(&step.keywordsPanel(), &enter);

    std::vector<KeywordCandidate> all = values.listing;
    all.insert(all.end(), values.suggested.begin(), values.suggested.end());
    // Checks pile up one at a time, with measured values from 1 to 12, and the places are compared
    // after each, so a chip that moves and later returns is still caught.
    for (std::size_t i = 0; i < all.size(); ++i) {
        values.checks[all[i].id()] =
            Ideas::Checked::checked(ObservationStatus::measured(int(i) + 1),
                                    Competition{22000, 8, Competition::Level::veryHigh});
        step.setValues(values);
        testing::settle();
        EXPECT_EQ(places(), before) << all[i].text;
    }
    // childAt gives the deepest child at the point, so the cast also requires that no inner widget
    // of the chip takes the click.
    QWidget* under = step.childAt(pointer);
    auto* pressed = dynamic_cast<ChoiceChip*>(under);
    ASSERT_NE(pressed, nullptr);
    testing::click(*pressed, pressed->mapFrom(&step, pointer));
    EXPECT_EQ(toggled, std::vector<std::string>{"habit 5"});

    // Leaving ends the hold, and the figures kept back must then appear without another setValues.
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&step.keywordsPanel(), &leave);
    testing::settle();
    for (const auto& [key, shown] : step.chips())
        EXPECT_TRUE(shown->values().detail.has_value()) << key;
    // The layout does change now, which proves the figures really were wide enough to move chips
    // during the hold.
    EXPECT_NE(places(), before);
}

TEST(KeywordsStep, tellsWhatTheStoreAnswered)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordsStep::Values values;
    values.suggesting = Suggesting::asking;
    KeywordsStep step(values, {});
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Ideas::storeAnswering()));
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Onboarding::noListingWords()));
    // With no candidate at all there is nothing to choose from, so the button is off.
    EXPECT_FALSE(step.chooseButton().isEnabled());

    // An answer that brings no suggestion and a store that stays silent are separate states with
    // separate texts.
    values.suggesting = Suggesting::answered;
    step.setValues(values);
    testing::settle();
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Onboarding::noSuggestion()));
    values.suggesting = Suggesting::silent;
    step.setValues(values);
    testing::settle();
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Onboarding::storeSilent()));
    // The new state's note replaces the earlier one; the waiting text must not linger.
    EXPECT_FALSE(testing::shows(step.keywordsPanel(), Strings::Ideas::storeAnswering()));

    // Before anything is asked, an empty listing says nothing.
    KeywordsStep idle(KeywordsStep::Values{}, {});
    EXPECT_FALSE(testing::shows(idle.keywordsPanel(), Strings::Onboarding::noListingWords()));
}

TEST(KeywordsStep, choosingForTheUserShowsItsLineUntilTheNextChoice)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    int chosen = 0;
    KeywordsStep::Actions actions;
    // The callback only counts, so the choice itself is played by setting chosenForYou below. The
    // line on the panel comes from that flag.
    actions.chooseForMe = [&chosen] { ++chosen; };
    auto values = keywordValues(3);
    KeywordsStep step(values, actions);
    EXPECT_FALSE(testing::shows(step.keywordsPanel(), Strings::Onboarding::chosenForYou()));
    step.chooseButton().click();
    EXPECT_EQ(chosen, 1);
    values.chosenForYou = true;
    step.setValues(values);
    testing::settle();
    EXPECT_TRUE(testing::shows(step.keywordsPanel(), Strings::Onboarding::chosenForYou()));
}

TEST(KeywordsStep, thePlanShowsEightMarketsAtMostAndItsChecks)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    KeywordsStep::Values values;
    // Four countries in two stores make exactly eight markets, the most that get a tag, so no
    // "more" line is due.
    values.plan = OnboardingPlan{0, {"us", "fr", "de", "gb"}, {Store::googlePlay, Store::iPad}};
    KeywordsStep eight(values, {});
    EXPECT_EQ(eight.marketTags().size(), 8u);
    EXPECT_FALSE(testing::shows(eight.planPanel(), Strings::Onboarding::moreMarkets(1)));
    // No keyword: the figure is 0 and there is no searching time.
    EXPECT_TRUE(testing::shows(eight.planPanel(), "0"));
    // These parts are found by object name, so renaming "searchingTime" or "checks" in the widget
    // breaks the lookups.
    EXPECT_EQ(eight.planPanel().findChild<QWidget*>(QStringLiteral("searchingTime")), nullptr);
    const auto* checks = eight.planPanel().findChild<QWidget*>(QStringLiteral("checks"));
    ASSERT_NE(checks, nullptr);
    EXPECT_EQ(checks->toolTip().toStdString(), Strings::Onboarding::checksHelp(false));
    // Tags start with the plan's first store in its first country.
    EXPECT_EQ(eight.marketTags().front()->toolTip().toStdString(),
              Strings::place(Store::googlePlay, "us"));

    // Five countries in two stores make ten markets: eight tags and "2 more".
    values.plan.keywords = 2;
    values.plan.countries.push_back("it");
    values.plan.stores = {Store::appStore, Store::googlePlay};
    values.hasCompetitors = true;
    KeywordsStep nine(values, {});
    EXPECT_EQ(nine.marketTags().size(), 8u);
    EXPECT_TRUE(testing::shows(nine.planPanel(), Strings::Onboarding::moreMarkets(2)));
    EXPECT_NE(nine.planPanel().findChild<QWidget*>(QStringLiteral("searchingTime")), nullptr);
    const auto* both = nine.planPanel().findChild<QWidget*>(QStringLiteral("checks"));
    EXPECT_EQ(both->toolTip().toStdString(), Strings::Onboarding::checksHelp(true));
    // With competitors, their share is added after the daily checks in the same text, joined by
    // one space.
    EXPECT_TRUE(testing::shows(nine.planPanel(),
                               Strings::Onboarding::checks(values.plan.checksPerDay()) + " " +
                                   std::string(Strings::Onboarding::competitorsShare())));
}

TEST(KeywordsStep, aMarketTagNamesItsStoreTheSameInEveryLanguage)
{
    // French is set on purpose: the labels are compared with fixed text, so a translated store
    // name would fail here.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(MarketTag::storeLabel(Store::iPad), QStringLiteral("App Store · iPad"));
    EXPECT_EQ(MarketTag::storeLabel(Store::mac), QStringLiteral("Mac App Store"));
    MarketTag tag(Market::on(Store::appStore, "fr", "fr"));
    EXPECT_EQ(tag.height(), MarketTag::kHeight);
}

TEST(KeywordsStep, followsTheFirstRunModel)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    // Built from a model, the step must show exactly what valuesOf derives from it; a fresh model
    // leaves nothing to choose from.
    KeywordsStep step(model);
    EXPECT_EQ(step.values(), KeywordsStep::valuesOf(model));
    EXPECT_FALSE(step.chooseButton().isEnabled());
}

} // namespace
} // namespace tallisk
