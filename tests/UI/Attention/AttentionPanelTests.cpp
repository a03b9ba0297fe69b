/*
 * Checks the panel that shows a day's items as rows under a heading. It takes a model, a keyword
 * lookup, a callback for opening a keyword, another for opening a name watch, and an optional row
 * limit. A shared model with seven items drives the tests on the limit and its toggle, the count
 * in the heading, the clickable rows and the bold runs; variants are made by clearing its lists.
 */
#include "Attention/AttentionPanel.h"

#include "Competitors/NameWatch.h"
#include "Controls/TextLinkButton.h"
#include "ReadModels/Today.h"
#include "Strings/Language.h"
#include "Theme/Hairline.h"
#include "PanelRows/PanelTitle.h"
#include "Theme/WrappedText.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace tallisk {
namespace {

const Day kPanelDay{2026, 3, 5};

Alert todayAlert(std::int64_t id, AlertKind kind, std::string message)
{
    Alert alert;
    alert.id = id;
    alert.day = kPanelDay;
    alert.kind = kind;
    alert.subject = "ios:fr";
    alert.message = std::move(message);
    return alert;
}

// The day's big move, format change and overtaken alerts, an overtake, a correction, an
// experiment and failed measurements: seven items.
TodayModel sevenItems()
{
    // The panel orders these as alert2, the urgent one, then alert1, alert3, overtake0,
    // correction0, experiment4 and failed. Row indices in the tests below rely on this.
    TodayModel model;
    model.app = TrackedApp{1, Store::appStore, "1001", "Habits", true, std::nullopt};
    model.day = kPanelDay;
    model.alerts = {todayAlert(1, AlertKind::bigMove, "“cal” fell 12 places"),
                    todayAlert(2, AlertKind::formatChanged, "The App Store answered oddly"),
                    todayAlert(3, AlertKind::overtaken, "Foo passed you on “cal”")};
    model.overtakes = {Overtake{"Foo", "cal", "fr", 5, 7, std::nullopt}};
    model.corrections = {Correction{"calender", "calendar", {"us"}, false}};
    ExperimentProgress experiment;
    experiment.experimentID = 4;
    experiment.country = "us";
    experiment.openedOn = kPanelDay.adding(-3);
    experiment.verdictOn = kPanelDay.adding(11);
    model.experiments = {experiment};
    model.failedYesterday = 2;
    return model;
}

// Knows a single keyword, that of the overtake, so the correction and the experiment have nothing
// to open.
std::optional<std::int64_t> calInFrance(std::string_view phrase, std::string_view country)
{
    if (phrase == "cal" && country == "fr") return 42;
    return std::nullopt;
}

// The views of one kind under a widget, in creation order (they carry no meta-object of their own,
// so Qt's own search cannot tell them apart).
template <typename View>
std::vector<View*> viewsIn(const QWidget& widget,
                           Qt::FindChildOptions options = Qt::FindChildrenRecursively)
{
    std::vector<View*> views;
    for (QWidget* child : widget.findChildren<QWidget*>(QString(), options)) {
        if (auto* view = dynamic_cast<View*>(child)) views.push_back(view);
    }
    return views;
}

// The heading's small text: the number of items when there is no toggle, a single space when there
// is one.
QString detailOf(const AttentionPanel& panel)
{
    return panel.heading().detail().text();
}

class AttentionPanelTest : public ::testing::Test {
protected:
    Strings::ScopedLanguage m_english{UILanguage::en};
};

TEST_F(AttentionPanelTest, showsThreeOfSevenRowsUntilTheToggleShowsThemAll)
{
    // A limit of 3 is below the 7 items, so the toggle appears. The callbacks can stay empty
    // because no row is clicked.
    AttentionPanel panel(sevenItems(), calInFrance, {}, {}, 3);
    ASSERT_EQ(panel.items().size(), 7U);
    EXPECT_EQ(panel.items().front().id, "alert2");
    EXPECT_EQ(panel.rows().size(), 3U);
    ASSERT_NE(panel.heading().toggleButton(), nullptr);
    EXPECT_EQ(panel.heading().toggleButton()->text(), QStringLiteral("Show All 7"));
    // No count beside the toggle.
    EXPECT_EQ(detailOf(panel), QStringLiteral(" "));

    panel.heading().toggleButton()->click();
    // Objects given to deleteLater go only when that event is delivered. No event loop runs here,
    // so the test delivers it before it looks at the rows.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(panel.rows().size(), 7U);
    EXPECT_EQ(panel.heading().toggleButton()->text(), QStringLiteral("Show Less"));

    // A new reading with fewer items drops the toggle but keeps the choice.
    TodayModel fewer = sevenItems();
    // Takes away three alerts, one experiment and the failures: 7 − 5 = 2 items, which is within
    // the limit of 3.
    fewer.alerts.clear();
    fewer.experiments.clear();
    fewer.failedYesterday = 0;
    panel.setModel(fewer);
    EXPECT_EQ(panel.heading().toggleButton(), nullptr);
    EXPECT_EQ(detailOf(panel), QStringLiteral("2"));
    EXPECT_TRUE(panel.showsAll());
}

TEST_F(AttentionPanelTest, withoutALimitShowsEveryRowAndCountsThem)
{
    AttentionPanel panel(sevenItems(), calInFrance, {}, {}, std::nullopt);
    EXPECT_EQ(panel.rows().size(), 7U);
    EXPECT_EQ(panel.heading().toggleButton(), nullptr);
    EXPECT_EQ(detailOf(panel), QStringLiteral("7"));

    TodayModel quiet = sevenItems();
    quiet.alerts.clear();
    quiet.overtakes.clear();
    quiet.corrections.clear();
    quiet.experiments.clear();
    quiet.failedYesterday = 0;
    AttentionPanel empty(quiet, calInFrance, {}, {}, std::nullopt);
    EXPECT_TRUE(empty.rows().empty());
    EXPECT_EQ(detailOf(empty), QStringLiteral("0"));

    // A limit equal to the number of items hides nothing, so the count is shown, as without a
    // limit.
    AttentionPanel exact(sevenItems(), calInFrance, {}, {}, 7);
    EXPECT_EQ(exact.rows().size(), 7U);
    EXPECT_EQ(detailOf(exact), QStringLiteral("7"));
}

// An overtake on a tracked keyword opens it; an item with no keyword or name only informs; a
// hairline lies over every row but the first.
TEST_F(AttentionPanelTest, opensTheKeywordOfARowAndLeavesInformingRowsStill)
{
    std::vector<std::int64_t> opened;
    std::vector<std::string> watched;
    // Both callbacks record, so the test can tell which one a click reaches. The vectors are
    // captured by reference and must outlive the panel.
    AttentionPanel panel(
        sevenItems(), calInFrance, [&opened](std::int64_t id) { opened.push_back(id); },
        [&watched](const std::string& name) { watched.push_back(name); }, std::nullopt);
    const auto& rows = panel.rows();
    // Index 3 is the overtake, after the three alerts. A row that leads somewhere is a ToWatchRow;
    // for one that only informs, such as rows[0], the cast gives null.
    auto* overtake = dynamic_cast<ToWatchRow*>(rows[3]);
    ASSERT_NE(overtake, nullptr);
    overtake->click();
    EXPECT_EQ(opened, std::vector<std::int64_t>{42});
    EXPECT_TRUE(overtake->accessibleDescription().isEmpty());
    EXPECT_EQ(dynamic_cast<ToWatchRow*>(rows[0]), nullptr);
    EXPECT_TRUE(watched.empty());

    // Limited to direct children, so that a hairline deeper inside a row is not taken for the
    // divider.
    EXPECT_TRUE(viewsIn<Hairline>(*rows[0], Qt::FindDirectChildrenOnly).empty());
    for (std::size_t i = 1; i < rows.size(); ++i)
        EXPECT_EQ(viewsIn<Hairline>(*rows[i], Qt::FindDirectChildrenOnly).size(), 1U) << i;
}

TEST_F(AttentionPanelTest, showsTheRunsWithTheNamesAndPhrasesStrong)
{
    AttentionPanel panel(sevenItems(), calInFrance, {}, {}, std::nullopt);
    // In creation order the row holds the sentence, then the detail. The sentence has no quotes
    // around cal, as the strong run sets it apart.
    const auto texts = viewsIn<WrappedText>(*panel.rows()[3]);
    ASSERT_EQ(texts.size(), 2U);
    const WrappedText* sentence = texts.front();
    EXPECT_EQ(sentence->text(), QStringLiteral("Foo is 5th for cal (FR)"));
    EXPECT_EQ(sentence->runs(),
              (std::vector<WrappedText::Run>{{QStringLiteral("Foo"), true},
                                             {QStringLiteral(" is 5th for "), false},
                                             {QStringLiteral("cal"), true},
                                             {QStringLiteral(" (FR)"), false}}));
    EXPECT_EQ(texts[1]->text(), QStringLiteral("2 places ahead of you."));
}

TEST_F(AttentionPanelTest, aNameWatchRowSaysWhereItLeads)
{
    TodayModel model = sevenItems();
    Alert name = todayAlert(9, AlertKind::anotherAppOnName, "Zed shows up on “Habits”");
    // Built from this model's app, so the row leads to the name watch; 555 is the id the callback
    // then receives.
    name.subject = NameWatch::subject(model.app, "555");
    model.alerts = {name};
    std::vector<std::string> watched;
    AttentionPanel panel(
        model, calInFrance, {}, [&watched](const std::string& id) { watched.push_back(id); },
        std::nullopt);
    auto* row = dynamic_cast<ToWatchRow*>(panel.rows().front());
    ASSERT_NE(row, nullptr);
    // Unlike the keyword row, this one has a description for assistive tools.
    EXPECT_FALSE(row->accessibleDescription().isEmpty());
    row->click();
    EXPECT_EQ(watched, std::vector<std::string>{"555"});
}

} // namespace
} // namespace tallisk
