#include "Pages/NextSteps/NextStepsModel.h"

#include "Agent/Runtime.h"
#include "AppModel/AppModel.h"
#include "NextSteps/NextStep.h"
#include "Records/Market.h"
#include "Storage/StorageError.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Notice.h"
#include "Strings/ToDo.h"

#include "Model/Support/ActionModelRig.h"
#include "Model/Support/CoreModelRuntime.h"
#include "Model/Support/EventPump.h"
#include "Model/Support/ThreadNotingPreferences.h"
#include "Model/Support/VirtualModelClock.h"

#include "Support/RunKit.h"

#include <qcoro/qcorotask.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;
using testing::CoreModelRuntime;
using testing::pumpUntil;
using testing::VirtualModelClock;

TrackedApp photoLab(std::int64_t id = 12)
{
    TrackedApp app;
    app.id = id;
    app.store = Store::appStore;
    app.storeID = "1200";
    app.name = "Photo Lab";
    app.isMine = true;
    return app;
}

NextStep nearStep(std::string id, TrackedApp app = photoLab(), double order = 0)
{
    NextStep step(std::move(id), NextStep::Kind::nearTop10, std::move(app), "photo editor", {"us"});
    step.order = {order};
    return step;
}

// A virtual clock whose pending waits all run out when it goes out of scope, after the model
// declared below it: the waits hold the clock, so nothing else would end them.
struct Waits {
    std::shared_ptr<VirtualModelClock> clock = std::make_shared<VirtualModelClock>();
    ~Waits() { clock->advance(std::chrono::hours(24 * 365)); }
};

NextStepsReport reportOf(std::vector<NextStep> steps, Day day = Day{2025, 3, 9})
{
    NextStepsReport report;
    report.day = day;
    report.steps = std::move(steps);
    return report;
}

// A model over a real runtime whose computation is counted and can be made to fail.
struct RefreshWorld {
    std::shared_ptr<CoreModelRuntime> runtime = std::make_shared<CoreModelRuntime>();
    Waits waits;
    std::shared_ptr<VirtualModelClock> clock = waits.clock;
    std::shared_ptr<std::atomic<int>> computed = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<bool>> failing = std::make_shared<std::atomic<bool>>(false);
    std::unique_ptr<NextStepsModel> model;

    // `preferences`: where the put-aside steps are kept; none keeps them nowhere.
    explicit RefreshWorld(Preferences* preferences = nullptr)
    {
        NextStepsModel::Services services;
        services.runtime = runtime;
        services.clock = clock;
        if (preferences) services.store = DismissalStore::preferences(runtime, preferences);
        services.compute = [computed = computed, failing = failing](const TalliskDatabase&,
                                                                    Day today, std::stop_token) {
            ++*computed;
            if (*failing) throw StorageError::corrupt("observation");
            return reportOf({nearStep("near|12|a")}, today);
        };
        model = std::make_unique<NextStepsModel>(std::move(services));
    }

    void refresh() { QCoro::waitFor(model->refresh()); }
};

TEST(NextStepsRefresh, computesOnlyWhenTheDataOrTheDayMovedOn)
{
    RefreshWorld world;

    world.refresh();
    world.refresh();
    EXPECT_EQ(*world.computed, 1);
    ASSERT_TRUE(world.model->report());
    EXPECT_EQ(world.model->report()->day, (Day{2026, 3, 2}));

    testing::RunScenario(world.runtime->core().db()).ownApp(Store::appStore, "9", "New");
    world.refresh();
    EXPECT_EQ(*world.computed, 2);

    world.clock->advance(24h);
    world.refresh();
    EXPECT_EQ(*world.computed, 3);
    EXPECT_EQ(world.model->report()->day, (Day{2026, 3, 3}));
}

TEST(NextStepsRefresh, aFailedComputationKeepsTheReportUntilOneSucceeds)
{
    RefreshWorld world;
    world.refresh();
    const auto before = world.model->report();

    *world.failing = true;
    world.clock->advance(24h);
    world.refresh();
    EXPECT_EQ(world.model->report(), before);
    ASSERT_TRUE(world.model->problem());
    EXPECT_THAT(*world.model->problem(), ::testing::StartsWith("Couldn’t read: "));
    EXPECT_FALSE(world.model->reading());

    // The key was never installed, so the same day computes again.
    *world.failing = false;
    world.refresh();
    EXPECT_EQ(*world.computed, 3);
    EXPECT_FALSE(world.model->problem());
    EXPECT_EQ(world.model->report()->day, (Day{2026, 3, 3}));
}

