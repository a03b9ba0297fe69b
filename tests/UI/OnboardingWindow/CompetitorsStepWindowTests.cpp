#include "OnboardingWindow/CompetitorsStep.h"

#include "Controls/ChoiceChip.h"
#include "Controls/OutlineButton.h"
#include "OnboardingWindow/AppStep.h"
#include "OnboardingWindow/KeywordsStep.h"
#include "OnboardingWindow/OnboardingView.h"
#include "OnboardingWindow/WelcomeStep.h"
#include "Pages/Onboarding/OnboardingModel.h"
#include "Strings/Language.h"
#include "Theme/ClampedText.h"
#include "Theme/Panel.h"
#include "Theme/Palette.h"
#include "Theme/Typeface.h"
#include "UI/OnboardingWindow/FirstRunWindow.h"
#include "UI/OnboardingWindow/StepPageViews.h"
#include "UI/Support/Render.h"

#include "Support/StoreAnswers.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QImage>
#include <QRegion>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using testing::FirstRunWindow;
using testing::typeInto;

// The names the store gives the apps ahead of the user's: long enough to need the width of
// their column, short enough to show whole in it at the window's opening size.
const std::vector<std::pair<std::string, std::string>> kAhead{
    {"201", "Storm Radar: Weather Maps"},
    {"202", "Rain Alarm Pro: Live Radar"},
    {"203", "Cloudburst: Hourly Forecast"},
};

// The window on the competitors step, the search over, with three apps found ahead of the
// user's on every keyword and one more that the hand search finds by name.
struct CompetitorsWindow : FirstRunWindow {
    explicit CompetitorsWindow(QSize size) : FirstRunWindow(size)
    {
        parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("Puddle"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("Puddle", {"111111"})));
        parts->server.on("GET", std::string(kAppStoreSearchHost),
                         testing::nativeSearchTarget("Stormy"),
                         testing::LoopbackServer::Answer::text(
                             testing::nativeSearchAnswer("Stormy", {"222222"})));
        answerLookup("111111", "Puddle: Rain Radar");
        SearchPage page;
        for (const auto& [id, name] : kAhead) {
            page.ids.push_back(id);
            page.top.push_back(SearchEntry{id, name, std::nullopt});
        }
        page.ids.push_back("111111");
        page.top.push_back(SearchEntry{"111111", "Puddle: Rain Radar", std::nullopt});
        page.totalCount = static_cast<std::int64_t>(page.ids.size());
        const auto ahead = SearchResult::page(page, std::nullopt, std::nullopt);
        for (const auto* keyword : {"puddle", "rain radar"})
            store->scripted.script(Store::appStore, keyword, "us", {ahead, ahead, ahead});
    }

    // Walks from the welcome step to the competitors step; false when a step does not come.
    bool toCompetitors()
    {
        if (!runUntil([&] { return page<WelcomeStep>() != nullptr; })) return false;
        if (!next(OnboardingStep::app)) return false;
        auto* app = page<AppStep>();
        typeInto(app->field(), QStringLiteral("Puddle"));
        app->searchButton().click();
        QWidget* found = nullptr;
        if (!runUntil([&] {
                found =
                    app->column(Store::appStore)->findChild<QWidget*>(QStringLiteral("ios:111111"));
                return found != nullptr;
            }))
            return false;
        testing::childOf<ChoiceChip>(*found)->click();
        if (!runUntil([&] { return flow().mine().count(Store::appStore) == 1; })) return false;
        if (!next(OnboardingStep::countries) || !next(OnboardingStep::keywords)) return false;
        if (!next(OnboardingStep::competitors)) return false;
        return runUntil([&] { return !flow().discovering() && flow().asked() > 0; });
    }
    CompetitorsStep& step() const { return *page<CompetitorsStep>(); }
};

