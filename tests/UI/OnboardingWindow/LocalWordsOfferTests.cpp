/*
 * Drives the local-words offer with a fake port and checks its country names, its cost line and
 * when its panel shows. The offer reads the port when it is built and again when the sheet it
 * opened reports closing; the panel shows only if a reading brings countries. The fake answers
 * from fields that a case may change between two reads. It is declared before the window that owns
 * the offer, because the port's functions point back into it. The last case places the offer
 * inside the measure step.
 */
#include "OnboardingWindow/LocalWordsOffer.h"

#include "Controls/OutlineButton.h"
#include "Motion/OnboardingStill.h"
#include "OnboardingWindow/MeasureStep.h"
#include "Strings/AIService.h"
#include "Strings/Language.h"
#include "Strings/LocalWords.h"
#include "Theme/Panel.h"
#include "Theme/WrappedText.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include "Model/Support/FakeOnboardingOwner.h"

#include <gtest/gtest.h>

#include <memory>

namespace tallisk {
namespace {

// A local-words port answered from fields the test sets, recording what the offer asks.
struct FakeLocalWords {
    // Looked up when a read runs, not when the ports are made, so a case can change it for the
    // next read.
    std::optional<LocalWordsOfferReading> reading;
    bool fails = false;
    // Raised before the failure is thrown, so failed reads count too.
    int reads = 0;
    // Holds the closing callbacks unanswered, so the case decides when the sheet closes.
    std::vector<std::function<void()>> opened;

    // Both functions capture this, so the fake must outlive everything the ports are handed to.
    StepPorts ports()
    {
        StepPorts ports;
        ports.readLocalWords = [this]() -> QCoro::Task<std::optional<LocalWordsOfferReading>> {
            ++reads;
            // Thrown inside a coroutine, the error travels in the task and reaches whoever awaits
            // it, not the caller of the function.
            if (fails) throw std::runtime_error("unreadable");
            co_return reading;
        };
        ports.openLocalWords = [this](std::function<void()> closed) {
            opened.push_back(std::move(closed));
        };
        return ports;
    }
};

struct NamedCase {
    const char* name;
    std::vector<std::string> countries;
    std::string named;
};
class OfferNames : public ::testing::TestWithParam<NamedCase> {};

// Five names fit in full; with six, four are named and two counted, so the text never ends in "and
// 1 more".
TEST_P(OfferNames, namesFiveCountriesAtMostAndCountsTheRest)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(LocalWordsOffer::named(GetParam().countries), GetParam().named);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, OfferNames,
    ::testing::Values(NamedCase{"one", {"jp"}, "Japan"},
                      NamedCase{"five",
                                {"cn", "de", "jp", "kr", "ru"},
                                "China, Germany, Japan, South Korea and Russia"},
                      NamedCase{"six",
                                {"cn", "de", "jp", "kr", "ru", "th"},
                                "China, Germany, Japan, South Korea and 2 more"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LocalWordsOffer, theCostLineIsTheNoteUntilAQuotaIsKnown)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(LocalWordsOffer::costLine(std::nullopt),
              "It uses one agent proposal: 20 a month. Without it, your keywords are measured as "
              "they are, and the To Do reminds you.");
    // A known quota replaces the general note entirely, even with a single proposal left.
    AIQuota quota;
    quota.remaining = 1;
    EXPECT_EQ(LocalWordsOffer::costLine(quota), Strings::AIService::left(quota));
}

TEST(LocalWordsOffer, withoutAPortOnlyTheContentBelowShows)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    QWidget window;
    auto* offer = new LocalWordsOffer(model, StepPorts{}, &window);
    auto* below = new QWidget;
    offer->setBelow(below);
    // isVisibleTo tells whether the panel would show if the window did, so it works before the
    // window is shown.
    EXPECT_FALSE(offer->panel().isVisibleTo(&window));
    EXPECT_TRUE(below->isVisibleTo(&window));
    // The panel away leaves no gap above the content.
    window.resize(600, 400);
    window.show();
    testing::settle();
    EXPECT_EQ(below->mapTo(offer, QPoint(0, 0)).y(), 0);
}

TEST(LocalWordsOffer, showsTheCountriesFromThePortAndReadsAgainOnceTheSheetCloses)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    FakeLocalWords words;
    words.reading = LocalWordsOfferReading{{"jp", "kr"}, std::nullopt};
    QWidget window;
    auto* offer = new LocalWordsOffer(model, words.ports(), &window);
    testing::settle();
    EXPECT_TRUE(offer->panel().isVisibleTo(&window));
    EXPECT_EQ(offer->note().text(),
              toQString(Strings::LocalWords::offerNote("Japan and South Korea")));
    EXPECT_EQ(offer->cost().text(), toQString(LocalWordsOffer::costLine(std::nullopt)));

    // Opening the sheet alone must not read again; it only leaves one callback with the fake.
    offer->findButton().click();
    ASSERT_EQ(words.opened.size(), 1u);
    AIQuota quota;
    quota.remaining = 19;
    // The sheet is taken to have covered both countries, so the next reading has none.
    words.reading = LocalWordsOfferReading{{}, quota};
    words.opened.front()();
    testing::settle();
    // One read from construction, one from the closed sheet.
    EXPECT_EQ(words.reads, 2);
    // Without countries the panel goes, even though a quota is now known.
    EXPECT_FALSE(offer->panel().isVisibleTo(&window));
}

TEST(LocalWordsOffer, aFailedReadHidesThePanelAndAPictureOpensNothing)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    FakeLocalWords words;
    words.reading = LocalWordsOfferReading{{"jp"}, std::nullopt};
    QWidget window;
    // Marked before the offer is built; the panel still fills in, only its button does nothing.
    Motion::setOnboardingStill(window, true);
    auto* offer = new LocalWordsOffer(model, words.ports(), &window);
    // No settle is needed: the fake answers without suspending, so the reading is already in.
    EXPECT_TRUE(offer->panel().isVisibleTo(&window));
    offer->findButton().click();
    EXPECT_TRUE(words.opened.empty());

    words.fails = true;
    // The earlier good reading is not kept on screen after a failure.
    offer->read();
    testing::settle();
    EXPECT_FALSE(offer->panel().isVisibleTo(&window));
}

TEST(LocalWordsOffer, theMeasureStepHoldsItOverTheConnectPanelUntilTheStart)
{
    auto owner = std::make_shared<testing::FakeOnboardingOwner>();
    OnboardingModel model(owner, "us");
    FakeLocalWords words;
    words.reading = LocalWordsOfferReading{{"jp"}, std::nullopt};
    QWidget window;
    auto* step = new MeasureStep(model, words.ports(), &window);
    ASSERT_NE(step->offer(), nullptr);
    EXPECT_TRUE(step->offer()->panel().isVisibleTo(&window));
    // The connect panel is the offer's content below, so the offer stands over it.
    EXPECT_EQ(step->offer()->below(), step->connectPanel());

    auto values = step->values();
    values.measuring.measuringCase = OnboardingModel::Measuring::Case::running;
    step->setValues(values);
    testing::settle();
    EXPECT_FALSE(step->offer()->isVisibleTo(&window));
    // Starting the measurement hides the whole offer and must not ask the port again.
    EXPECT_EQ(words.reads, 1);
}

} // namespace
} // namespace tallisk