// The put-aside steps kept in the shared preferences file are read with the first report, on its
// worker, never on the window's thread; until then nothing written can replace them.
TEST(NextStepsRefresh, readsThePutAsideStepsWithTheFirstReportOffTheWindowsThread)
{
    testing::ThreadNotingPreferences preferences;
    preferences.setString(NextStepDismissals::storageKey, R"({"near|12|a":"2026-03-01"})");
    RefreshWorld world(&preferences);
    EXPECT_TRUE(world.model->dismissals().dismissedOn.empty());
    world.model->showHiddenAgain();
    testing::settleWorkers();

    world.refresh();
    EXPECT_EQ(world.model->dismissals().back("near|12|a"), (Day{2026, 3, 15}));
    EXPECT_TRUE(world.model->open().empty());
    EXPECT_EQ(world.model->hidden().size(), 1u);
    EXPECT_EQ(preferences.mainThreadReads, 0);
    EXPECT_EQ(preferences.otherThreadReads, 1);
    EXPECT_EQ(preferences.string(NextStepDismissals::storageKey), R"({"near|12|a":"2026-03-01"})");
}

TEST(NextStepsRefresh, aPreviewNeverRefreshesAndReadsNoStore)
{
    NextStepsModel model(reportOf({nearStep("near|12|a")}), {},
                         DismissalStore::memory(R"({"x":"2025-03-01"})"));
    QCoro::waitFor(model.refresh());
    EXPECT_EQ(model.report(), reportOf({nearStep("near|12|a")}));
    EXPECT_TRUE(model.dismissals().dismissedOn.empty());
}

TEST(NextStepsLists, tenOpenStepsShowBeforeTheRestIsAskedFor)
{
    std::vector<NextStep> steps;
    for (int i = 0; i < 11; ++i)
        steps.push_back(nearStep("near|12|" + std::to_string(i), photoLab(), i));
    steps.push_back(nearStep("near|13|other", photoLab(13)));
    Waits waits;
    NextStepsModel model(reportOf(steps), {}, DismissalStore::memory(std::nullopt), waits.clock);
    model.setScope([] { return std::optional<std::set<std::int64_t>>({12}); });

    EXPECT_EQ(model.count(), 11);
    EXPECT_EQ(model.shown().size(), 10u);
    EXPECT_EQ(model.pageCount(12), 11);
    EXPECT_EQ(model.pageCount(std::nullopt), 0);
    auto page = model.page(photoLab(), {photoLab(13)}, {});
    EXPECT_EQ(page.headline, "11 things to do for Photo Lab");
    EXPECT_EQ(page.changes.rows.size(), 10u);
    EXPECT_EQ(page.changes.showMore, "Show 1 More");
    ASSERT_EQ(page.elsewhere.size(), 1u);
    EXPECT_EQ(page.elsewhere[0].count, 1);
    model.setShowsAll(true);
    EXPECT_EQ(model.shown().size(), 11u);
    page = model.page(photoLab(), {}, {});
    EXPECT_EQ(page.changes.rows.size(), 11u);
    EXPECT_FALSE(page.changes.showMore);
    EXPECT_EQ(model.page(std::nullopt, {}, {}).headline, "To Do");

    model.setScope([] { return std::optional<std::set<std::int64_t>>(std::set<std::int64_t>{}); });
    EXPECT_TRUE(model.mine().empty());
    model.setScope([] { return std::optional<std::set<std::int64_t>>(); });
    EXPECT_EQ(model.mine().size(), 12u);
}

