#include "Window/RootView.h"

#include "AppModel/PageModels.h"
#include "RecentChangesPanel/RecentChangesPanel.h"
#include "RecentChangesPanel/RivalChangeRow.h"
#include "Records/ChangeEvent.h"
#include "Storage/TalliskDatabase.h"

#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "UI/Support/WorldWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

// The program's window over a data folder of one App Store app of the user's, "Snapfix", that
// follows one competitor, "Rival Planner 5": its subtitle changed two days ago, and its name
// half a year ago, out of the page's month of recent changes, so only the competitor's whole
// history, read on a worker, holds it.
class FollowedRivalWorld : public testing::WorldWindow {
public:
    FollowedRivalWorld()
    {
        auto& db = world.db();
        // The day the page counts its month from: without a measured day shown, the calendar's.
        const Day today = Day::of(std::chrono::system_clock::now(), world.model->calendar());
        testing::RunScenario scenario(db);
        app = scenario.ownApp(Store::appStore, "1460391725", "Snapfix");
        const Market us = Market::appStore("us", "en");
        scenario.track(app, scenario.phrase("budget planner", us), today.adding(-7));
        rival = db.upsert(
            {std::nullopt, Store::appStore, "5550001", "Rival Planner 5", false, std::nullopt});
        db.recordCompetitor(*rival.id, *app.id, today.adding(-300));
        db.save(ChangeEvent{std::nullopt, *rival.id, "us", ListingField::subtitle,
                            "Plan every expense", "Budget tracker and planner", today.adding(-2)});
        db.save(ChangeEvent{std::nullopt, *rival.id, "us", ListingField::name, "Rival Planner 4",
                            "Rival Planner 5", today.adding(-180)});

        showWindow({app});
    }

    RecentChangesPanel* panel() const
    {
        for (auto* widget : window->findChildren<QWidget*>()) {
            if (auto* panel = dynamic_cast<RecentChangesPanel*>(widget)) return panel;
        }
        return nullptr;
    }

    // The first shown button of the panel whose kind `Kind` is or holds.
    template <typename Kind> QAbstractButton* button() const
    {
        for (auto* button : panel()->findChildren<QAbstractButton*>()) {
            if (!button->isVisibleTo(window.get())) continue;
            if (dynamic_cast<Kind*>(button) != nullptr) return button;
            for (auto* inside : button->findChildren<QWidget*>()) {
                if (dynamic_cast<Kind*>(inside) != nullptr) return button;
            }
        }
        return nullptr;
    }

    // The changes the open history sheet lists.
    std::vector<RivalChange> sheetChanges() const
    {
        std::vector<RivalChange> changes;
        for (const auto* widget : panel()->sheet()->sheet().findChildren<QWidget*>()) {
            if (const auto* row = dynamic_cast<const RivalChangeRow*>(widget))
                changes.push_back(row->change());
        }
        return changes;
    }

    void closeSheet()
    {
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QCoreApplication::sendEvent(panel()->sheet(), &enter);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    TrackedApp app;
    TrackedApp rival;
};

// On the competitors page, a click on a recent change and one on a competitor's chip each open
// the competitor's whole history, read from the data folder: its change of half a year ago too.
TEST(CompetitorHistory, aRecentChangeAndAHistoryChipOpenTheCompetitorsWholeHistory)
{
    FollowedRivalWorld rivals;
    rivals.world.model->setPage(Page::competitors());
    // A read on a worker of a sanitized build on a busy machine can take seconds.
    rivals.world.runUntil(
        [&] {
            return rivals.panel() != nullptr && rivals.button<RivalChangeRow>() != nullptr &&
                   rivals.button<HistoryChip>() != nullptr;
        },
        std::chrono::seconds{30});
    ASSERT_NE(rivals.panel(), nullptr);

    for (const bool chip : {false, true}) {
        SCOPED_TRACE(chip ? "a history chip" : "a recent change");
        QAbstractButton* opener =
            chip ? rivals.button<HistoryChip>() : rivals.button<RivalChangeRow>();
        ASSERT_NE(opener, nullptr);
        opener->click();
        rivals.world.runUntil([&] { return rivals.panel()->sheet() != nullptr; },
                              std::chrono::seconds{30});
        ASSERT_NE(rivals.panel()->sheet(), nullptr);
        EXPECT_EQ(rivals.panel()->opened(), rivals.rival);
        std::vector<std::optional<std::string>> shown;
        for (const auto& change : rivals.sheetChanges()) {
            EXPECT_EQ(change.app.id, rivals.rival.id);
            shown.push_back(change.after);
        }
        EXPECT_EQ(shown, (std::vector<std::optional<std::string>>{"Budget tracker and planner",
                                                                  "Rival Planner 5"}));
        rivals.closeSheet();
        ASSERT_EQ(rivals.panel()->sheet(), nullptr);
    }
}

} // namespace
} // namespace tallisk
