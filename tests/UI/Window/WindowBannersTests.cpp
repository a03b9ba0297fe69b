/*
 * Checks the strip that reports a measuring problem and the placeholder page, which shows a
 * spinner until its model holds a problem. Small builders make the problem values, and a table of
 * rows feeds them to one parameterised test that compares title, detail and button with exact
 * English and French wording. The other tests look at glyphs, clicks and drawn pixels. Banners get
 * one fixed moment and the UTC calendar, so words such as yesterday don't depend on the machine
 * running them.
 */
#include "Window/MeasuringBanner.h"

#include "AppModel/AppModel.h"
#include "Work/PageContext.h"
#include "Work/MeasuringSystem.h"
#include "Competitors/NameWatchDetail.h"
#include "Competitors/Rivals.h"
#include "DeveloperCatalogue/CatalogueList.h"
#include "FirstRun/AppPlanner.h"
#include "FirstRun/AppReference.h"
#include "FirstRun/AppSearch.h"
#include "Keeping/IconCache.h"
#include "AppModel/PageModels.h"
#include "ReadModels/CategoryCharts.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "ReadModels/Overview.h"
#include "ReadModels/OverviewTrends.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Records/Alert.h"
#include "Records/AppBrief.h"
#include "Records/FoundCompetitor.h"
#include "Theme/ToneLabel.h"
#include "Pages/PagePlaceholder.h"
#include "Work/ModelClock.h"

#include "Controls/InkButton.h"
#include "Glyphs/PhIcon.h"
#include "Working/WaitingSpinner.h"
#include "Strings/Language.h"
#include "Working/WorkLabel.h"

