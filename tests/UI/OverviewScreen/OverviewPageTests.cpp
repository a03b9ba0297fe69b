/*
 * Checks the header's pill on a day that no run has measured yet: a helper fills a model with one
 * app and otherwise default reads, draws the page and hands back the pill's text, which the test
 * compares with a daily time installed and with none.
 */
#include "OverviewScreen/OverviewPage.h"

#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"
#include "Seals/StatusPill.h"
#include "Strings/Language.h"
#include "Theme/WrappedText.h"

#include "UI/Support/HabitsModel.h"
#include "UI/Support/Render.h"
#include "UI/OnboardingWindow/StepPageViews.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk {
namespace {

// The overview of the window model's read day, on which no run has measured yet.
QString headerBeforeTheRun(const std::optional<std::string>& dailyTime)
{
    auto model = testing::habitsModel();
    model->setDailyTime(dailyTime);
    TodayModel today;
    today.app = testing::habitsApp(1, Store::appStore);
    model->setTodayRead(today);
    OverviewModel overview;
    overview.app = today.app;
    model->setOverviewRead(overview);
    model->setPage(Page::today(testing::kHabitsProduct));

    OverviewPage page(*model);
    testing::render(page, {1366, 768}, Appearance::light);
    const auto* pill = testing::childOf<StatusPill>(page);
    // A missing pill comes back as an empty string, so the test fails on a text mismatch instead
    // of following a null pointer.
    return pill == nullptr ? QString() : pill->text().text();
}

TEST(OverviewPage, theHeaderNamesTheInstalledDailyTimeBeforeTheDaysRun)
{
    const Strings::ScopedLanguage english(UILanguage::en);
    EXPECT_EQ(headerBeforeTheRun(std::string("07:05")), "Next measurement at 07:05");
    EXPECT_EQ(headerBeforeTheRun(std::nullopt), "Not measured yet today");
}

} // namespace
} // namespace tallisk
