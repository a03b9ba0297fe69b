#include "ToDoScreen/NextStepsScreen.h"

#include "AppModel/AppModel.h"
#include "Motion/Motion.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "ToDoScreen/ToDoPageView.h"

#include <QTimer>
#include <QVBoxLayout>

namespace tallisk {

NextStepsScreen::NextStepsScreen(AppModel& app, QWidget* parent)
    : NextStepsScreen(app, app.nextSteps(), true, parent)
{
}

NextStepsScreen::NextStepsScreen(AppModel& app, NextStepsModel& model, bool scrolls,
                                 QWidget* parent)
    : QWidget(parent), m_app(app), m_model(model), m_scrolls(scrolls)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // The first page is built here, after the layout it is added to exists.
    refresh();
    connect(&m_model, &NextStepsModel::changed, this, [this] { refresh(); });
    connect(&m_app, &AppModel::changed, this, [this](AppModel::Prop prop) {
        // Only these properties cause a rebuild; other changes of the window model are ignored.
        switch (prop) {
        case AppModel::Prop::products:
        case AppModel::Prop::lastProductID:
        case AppModel::Prop::page:
        case AppModel::Prop::store:
        case AppModel::Prop::trackingSteps:
            refresh();
            break;
        default:
            break;
        }
    });
}

// Splits the product's apps into the one for the current store and the others. If the store has no
// app, id stays empty and equals no app's id, so every app of the product lands in others. Without
// a product both are empty, and the model is still asked for a page.
ToDoPage NextStepsScreen::currentPage() const
{
    std::optional<TrackedApp> app;
    std::vector<TrackedApp> others;
    if (const auto product = m_app.currentProduct()) {
        app = product->app(m_app.store());
        std::optional<std::int64_t> id;
        if (app) id = app->id;
        for (const auto& each : product->apps()) {
            if (each.id == id) continue;
            others.push_back(each);
        }
    }
    return m_model.page(app, others, m_app.trackingSteps());
}

// Most callbacks hold references to the models rather than to this screen, so the models must
// outlive them. showHidden also uses the screen itself, to look up the app at the press.
ToDoActions NextStepsScreen::actions()
{
    AppModel& app = m_app;
    NextStepsModel& model = m_model;
    ToDoActions actions;
    actions.trackCard = [&app](const NextStep& step) { app.trackCard(step); };
    actions.trackRow = [&app](const NextStep& step) { static_cast<void>(app.track(step)); };
    actions.notNow = [&app](const NextStep& step) { app.notNow(step); };
    actions.undo = [&app] { app.undoToDo(); };
    actions.prepare = [&app](const NextStep& step) { app.prepare(step); };
    actions.openKeyword = [&app](std::int64_t phraseID, const NextStep& step) {
        app.openKeyword(phraseID, step.app);
    };
    actions.openLocalWords = [&app] { app.openLocalWords(); };
    actions.toggle = [&model](const std::string& id) { model.toggle(id); };
    actions.choose = [&model](const std::string& country, const std::string& card) {
        model.choose(country, card);
    };
    actions.showMore = [&model] { model.setShowsAll(true); };
    // The app on screen at the moment of the press.
    actions.showHidden = [this, &model] { model.showHiddenAgain(currentPage().appID); };
    actions.switchStore = [&app](Store store) { app.setStore(store); };
    return actions;
}

// Offers are removed from the page here, not in currentPage, so currentPage() still carries them.
void NextStepsScreen::refresh()
{
    auto page = currentPage();
    // Prepare and Find the Local Words lead to pages that may not be there yet: without a way
    // there, their buttons are not offered.
    for (auto& row : page.changes.rows) {
        if (!m_app.canPrepare()) row.prepare.reset();
        if (!m_app.canFindLocalWords()) row.localWords.reset();
    }
    // The same app keeps its view, and with it the view's own state.
    if (m_view && m_view->page().appID == page.appID) {
        m_view->setPage(std::move(page));
        return;
    }
    // Another app: a new page at once, its view state starting afresh.
    if (m_view) {
        layout()->removeWidget(m_view);
        // deleteLater waits for the event loop, so the old page is hidden now to keep it from
        // showing beside the new one. A refresh may also start from a press inside that view,
        // which must not be destroyed while still handling it.
        m_view->hide();
        m_view->deleteLater();
    }
    m_view = new ToDoPageView(std::move(page), m_scrolls, actions(), Motion::reduceMotion(), this);
    layout()->addWidget(m_view);
}

} // namespace tallisk