TEST(NextStepsLists, aStepPutAsideIsHiddenForFourteenDays)
{
    const auto id = std::string("near|12|photo editor|put:subtitle:editor");
    auto stored = DismissalStore::memory(std::nullopt);
    Waits waits;
    NextStepsModel model(reportOf({nearStep(id)}), {}, stored, waits.clock);

    model.notNow(nearStep(id));

    EXPECT_EQ(stored.read(), R"({"near|12|photo editor|put:subtitle:editor":"2025-03-09"})");
    ASSERT_TRUE(model.undoable());
    EXPECT_EQ(model.undoable()->text, "Hidden for 14 days.");
    EXPECT_TRUE(model.visible(12).empty());
    EXPECT_EQ(model.pageCount(12), 0);
    EXPECT_EQ(model.firstBack(), (Day{2025, 3, 23}));
    const auto page = model.page(photoLab(), {}, {});
    EXPECT_EQ(page.headline, "Nothing to do for Photo Lab");
    ASSERT_TRUE(page.hidden);
    EXPECT_EQ(page.hidden->text, "1 step hidden until 23 Mar");
    ASSERT_TRUE(page.notice);
    EXPECT_EQ(page.notice->text, "Hidden for 14 days.");
    EXPECT_FALSE(model.page(photoLab(13), {}, {}).notice); // another app's page

    // Thirteen days on it is still hidden; on the fourteenth it is back.
    model.install(reportOf({nearStep(id)}, Day{2025, 3, 22}));
    EXPECT_EQ(model.hidden().size(), 1u);
    model.install(reportOf({nearStep(id)}, Day{2025, 3, 23}));
    EXPECT_TRUE(model.hidden().empty());
    EXPECT_EQ(model.open().size(), 1u);
}

TEST(NextStepsLists, showingAgainRestoresOnlyTheGivenAppsSteps)
{
    auto stored = DismissalStore::memory(std::nullopt);
    Waits waits;
    NextStepsModel model(reportOf({nearStep("near|12|a"), nearStep("near|13|b", photoLab(13))}), {},
                         stored, waits.clock);
    model.notNow(nearStep("near|12|a"));
    model.notNow(nearStep("near|13|b", photoLab(13)));

    model.showHiddenAgain(std::optional<std::int64_t>(13));
    EXPECT_EQ(stored.read(), R"({"near|12|a":"2025-03-09"})");
    EXPECT_FALSE(model.undoable()); // the notice was about the step shown again
    EXPECT_EQ(model.visible(13).size(), 1u);

    model.showHiddenAgain();
    EXPECT_EQ(stored.read(), "{}");
}

// Writes whose answers the test sets, taking the time it chooses on the virtual clock.
struct ScriptedWrites {
    std::shared_ptr<VirtualModelClock> clock;
    std::chrono::milliseconds takes{0};
    std::optional<ActionOutcome> trackAnswer = ActionOutcome{"ok", true};
    ActionOutcome untrackAnswer{"gone", true};
    int tracks = 0;

    StepWrites writes()
    {
        return {[this](NextStep) -> QCoro::Task<std::optional<ActionOutcome>> {
                    ++tracks;
                    return answerTrack(this);
                },
                [this](NextStep) -> QCoro::Task<ActionOutcome> { return answerUntrack(this); }};
    }
    static QCoro::Task<std::optional<ActionOutcome>> answerTrack(ScriptedWrites* self)
    {
        if (self->takes.count() > 0) co_await self->clock->sleep(self->takes);
        co_return self->trackAnswer;
    }
    static QCoro::Task<ActionOutcome> answerUntrack(ScriptedWrites* self)
    {
        co_return self->untrackAnswer;
    }
};

struct AnswerWorld {
    Waits waits;
    std::shared_ptr<VirtualModelClock> clock = waits.clock;
    DismissalStore stored = DismissalStore::memory(std::nullopt);
    NextStepsModel model{NextStepsModel::Services{nullptr, clock, stored, {}}};
    ScriptedWrites writes{clock};
    NextStep step = [] {
        NextStep made("better|12|calendrier", NextStep::Kind::betterKeyword, photoLab(),
                      "calendrier", {"fr", "be"});
        return made;
    }();

    AnswerWorld() { model.install(reportOf({step})); }
};

