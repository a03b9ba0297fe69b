#pragma once

// The inside of the window model: only the window model's own files include it.

#include "AppModel/AppModel.h"
#include "Pages/Apps/KeywordImport.h"
#include "Pages/Catalogue/CatalogueActions.h"
#include "Pages/Competitors/FollowRunActions.h"
#include "Pages/Ideas/IdeasActions.h"
#include "Pages/LocalWords/LocalWordsActions.h"
#include "Pages/NameWatch/NameWatchActions.h"
#include "Pages/NextSteps/ToDoAnswers.h"
#include "Pages/PlanApp/PlanActions.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallisk {

// The pages' work, in their folders, and the window model as the owner each of them reaches it
// through. One class answers every owner interface: where two interfaces ask the same (the page
// context, a refresh, a notice), the answer is the same. The work is made with the window model
// and goes before it; the window model's forwards call it here.
class AppModel::PageWork final : public ToDoOwner,
                                 public IdeasOwner,
                                 public NameWatchOwner,
                                 public LocalWordsOwner,
                                 public KeywordImportOwner,
                                 public CatalogueOwner,
                                 public PlanOwner,
                                 public FollowRunOwner {
public:
    explicit PageWork(AppModel& model) : m_model(model) {}

    // Each over this owner; they reach the model through it only.
    ToDoAnswers toDo{*this};
    IdeasActions ideas{*this};
    NameWatchActions nameWatch{*this};
    LocalWordsActions localWords{*this};
    KeywordImport keywordImport{*this};
    CatalogueActions catalogue{*this};
    PlanActions plans{*this};
    FollowRunActions followRuns{*this};

    // What every page's work asks.
    std::shared_ptr<PageContext> context() const override;
    QCoro::Task<> refresh() override;
    QCoro::Task<> refreshAfterAction() override;
    void show(std::string message) override;
    void fail(std::string message) override;
    std::optional<TrackedApp> appOnScreen() const override;
    std::vector<TrackedApp> allApps() const override;

    // The to-do page's answers.
    NextStepsModel& nextSteps() override;
    bool tracksStep(const std::string& stepID) const override;
    void markTracking(const std::string& stepID, bool tracking) override;

    // The keyword-ideas page.
    SearchService* search() const override;
    std::optional<Market> ideaMarket() const override;
    const IdeasSlot& shownSlot() const override;
    const std::map<std::int64_t, IdeasSlot>& slots() const override;
    void editIdeas(std::int64_t appID, const std::function<void(IdeasSlot&)>& change) override;
    QCoro::Task<ActionOutcome> track(TrackedApp app, std::string meaning, std::string country,
                                     std::string language, std::string phrase) override;

    // The name-watch page.
    const std::optional<Page>& page() const override;
    void followAlone(std::string storeID, Store store, std::string country,
                     std::optional<TrackedApp> from) override;
    void backToToday() override;

    // The local-words sheet.
    std::shared_ptr<ModelClock> clock() const override;
    std::optional<std::string> shownProductName() const override;
    std::optional<std::set<std::int64_t>> shownProductApps() const override;
    bool sheetOpen() const override;
    void setSheet(std::shared_ptr<LocalWordsModel> sheet) override;
    void open(std::optional<std::string> focus) override;

    // Importing another keyword tool's export.
    std::optional<std::optional<std::string>> chooseFile() override;
    const std::optional<AstroPreview>& preview() const override;
    void setPreview(std::optional<AstroPreview> preview) override;
    void setOutcome(std::optional<ActionOutcome> outcome) override;

    // The developer catalogue.
    std::string storeCountry() const override;
    void fetchIcons(std::vector<IconWanted> wanted) override;
    void fillFaces() override;

    // Planning an app and its brief.
    void showLaunchPlan(const TrackedApp& app) override;
    int phraseCount(const TrackedApp& app) const override;
    const std::shared_ptr<PlanAppForm>& sheet() const override;
    void setSheet(std::shared_ptr<PlanAppForm> form) override;
    QCoro::Task<> briefSaved(std::int64_t appID) override;

    // The competitors page's follow runs.
    const std::optional<FollowRun>& running() const override;
    std::optional<FollowRun> shownRun() const override;
    void setRunning(std::optional<FollowRun> run) override;
    void editRunning(const std::function<void(FollowRun&)>& edit) override;
    bool stopsRun() const override;
    void setStopsRun(bool stops) override;
    const std::set<std::string>& followsInFlight() const override;
    QCoro::Task<FollowResult> follow(std::string storeID, Store store, std::string country,
                                     std::optional<TrackedApp> from) override;

private:
    AppModel& m_model;
};

} // namespace tallisk