#include "UI/Support/Render.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// 2026-03-02 10:00 UTC.
constexpr std::chrono::system_clock::time_point kBannerNow{std::chrono::seconds(1'772'445'600)};

// One row of the text test: a problem and a language, with the exact words expected back. The name
// becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores. An empty button means the banner must have no button at all.
struct BannerTextCase {
    const char* name;
    UILanguage language;
    MeasuringProblem problem;
    std::string title;
    std::string detail;
    std::optional<std::string> button;
};

// Without a fix the problem's own fix stays unset, which the noFixEnglish row uses to get a banner
// with no button. An empty last time stands for a measurement that never happened.
MeasuringProblem bannerProblem(MeasuringProblem::Kind kind, std::optional<MeasuringFix::Case> fix,
                               std::optional<std::chrono::system_clock::time_point> last)
{
    MeasuringProblem problem;
    problem.kind = kind;
    problem.lastMeasured = last;
    if (fix) problem.fix = MeasuringFix{*fix, {}};
    return problem;
}

// Names the same account in the problem and in its fix, and leaves locked and blocking at their
// defaults; the glyph test sets both on a copy to get the alarm form.
MeasuringProblem bannerKeyProblem()
{
    MeasuringProblem problem;
    problem.kind = MeasuringProblem::Kind::keychain;
    problem.accounts = {"googleplay"};
    problem.fix = MeasuringFix{MeasuringFix::Case::resaveKeys, {"googleplay"}};
    return problem;
}

MeasuringProblem bannerFailedProblem()
{
    // Twenty hours before 10:00 on 2 March is 14:00 on 1 March: the UTC day has changed, so the
    // title says yesterday although less than 24 hours have passed.
    auto problem = bannerProblem(MeasuringProblem::Kind::failed, MeasuringFix::Case::measureNow,
                                 kBannerNow - 20h);
    // This text goes into the detail as it is: the French row expects the same English words
    // inside its French sentence.
    problem.why = "the store did not answer";
    return problem;
}

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BannerTextCase. With it a failing row is printed by name rather than as raw bytes.
void PrintTo(const BannerTextCase& row, std::ostream* out)
{
    *out << row.name;
}

class MeasuringBannerTexts : public ::testing::TestWithParam<BannerTextCase> {};

TEST_P(MeasuringBannerTexts, showsTheProblemsTitleDetailAndButtonInTheLanguageInForce)
{
    const auto& row = GetParam();
    // Set before the banner is built and kept until the last comparison, so the row's language is
    // in force both when the banner is constructed and when its texts are read.
    const Strings::ScopedLanguage language(row.language);
    MeasuringBanner banner(row.problem, kBannerNow, Calendar::utc(), false, [] {});
    EXPECT_EQ(banner.title().text().toStdString(), row.title);
    EXPECT_EQ(banner.detail().text().toStdString(), row.detail);
    if (!row.button) {
        EXPECT_EQ(banner.button(), nullptr);
        return;
    }
    ASSERT_NE(banner.button(), nullptr);
    EXPECT_EQ(banner.buttonLabel()->text().text().toStdString(), *row.button);
}

// The rows cover silent, failed, key and offline problems. In the offline row the last measurement
// was at 09:00, one hour before the fixed moment and on the same day, so its title says today. The
// final lambda turns the row's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(
    Cases, MeasuringBannerTexts,
    ::testing::Values(
        BannerTextCase{
            "silentNeverMeasuredEnglish", UILanguage::en,
            bannerProblem(MeasuringProblem::Kind::silent, MeasuringFix::Case::measureNow,
                          std::nullopt),
            "Measuring isn’t running",
            "The daily measurement hasn’t run since. It runs every 2 hours while the computer is "
            "on and you’re logged in; Measure Now runs it at once.",
            "Measure Now"},
        BannerTextCase{
            "silentNeverMeasuredFrench", UILanguage::fr,
            bannerProblem(MeasuringProblem::Kind::silent, MeasuringFix::Case::measureNow,
                          std::nullopt),
            "La mesure ne tourne pas",
            "La mesure quotidienne n'a pas tourné depuis. Elle tourne toutes les 2 heures quand "
            "l'ordinateur est allumé et ta session ouverte ; « Mesurer maintenant » la lance tout "
            "de suite.",
            "Mesurer maintenant"},
        BannerTextCase{"failedYesterdayEnglish", UILanguage::en, bannerFailedProblem(),
                       "Measuring stopped yesterday",
                       "The last daily measurement failed: the store did not answer. It tries "
                       "again every 2 hours; Measure Now tries at once. If it keeps failing, "
                       "write to support@ranquill.app.",
                       "Measure Now"},
        BannerTextCase{"failedYesterdayFrench", UILanguage::fr, bannerFailedProblem(),
                       "La mesure s'est arrêtée hier",
                       "La dernière mesure quotidienne a échoué : the store did not answer. Elle "
                       "réessaie toutes les 2 heures ; « Mesurer maintenant » essaie tout de "
                       "suite. Si ça continue, écris à support@ranquill.app.",
                       "Mesurer maintenant"},
        BannerTextCase{"keyEnglish", UILanguage::en, bannerKeyProblem(),
                       "The daily measurement can’t read your Google Play key",
                       "Ranks are still measured; what needs this key waits. Fix Keychain Access "
                       "stores it again so the daily measurement can read it. If the computer asks "
                       "for your login password, give it to unlock the keychain.",
                       "Fix Keychain Access"},
        BannerTextCase{"keyFrench", UILanguage::fr, bannerKeyProblem(),
                       "La mesure quotidienne n'arrive pas à lire ta clé Google Play",
                       "Les positions sont toujours mesurées ; ce qui a besoin de cette clé "
                       "attend. « Réparer l'accès au trousseau » l'enregistre à nouveau pour que "
                       "la mesure quotidienne puisse la lire. Si l'ordinateur demande ton mot de "
                       "passe de session, donne-le pour déverrouiller le trousseau.",
                       "Réparer l'accès au trousseau"},
        BannerTextCase{
            "noFixEnglish", UILanguage::en,
            bannerProblem(MeasuringProblem::Kind::offline, std::nullopt, kBannerNow - 1h),
            "Measuring stopped today",
            "The computer was offline each time the daily measurement tried. It "
            "measures as soon as the computer is online; Measure Now tries at once.",
            std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeasuringBanner, keyNoteIsGreyAndEveryOtherProblemAnAlarm)
{
    MeasuringBanner key(bannerKeyProblem(), kBannerNow, Calendar::utc(), false, [] {});
    EXPECT_EQ(key.glyph().glyph(), Ph::key);
    EXPECT_EQ(key.glyph().tone(), Palette::graphite);

    // Same problem with two flags raised: the kind is still keychain, yet glyph and tone change,
    // so the kind alone doesn't decide between a grey note and an alarm.
    auto locked = bannerKeyProblem();
    locked.locked = true;
    locked.blocking = true;
    MeasuringBanner alarm(locked, kBannerNow, Calendar::utc(), false, [] {});
    EXPECT_EQ(alarm.glyph().glyph(), Ph::warningCircle);
    EXPECT_EQ(alarm.glyph().tone(), Palette::loss);
}

TEST(MeasuringBanner, buttonCallsTheFixUntilTheFixRuns)
{
    int fixes = 0;
    MeasuringBanner banner(bannerFailedProblem(), kBannerNow, Calendar::utc(), false,
                           [&] { fixes += 1; });
    ASSERT_NE(banner.button(), nullptr);
    banner.button()->click();
    EXPECT_EQ(fixes, 1);
    // From here the label is busy and shows its working text. The second click below must leave
    // the count at 1, so a running repair can't be started again from this button.
    banner.setFixing(true);
    EXPECT_TRUE(banner.buttonLabel()->busy());
    EXPECT_EQ(banner.buttonLabel()->text().text(), "Fixing…");
    banner.button()->click();
    EXPECT_EQ(fixes, 1);
    // The running repair keeps the button at full ink.
    EXPECT_EQ(banner.button()->fill(), 1);
}

TEST(MeasuringBanner, drawsOnTheSurfaceWithARuleAlongItsBottom)
{
    MeasuringBanner banner(bannerFailedProblem(), kBannerNow, Calendar::utc(), false, [] {});
    const QImage image = testing::render(banner, QSize(900, 90), Appearance::dark);
    EXPECT_TRUE(testing::near(image.pixelColor(4, 4), testing::hex(0x181C21)));
    // Row 89 is the last of the 90, so the rule must touch the bottom edge; the sample at row 4 is
    // the plain surface.
    EXPECT_TRUE(testing::near(image.pixelColor(4, 89), testing::hex(0x262B31)));
}

// Notices and problems only: no wait of the model outlives the test.
class PlaceholderModelClock final : public ModelClock {
public:
    QCoro::Task<> sleep(std::chrono::milliseconds) override { co_return; }
    std::chrono::system_clock::time_point now() const override { return kBannerNow; }
};

TEST(PagePlaceholder, showsTheProblemInLossElseAWaitingSpinner)
{
    // Only the clock is supplied. The other two services are null, so this test may use nothing of
    // the model that needs them.
    AppModel model(AppModel::Services{nullptr, std::make_shared<PlaceholderModelClock>(), nullptr});
    PagePlaceholder placeholder(model);
    EXPECT_EQ(placeholder.problemText(), std::nullopt);
    ASSERT_NE(placeholder.spinner(), nullptr);

    // The placeholder has to follow the change without being rebuilt: the text is there and the
    // spinner gone right after mutate returns, with no event loop run in between.
    model.mutate<AppModel::Prop::problems>(
        [](auto& problems) { problems["database"] = "The database couldn’t be opened."; });
    EXPECT_EQ(placeholder.problemText(), QStringLiteral("The database couldn’t be opened."));
    EXPECT_EQ(placeholder.spinner(), nullptr);
    const QImage image = testing::render(placeholder, QSize(400, 300), Appearance::light);
    EXPECT_TRUE(testing::near(image.pixelColor(4, 4), testing::hex(0xF4F6F6)));
}

} // namespace
} // namespace tallisk