TEST(NextStepsAnswers, aSlowTrackFoldsAtNinthOfASecondAndItsNoticeLastsSixSecondsAfter)
{
    AnswerWorld world;
    world.writes.takes = 2000ms;
    auto pressed = world.model.track(world.step, world.writes.writes(), NextStepsModel::foldDelay);
    EXPECT_EQ(world.model.leaving(), (std::set<std::string>{world.step.id}));
    EXPECT_EQ(world.model.pageCount(12), 0);
    EXPECT_EQ(world.model.visible(12).size(), 1u); // still drawn, as tracked

    // A second press while it leaves starts no second write.
    EXPECT_EQ(QCoro::waitFor(world.model.track(world.step, world.writes.writes(), 900ms)),
              std::nullopt);
    EXPECT_EQ(world.writes.tracks, 1);

    world.clock->advance(899ms);
    EXPECT_FALSE(world.model.departures().at(world.step.id).folded);
    world.clock->advance(1ms);
    EXPECT_TRUE(world.model.departures().at(world.step.id).folded);
    EXPECT_TRUE(world.model.visible(12).empty());
    EXPECT_FALSE(world.model.undoable());

    world.clock->advance(1100ms); // the write returns at 2 s
    EXPECT_EQ(QCoro::waitFor(std::move(pressed)), (ActionOutcome{"ok", true}));
    ASSERT_TRUE(world.model.undoable());
    EXPECT_EQ(world.model.undoable()->text,
              "Tracked: “calendrier” (FR, BE). First measurement at the next run.");
    EXPECT_TRUE(world.model.tracked().contains(world.step.id));

    world.clock->advance(5999ms);
    EXPECT_TRUE(world.model.undoable());
    world.clock->advance(1ms);
    EXPECT_FALSE(world.model.undoable());
    // Tracked and folded: hidden until a report no longer holds it.
    EXPECT_TRUE(world.model.visible(12).empty());
    world.model.install(reportOf({}));
    EXPECT_TRUE(world.model.departures().empty());
}

TEST(NextStepsAnswers, aFailedTrackBringsTheCardBackWithoutNotice)
{
    for (const auto& answer : {std::optional<ActionOutcome>(ActionOutcome{"Nope.", false}),
                               std::optional<ActionOutcome>()}) {
        AnswerWorld world;
        world.writes.takes = 2000ms;
        world.writes.trackAnswer = answer;
        auto pressed = world.model.track(world.step, world.writes.writes(), 900ms);
        world.clock->advance(2000ms);
        EXPECT_EQ(QCoro::waitFor(std::move(pressed)), answer);
        EXPECT_TRUE(world.model.departures().empty());
        EXPECT_FALSE(world.model.undoable());
        EXPECT_EQ(world.model.pageCount(12), 1);
    }
}

TEST(NextStepsAnswers, onlyTheLatestAnswerCanBeUndone)
{
    AnswerWorld world;
    const auto other = nearStep("near|12|other");
    world.model.install(reportOf({world.step, other}));
    QCoro::waitFor(world.model.track(world.step, world.writes.writes(), 900ms));
    world.clock->advance(3000ms);
    world.model.notNow(other);
    world.clock->advance(3000ms); // the first notice's time is over; the second's is not
    ASSERT_TRUE(world.model.undoable());
    EXPECT_EQ(world.model.undoable()->id, other.id);

    EXPECT_EQ(QCoro::waitFor(world.model.undo(world.writes.writes())), std::nullopt);
    EXPECT_EQ(world.stored.read(), "{}");
    EXPECT_EQ(world.model.pageCount(12), 1); // the other is back; the tracked card stays folded
    EXPECT_EQ(QCoro::waitFor(world.model.undo(world.writes.writes())), std::nullopt);
}

TEST(NextStepsAnswers, undoingATrackBringsTheStepBackUnlessTheUntrackFails)
{
    for (const bool untracks : {true, false}) {
        AnswerWorld world;
        world.writes.untrackAnswer =
            ActionOutcome{untracks ? "gone" : "Couldn’t undo it: x", untracks};
        QCoro::waitFor(world.model.track(world.step, world.writes.writes(), 900ms));
        const auto outcome = QCoro::waitFor(world.model.undo(world.writes.writes()));
        EXPECT_EQ(outcome->succeeded, untracks);
        EXPECT_FALSE(world.model.undoable());
        if (untracks) {
            EXPECT_FALSE(world.model.tracked().contains(world.step.id));
            EXPECT_TRUE(world.model.returning().at(world.step.id).settled);
            EXPECT_EQ(world.model.pageCount(12), 1);
            world.model.install(reportOf({}));
            EXPECT_TRUE(world.model.returning().empty());
        } else {
            EXPECT_TRUE(world.model.tracked().contains(world.step.id));
            EXPECT_TRUE(world.model.returning().empty());
            EXPECT_TRUE(world.model.departures().at(world.step.id).folded);
            EXPECT_EQ(world.model.pageCount(12), 0);
        }
    }
}