// The keypad's Enter in the hand search, delivered as the keyboard delivers it, searches and
// leaves the page where the user is: the panel of the search and its results stay in view.
TEST(CompetitorsStepWindow, theKeypadEnterSearchesByHandWithoutMovingThePage)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    CompetitorsWindow rig(QSize(1120, 728));
    rig.window->activateWindow();
    ASSERT_TRUE(rig.toCompetitors());
    CompetitorsStep& step = rig.step();
    QScrollArea& scroll = *rig.onboarding()->scrollArea();
    ASSERT_TRUE(rig.runUntil([&] { return scroll.verticalScrollBar()->maximum() > 0; }));
    scroll.verticalScrollBar()->setValue(scroll.verticalScrollBar()->maximum());
    const int scrolled = scroll.verticalScrollBar()->value();
    ASSERT_GT(scrolled, 0);

    QLineEdit& field = step.rivalField();
    typeInto(field, QStringLiteral("Stormy"));
    ASSERT_TRUE(field.hasFocus());
    QTest::keyClick(&field, Qt::Key_Enter, Qt::KeypadModifier);
    ChoiceChip* rival = nullptr;
    ASSERT_TRUE(rig.runUntil([&] {
        rival = testing::chipWithID(step.rivalChips(Store::appStore), "ios:222222");
        return rival != nullptr;
    }));
    // Real time passes, so that whatever the results set moving has come to rest.
    QElapsedTimer elapsed;
    elapsed.start();
    testing::pumpUntil([&] { return elapsed.elapsed() > 800; });
    EXPECT_EQ(rig.onboarding()->shownStep(), OnboardingStep::competitors);
    EXPECT_EQ(scroll.verticalScrollBar()->value(), scrolled);
    // The field is still in the scroll view's window, and the results begin inside it, under the
    // field.
    const auto inView = [&](const QWidget& widget) {
        return QRect(widget.mapTo(scroll.viewport(), QPoint(0, 0)), widget.size());
    };
    EXPECT_TRUE(scroll.viewport()->rect().contains(inView(field)));
    EXPECT_LT(inView(*rival).top(), scroll.viewport()->height());
    EXPECT_GT(inView(*rival).top(), inView(field).bottom());
}

// The right edge of what a widget paints: the last column of its picture with any ink; -1 when
// it paints nothing.
int inkEnd(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) > 0) return x;
    return -1;
}

// A competitor's name cut to its one line ends in "…" at the edge of its room, at any width: the
// line drawn is the line measured, with no word of it pushed onto a line that never shows.
TEST(CompetitorsStepNames, aCutNameEndsInItsEllipsisAtTheEdgeOfItsRoom)
{
    const QFont font = Typeface::system(13.5, QFont::DemiBold);
    const int ellipsis = QFontMetrics(font).horizontalAdvance(QChar(0x2026));
    for (const QString& name :
         {QStringLiteral("Coinwise: Budget & Expenses Tracker"),
          QStringLiteral("Storm Radar: Weather Maps & Storm Tracker Alerts")}) {
        ClampedText text(name, font, Palette::ink, 1);
        for (int width = 120; width < 400; ++width) {
            text.resize(width, text.heightForWidth(width));
            if (!text.cut()) continue;
            SCOPED_TRACE(width);
            EXPECT_GE(inkEnd(text), width - ellipsis - 3) << name.toStdString();
        }
    }
}

// At the window's opening size in English, the names of the apps ahead show whole, one line each.
TEST(CompetitorsStepWindow, showsTheNamesOfTheAppsAheadWholeAtTheOpeningSize)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    const testing::ScopedReduceMotion still(true);
    CompetitorsWindow rig(QSize(1120, 728));
    ASSERT_TRUE(rig.toCompetitors());
    const auto names = [&] {
        std::vector<ClampedText*> found;
        const QWidget& column = *rig.step().column(Store::appStore);
        for (QWidget* widget : column.findChildren<QWidget*>()) {
            auto* name = dynamic_cast<ClampedText*>(widget);
            if (name != nullptr && name->isVisibleTo(&column)) found.push_back(name);
        }
        return found;
    };
    // The rows' layout runs from the event loop once they are in place.
    ASSERT_TRUE(rig.runUntil([&] {
        const auto shown = names();
        return shown.size() == kAhead.size() &&
               std::all_of(shown.begin(), shown.end(), [](ClampedText* name) {
                   return name->height() >= name->heightForWidth(name->width());
               });
    }));
    QStringList shown;
    for (ClampedText* name : names()) {
        EXPECT_FALSE(name->cut()) << name->text().toStdString();
        shown.append(name->shownText());
    }
    QStringList wanted;
    for (const auto& entry : kAhead)
        wanted.append(QString::fromStdString(entry.second));
    EXPECT_EQ(shown, wanted);
}

} // namespace
} // namespace tallisk
