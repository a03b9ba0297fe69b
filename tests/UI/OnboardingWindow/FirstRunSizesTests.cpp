#include "Pages/Onboarding/OnboardingModel.h"
#include "Controls/OutlineButton.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/CompetitorsStep.h"
#include "OnboardingWindow/CountriesStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/MeasureStep.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "FirstRun/OnboardingKeywords.h"
#include "Strings/Language.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"

#include "Support/StoreAnswers.h"

#include <QAbstractScrollArea>
#include <QElapsedTimer>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

namespace tallisk {
namespace {

using testing::FirstRunWindow;
using testing::typeInto;

// The views under `root` laid out shorter than they ask to be: each one's class and its height
// against the height it wants at its width. A scroll view's inside scrolls, so it is not looked
// into.
QStringList squeezed(const QWidget& root)
{
    QStringList found;
    const std::function<void(const QWidget&)> look = [&](const QWidget& widget) {
        for (const QObject* object : widget.children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            if (child == nullptr || !child->isVisibleTo(&root)) continue;
            const QSizePolicy policy = child->sizePolicy();
            const int wanted =
                std::min(child->maximumHeight(), child->hasHeightForWidth()
                                                     ? child->heightForWidth(child->width())
                                                     : child->sizeHint().height());
            if (!(policy.verticalPolicy() & QSizePolicy::IgnoreFlag) && wanted > 0 &&
                child->height() < wanted - 1)
                found.append(QStringLiteral("%1 %2 < %3 (w %4)")
                                 .arg(QString::fromLatin1(typeid(*child).name()))
                                 .arg(child->height())
                                 .arg(wanted)
                                 .arg(child->width()));
            if (qobject_cast<const QAbstractScrollArea*>(child) == nullptr) look(*child);
        }
    };
    look(root);
    return found;
}

// Whether `widget` shows whole: no view between it and `page` cuts any of it off.
bool wholeOn(const QWidget& widget, const QWidget& page)
{
    if (!widget.isVisibleTo(&page)) return false;
    QRect rect(QPoint(0, 0), widget.size());
    for (const QWidget* at = &widget; at != &page; at = at->parentWidget()) {
        rect.translate(at->pos());
        const QWidget* parent = at->parentWidget();
        if (parent == nullptr || !QRect(QPoint(0, 0), parent->size()).contains(rect)) return false;
    }
    return true;
}

// The lines a label's text takes at its width.
int linesOf(const QLabel& label)
{
    return label.heightForWidth(label.width()) / QFontMetrics(label.font()).lineSpacing();
}

// Real time passes, so that the motions started by the last change end.
void letMotionsEnd()
{
    testing::settle();
    QElapsedTimer elapsed;
    elapsed.start();
    testing::pumpUntil([&] { return elapsed.elapsed() > 800; });
}

struct WindowSize {
    const char* name;
    QSize size;
    UILanguage language;
};

class FirstRunSizes : public ::testing::TestWithParam<WindowSize> {};

// At the window's opening size and on a common laptop screen, in both languages, each step's page
// takes the height of its content inside the scroll view, however the content grows (results
// found, the app marked, checks that widen the chips, competitors discovered), and the footer's
// note stays within two lines.
TEST_P(FirstRunSizes, showsEveryStepAtItsOwnHeightInsideTheScrollView)
{
    const Strings::ScopedLanguage language(GetParam().language);
    const testing::ScopedReduceMotion still(true);
    FirstRunWindow rig(GetParam().size);
    std::vector<std::string> ids;
    for (int i = 0; i < 8; ++i)
        ids.push_back(std::to_string(111111 + i));
    rig.parts->server.on(
        "GET", std::string(kAppStoreSearchHost), testing::nativeSearchTarget("Puddle"),
        testing::LoopbackServer::Answer::text(testing::nativeSearchAnswer("Puddle", ids)));
    rig.answerLookup("111111", "Puddle: Rain Radar");
    const std::vector<std::string> suggested{"rain radar live",
                                             "rain radar map",
                                             "rain alarm",
                                             "rain radar pro",
                                             "rain radar weather",
                                             "rain radar forecast",
                                             "rain radar storm tracker",
                                             "rain radar hd",
                                             "rain radar alerts",
                                             "rain radar usa"};
    rig.store->suggest("rain radar", suggested);
    const std::vector<std::string> puddles{"puddle jump",   "puddle weather", "puddle app",
                                           "puddle splash", "puddle game",    "puddle rain"};
    rig.store->suggest("puddle", puddles);
    std::vector<std::string> rivals;
    for (int i = 0; i < 21; ++i)
        rivals.push_back(std::to_string(201 + i));
    rivals.insert(rivals.begin() + 3, "111111");
    const auto ahead = SearchResult::page(testing::pageOf(rivals), std::nullopt, std::nullopt);
    std::vector<std::string> keywords{"puddle", "rain radar"};
    keywords.insert(keywords.end(), suggested.begin(), suggested.end());
    keywords.insert(keywords.end(), puddles.begin(), puddles.end());
    for (const auto& keyword : keywords)
        rig.store->scripted.script(Store::appStore, keyword, "us", {ahead, ahead, ahead});

    const auto check = [&](const char* step) {
        letMotionsEnd();
        OnboardingView* view = rig.onboarding();
        ASSERT_NE(view, nullptr);
        QWidget* page = view->page();
        // What the step still reads (the competitors' names, after the discovery) may land at any
        // moment, and the page follows its content once the layout has run: wait for that.
        rig.runUntil([&] {
            return page->height() >= page->heightForWidth(page->width()) &&
                   squeezed(*page).isEmpty();
        });
        EXPECT_GE(page->height(), page->heightForWidth(page->width())) << step;
        EXPECT_EQ(squeezed(*page), QStringList()) << step;
        QScrollArea* scroll = view->scrollArea();
        ASSERT_NE(scroll, nullptr);
        EXPECT_EQ(scroll->verticalScrollBar()->maximum(),
                  std::max(0, scroll->widget()->height() - scroll->viewport()->height()))
            << step;
        if (QWidget* note = view->footer().note()) {
            QList<QLabel*> texts = note->findChildren<QLabel*>();
            if (auto* label = qobject_cast<QLabel*>(note)) texts.append(label);
            for (const QLabel* text : texts)
                EXPECT_LE(linesOf(*text), 2) << step << " " << text->text().toStdString();
        }
    };

    ASSERT_TRUE(rig.runUntil([&] { return rig.page<WelcomeStep>() != nullptr; }));
    check("welcome");
    ASSERT_TRUE(rig.next(OnboardingStep::app));
    auto* app = rig.page<AppStep>();
    typeInto(app->field(), QStringLiteral("Puddle"));
    app->searchButton().click();
    ASSERT_TRUE(rig.runUntil([&] { return !rig.flow().results(Store::appStore).empty(); }));
    QWidget* found = nullptr;
    ASSERT_TRUE(rig.runUntil([&] {
        found = app->column(Store::appStore)->findChild<QWidget*>(QStringLiteral("ios:111111"));
        return found != nullptr;
    }));
    testing::childOf<ChoiceChip>(*found)->click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().mine().count(Store::appStore) == 1; }));
    check("app");
    ASSERT_TRUE(rig.next(OnboardingStep::countries));
    check("countries");
    ASSERT_TRUE(rig.next(OnboardingStep::keywords));
    // Each candidate's check widens its chip.
    ASSERT_TRUE(rig.runUntil([&] {
        const auto* step = rig.page<KeywordsStep>();
        return step->chips().size() > KeywordsStep::kCap &&
               rig.flow().checks().size() ==
                   std::min(OnboardingKeywords::checkCap, step->chips().size());
    }));
    auto* chosen = rig.page<KeywordsStep>();

    chosen->chooseButton().click();
    ASSERT_TRUE(rig.runUntil([&] { return rig.flow().ticked().size() > 2; }));
    check("keywords");
    // Every keyword that will be tracked shows whole on the page, its check beside it.
    chosen = rig.page<KeywordsStep>();
    for (const auto& [key, chip] : chosen->chips()) {
        if (!chip->values().chosen) continue;
        EXPECT_TRUE(wholeOn(*chip, *chosen)) << key;
        EXPECT_EQ(chip->values().detail.has_value(), rig.flow().checks().contains(key)) << key;
    }
    ASSERT_TRUE(rig.next(OnboardingStep::competitors));
    ASSERT_TRUE(rig.runUntil([&] { return !rig.flow().discovering(); }));
    check("competitors");
}

INSTANTIATE_TEST_SUITE_P(Sizes, FirstRunSizes,
                         ::testing::Values(WindowSize{"opening_en", {1120, 728}, UILanguage::en},
                                           WindowSize{"opening_fr", {1120, 728}, UILanguage::fr},
                                           WindowSize{"laptop_en", {1366, 768}, UILanguage::en},
                                           WindowSize{"laptop_fr", {1366, 768}, UILanguage::fr}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