TEST(NextStepsAnswers, rowsAndCardsKeepTheirChoices)
{
    AnswerWorld world;
    world.model.toggle("r");
    EXPECT_TRUE(world.model.expanded().contains("r"));
    world.model.toggle("r");
    EXPECT_TRUE(world.model.expanded().empty());
    world.model.choose("fr", "c");
    world.model.choose("be", "c");
    EXPECT_EQ(world.model.chosen().at("c"), "be");
}

// The window model's side: the database writes of Track and their undo.
struct GlueWorld {
    testing::ActionModelRig rig;
    testing::RunScenario scenario{rig.db()};
    TrackedApp app = scenario.ownApp(Store::appStore, "1200", "Photo Lab");
    Market fr = Market::on(Store::appStore, "fr", "fr");

    NextStep step(std::vector<TrackTarget> targets)
    {
        NextStep made("better|" + std::to_string(*app.id) + "|calendrier",
                      NextStep::Kind::betterKeyword, app, "calendrier", {"fr"});
        made.track = std::move(targets);
        return made;
    }
    std::vector<std::string> tracked()
    {
        std::vector<std::string> texts;
        for (const auto& row : rig.db().trackings())
            texts.push_back(row.phrase.text + "@" + row.since.string());
        return texts;
    }
};

TEST(ToDoGlue, trackingAStepWritesItsTargetsAndUndoTakesBackOnlyWhatItMade)
{
    GlueWorld world;
    const Day today = world.rig.runtime->core().today();
    // Tracked by hand yesterday: the step's undo must leave it.
    world.scenario.track(world.app, world.scenario.phrase("calendrier", world.fr),
                         today.adding(-1));
    const auto step =
        world.step({{"calendrier", "Calendar", world.fr}, {"agenda", "Calendar", world.fr}});

    const auto outcome = QCoro::waitFor(world.rig.model->writeTrack(step));
    ASSERT_TRUE(outcome);
    EXPECT_EQ(*outcome,
              (ActionOutcome{"Tracked: “agenda” (FR). First measurement at the next run.", true}));
    EXPECT_THAT(world.tracked(),
                ::testing::UnorderedElementsAre("calendrier@" + today.adding(-1).string(),
                                                "agenda@" + today.string()));

    const auto undone = QCoro::waitFor(world.rig.model->untrack(step));
    EXPECT_EQ(undone, (ActionOutcome{"“calendrier” is no longer tracked.", true}));
    EXPECT_THAT(world.tracked(), ::testing::ElementsAre("calendrier@" + today.adding(-1).string()));
}

TEST(ToDoGlue, oneRefusedTargetLeavesNothingOfThePressTracked)
{
    GlueWorld world;
    const auto step = world.step({{"calendrier", "Calendar", world.fr},
                                  {"agenda", "Calendar", Market::on(Store::appStore, "zz", "zz")}});

    const auto outcome = QCoro::waitFor(world.rig.model->writeTrack(step));
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->succeeded);
    EXPECT_EQ(outcome->message, Strings::Notice::unknownCountry("zz"));
    EXPECT_TRUE(world.tracked().empty());
    EXPECT_EQ(QCoro::waitFor(world.rig.model->writeTrack(world.step({}))), std::nullopt);
}

TEST(ToDoGlue, aCardTrackedThroughTheWindowModelConfirmsWithItsUndoNotice)
{
    GlueWorld world;
    NextStepsModel model(NextStepsModel::Services{
        nullptr, world.rig.clock, DismissalStore::memory(std::nullopt), {}});
    const auto step = world.step({{"calendrier", "Calendar", world.fr}});
    model.install(reportOf({step}));

    const auto outcome =
        QCoro::waitFor(model.track(step, world.rig.model->stepWrites(), NextStepsModel::foldDelay));
    ASSERT_TRUE(outcome && outcome->succeeded);
    ASSERT_TRUE(model.undoable());
    EXPECT_EQ(model.undoable()->text,
              "Tracked: “calendrier” (FR). First measurement at the next run.");

    const auto undone = QCoro::waitFor(model.undo(world.rig.model->stepWrites()));
    ASSERT_TRUE(undone && undone->succeeded);
    EXPECT_TRUE(world.tracked().empty());
}

} // namespace
} // namespace tallisk
