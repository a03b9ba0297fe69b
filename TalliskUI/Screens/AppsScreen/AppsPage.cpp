/*
 * Joins the apps screen to the window model. Facts flow one way, copied from the model into an
 * AppsValues whenever a listed property changes; the user's actions flow the other way, as
 * callbacks that call the model. The screen itself never sees the model, so what it shows or does
 * has to pass through valuesOf or actionsOn.
 */
#include "AppsScreen/AppsPage.h"

#include "AppModel/AppModel.h"
#include "AppsScreen/AppsScreen.h"
#include "Records/TrackedApp.h"

#include <QVBoxLayout>

namespace tallisk {

namespace {

AppsValues valuesOf(const AppModel& model)
{
    AppsValues values;
    values.apps = model.allApps();
    values.unreleased = model.unreleased();
    values.phraseCounts = model.appPhraseCounts();
    // Roles are keyed by app id, so an app without one gets no entry; the screen shows an empty
    // role for it.
    for (const auto& app : values.apps) {
        if (app.id) values.roles[*app.id] = model.competitorRole(app);
    }
    values.storeCountry = model.storeCountry();
    values.astroPreview = model.astroPreview();
    values.astroOutcome = model.astroOutcome();
    values.yourAppKeys = model.yourAppKeys();
    return values;
}

// Every action goes to the window model, which does the store and database work on its workers.
AppsActions actionsOn(AppModel& model)
{
    // The callbacks hold the model by reference, so the model must outlive the screen that keeps
    // them.
    AppsActions actions;
    actions.findApps = [&model](std::string name, std::string country) {
        return model.findApps(std::move(name), std::move(country));
    };
    actions.addApp = [&model](std::string text, bool isMine, std::string label) {
        return model.addApp(std::move(text), isMine, std::move(label));
    };
    actions.addFound = [&model](FoundApp app, bool isMine, std::string label, std::string country) {
        return model.addFound(std::move(app), isMine, std::move(label), std::move(country));
    };
    actions.addUnreleased = [&model](std::string name, Store store, std::string storeID,
                                     bool isMine) {
        return model.addUnreleased(std::move(name), store, std::move(storeID), isMine);
    };
    actions.linkDraft = [&model](TrackedApp draft, std::string text) {
        return model.linkDraft(std::move(draft), std::move(text));
    };
    actions.alsoMeasure = [&model](TrackedApp app, Store store) {
        return model.alsoMeasure(std::move(app), store);
    };
    actions.removeApp = [&model](TrackedApp app) { return model.removeApp(std::move(app)); };
    actions.track = [&model](TrackedApp app, std::string concept_, std::string country,
                             std::string language, std::string phrase) {
        return model.track(std::move(app), std::move(concept_), std::move(country),
                           std::move(language), std::move(phrase));
    };
    actions.chooseAstro = [&model]() -> QCoro::Task<> { co_await model.chooseAstroExport(); };
    actions.importAstro = [&model]() -> QCoro::Task<> { co_await model.importAstro(); };
    actions.cancelAstro = [&model] { model.cancelAstroImport(); };
    // The read also comes back with more than the screen takes: only its lists are handed on.
    actions.readCatalogue = [&model]() -> QCoro::Task<std::vector<CatalogueList>> {
        auto read = co_await model.readCatalogue(std::nullopt);
        co_return std::move(read.lists);
    };
    actions.addCatalogue = [&model](std::vector<CatalogueApp> apps) {
        return model.addCatalogue(std::move(apps));
    };
    return actions;
}

} // namespace

AppsPage::AppsPage(AppModel& model, QWidget* parent) : AppsPage(ScreenContext{model}, parent) {}

// The screen is built from m_model and m_icons, so both must stay declared before m_screen in the
// class: members are initialised in that order.
AppsPage::AppsPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_icons(context.icons),
      m_screen(new AppsScreen(valuesOf(m_model), actionsOn(m_model), true, m_icons, this))
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_screen);
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        using Prop = AppModel::Prop;
        // A fact added to valuesOf needs its property listed here, or the screen keeps the old
        // value until another listed property changes.
        switch (prop) {
        case Prop::products:
        case Prop::unreleased:
        case Prop::appPhraseCounts:
        case Prop::appCompetitors:
        case Prop::astroPreview:
        case Prop::astroOutcome:
            refresh();
            break;
        default:
            break;
        }
    });
}

void AppsPage::refresh()
{
    // The whole set is copied each time; setValues compares it with the last one and rebuilds only
    // what differs.
    m_screen->setValues(valuesOf(m_model));
}

} // namespace tallisk
