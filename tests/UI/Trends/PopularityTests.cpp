/*
 * Checks how a keyword's popularity is shown: a dash when nothing is known, Apple's number with a
 * meter, or an estimate that can explain itself. PopularityShown picks one of the three from the
 * figure it gets, and EstimateFigure is the clickable estimate that opens an EstimateExplanation
 * in a popover. Expected texts are literal, so tests that read them fix the language first; the
 * hover test runs on a virtual clock.
 */
#include "Popularity/PopularityShown.h"

#include "KeywordCells/DrawnCell.h"
#include "Strings/Language.h"
#include "UI/Support/Pointer.h"
#include "UI/Support/Render.h"
#include "UI/Support/VirtualAnimationClock.h"
#include "UI/Support/TypedChildren.h"

#include <QEnterEvent>
#include <QFrame>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kPopularityDay{2026, 3, 5};

// The arguments are the letters typed, the place in the suggestions and the typed text, as in 2,
// 3, "no". Each can be missing.
PopularityEstimate popularityEstimate(std::optional<std::int64_t> letters,
                                      std::optional<std::int64_t> place,
                                      std::optional<std::string> typed)
{
    return PopularityEstimate::of(letters, place, std::move(typed), kPopularityDay);
}

void clickPopularity(QWidget& widget)
{
    // A point just inside the top left corner hits the widget however small it is.
    testing::click(widget, QPointF(2, 2));
}

TEST(PopularityShown, showsADashAnAppleFigureOrTheEstimate)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const PopularityShown none(std::nullopt, "notes", Store::appStore, true);
    EXPECT_EQ(none.text(), QStringLiteral("—"));
    EXPECT_TRUE(none.help().startsWith(QStringLiteral("Not estimated yet: Ranquill estimates")));
    EXPECT_EQ(none.estimate(), nullptr);

    const PopularityShown apple(PopularityFigure::of(48, std::nullopt), "notes", Store::appStore,
                                true);
    EXPECT_EQ(apple.text(), QStringLiteral("48"));
    ASSERT_NE(apple.apple(), nullptr);
    // The meter is the cell's last run, after the number.
    EXPECT_EQ(apple.apple()->cell().runs.back().kind, CellRun::Kind::meter);
    EXPECT_TRUE(apple.help().isEmpty());
    EXPECT_EQ(apple.estimate(), nullptr);

    const auto estimate = popularityEstimate(2, 3, std::string("no"));
    const PopularityShown shown(PopularityFigure::of(std::nullopt, estimate), "notes",
                                Store::googlePlay, true);
    ASSERT_NE(shown.estimate(), nullptr);
    // Two letters and third place give 79 here, while one letter and first place give 95 in the
    // next test: fewer letters and a higher place mean a more popular phrase.
    EXPECT_EQ(shown.text(), QStringLiteral("~79 · estimate"));
    EXPECT_EQ(shown.estimate()->accessibleName(), QStringLiteral("~79 · estimate"));
    EXPECT_TRUE(shown.help().startsWith(
        QStringLiteral("Google Play suggested “notes” after “no”: 2 letters, 3rd suggestion.")));
    EXPECT_FALSE(shown.help().contains(QStringLiteral("Apple Ads")));
}

TEST(EstimateFigure, opensItsExplanationOnClickOnlyWhenAllowed)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const auto estimate = popularityEstimate(1, 1, std::string("n"));
    // The first flag allows opening and the second selects the large form. Without the first, a
    // click must do nothing.
    EstimateFigure still(estimate, "notes", Store::appStore, false, false);
    clickPopularity(still);
    EXPECT_FALSE(still.isOpen());

    EstimateFigure large(estimate, "notes", Store::appStore, true, true);
    EXPECT_EQ(large.labelText(), QStringLiteral("~95 / 100  estimate"));
    clickPopularity(large);
    ASSERT_TRUE(large.isOpen());
    const auto* explanation = testing::typedChild<EstimateExplanation>(*large.popover());
    ASSERT_NE(explanation, nullptr);
    EXPECT_EQ(explanation->width(), EstimateExplanation::kWidth);
    const QStringList texts = explanation->texts();
    // The size is asserted before the indexed reads. The sixth text is the sentence about Apple
    // Ads, which the Mac store's explanation leaves out, hence five there.
    ASSERT_EQ(texts.size(), 6);
    EXPECT_EQ(texts[0], QStringLiteral("ESTIMATED POPULARITY"));
    EXPECT_EQ(texts[1], QStringLiteral("~95 / 100"));
    EXPECT_EQ(
        texts[2],
        QStringLiteral("The App Store suggested “notes” after “n”: 1 letter, 1st suggestion."));
    EXPECT_EQ(texts[5],
              QStringLiteral("Apple’s own figure comes with Apple Ads, connected in Settings."));
    large.toggle();
    EXPECT_FALSE(large.isOpen());
}

TEST(EstimateFigure, explainsInFrenchWithoutAppleForTheMacStore)
{
    const Strings::ScopedLanguage french(UILanguage::fr);
    // With no typed text the explanation says the phrase was never suggested, even though letters
    // and a place are given.
    const EstimateExplanation explanation(popularityEstimate(2, 1, std::nullopt), "notes",
                                          Store::mac);
    const QStringList texts = explanation.texts();
    ASSERT_EQ(texts.size(), 5);
    EXPECT_EQ(texts[0], QStringLiteral("POPULARITÉ ESTIMÉE"));
    EXPECT_TRUE(texts[2].startsWith(QStringLiteral("Le Mac App Store n'a jamais proposé")));
}

TEST(EstimateFigure, washesFaintlyUnderThePointerWithoutMoving)
{
    testing::VirtualAnimationClock clock;
    const auto estimate = popularityEstimate(2, 3, std::string("no"));
    EstimateFigure figure(estimate, "notes", Store::appStore, true, false);
    const QSize size = figure.sizeHint();
    // The enter and leave events are sent straight to the widget, so the result does not depend on
    // where the real pointer is.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(&figure, &enter);
    clock.advance(0);
    clock.advance(200);
    EXPECT_DOUBLE_EQ(figure.wash(), EstimateFigure::kWashOpacity);
    // The wash may change only the painting. A different size hint would make the neighbours move
    // under the pointer.
    EXPECT_EQ(figure.sizeHint(), size);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&figure, &leave);
    clock.advance(0);
    clock.advance(200);
    EXPECT_EQ(figure.wash(), 0);

    const EstimateFigure still(estimate, "notes", Store::appStore, false, false);
    EXPECT_EQ(still.wash(), 0);
}

} // namespace
} // namespace tallisk
