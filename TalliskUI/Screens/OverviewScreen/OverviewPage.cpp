/*
 * Keeps one OverviewScreen in step with the window model. Changes of the reads and of the
 * advisor's report lead to rebuild(), which compares the current reads with the ones kept from the
 * last build. It then either swaps only the steps or replaces the whole screen. Follow changes
 * take a shorter way and go straight to the standing screen. In the other direction, the screen's
 * actions are lambdas that become page changes and calls on the model.
 */
#include "OverviewScreen/OverviewPage.h"

#include "AppModel/AppModel.h"
#include "Links/UrlOpener.h"
#include "OverviewScreen/OverviewScreen.h"
#include "PageInputs/PageInputs.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Theme/Discard.h"

#include <QVBoxLayout>

namespace tallisk {

OverviewPage::OverviewPage(AppModel& model, QWidget* parent)
    : OverviewPage(ScreenContext{model}, parent)
{
}

OverviewPage::OverviewPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_preferences(context.preferences),
      m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        switch (prop) {
        case AppModel::Prop::todayRead:
        case AppModel::Prop::overviewRead:
        case AppModel::Prop::trendsRead:
        case AppModel::Prop::chartsRead:
            rebuild();
            break;
        case AppModel::Prop::followsInFlight:
        case AppModel::Prop::followedNow:
        case AppModel::Prop::followRunning:
            if (m_screen) m_screen->setFollow(m_model.followState(m_screen->app().store));
            break;
        default:
            break;
        }
    });
    // The steps come from the advisor's report the model already holds, computed on a worker
    // after each refresh: the page only follows it and never waits for it.
    connect(&model.nextSteps(), &NextStepsModel::changed, this,
            [this](NextStepsModel::Field field) {
                if (field == NextStepsModel::Field::report ||
                    field == NextStepsModel::Field::dismissals)
                    rebuild();
            });
}

// Runs at construction and again on each relevant signal. The reads are compared by pointer, so a
// newly delivered read counts as a change even if its values are equal. Holding the old pointers
// keeps those objects alive, so a new read cannot turn up at an old address.
void OverviewPage::rebuild()
{
    auto inputs = PageInputs::overview(m_model);
    const auto today = m_model.today().shared();
    const auto overview = m_model.overview().shared();
    const auto trends = m_model.overviewTrends().shared();
    const auto charts = m_model.categoryCharts().shared();
    if (m_screen != nullptr && inputs && today == m_today && overview == m_overview &&
        trends == m_trends && charts == m_charts) {
        // Only the to-do report moved: its panel changes in place.
        if (inputs->steps != m_steps) {
            // Copied first, because the next line moves the steps out of the inputs.
            m_steps = inputs->steps;
            m_screen->setSteps(std::move(inputs->steps));
        }
        return;
    }
    // Remembered even when the inputs are missing. The null screen then fails the check above, so
    // the next signal tries a full build.
    m_today = today;
    m_overview = overview;
    m_trends = trends;
    m_charts = charts;
    m_steps = inputs ? inputs->steps : std::vector<NextStep>{};
    discard(m_screen);
    // Cleared before the early return: the follow handler and the comparison above both test this
    // pointer.
    m_screen = nullptr;
    if (!inputs) return;

    OverviewActions actions;
    actions.findKeywords = [this] { m_model.setPage(Page::ideas()); };
    actions.competitors = [this] { m_model.setPage(Page::competitors()); };
    actions.steps = [this] { m_model.setPage(Page::nextSteps()); };
    actions.traffic = [this] { m_model.setPage(Page::storeHistory()); };
    actions.settings = [this] { m_model.setPage(Page::settings()); };
    actions.openKeyword = [this](std::int64_t phrase) { m_model.openKeyword(phrase); };
    actions.openNameWatch = [this](const std::string& id) { m_model.openNameWatch(id); };
    actions.openCountry = [this](const std::string& code) { m_model.openCountry(code); };
    actions.openKeywords = [this](KeywordFilter filter, std::optional<std::string> country) {
        PageInputs::openKeywords(m_model, filter, std::move(country));
    };
    // Copied before the inputs are moved into the screen. A follow goes to the store this screen
    // was built for, even if the model has changed store since.
    const Store store = inputs->today.app.store;
    actions.follow = [this, store](const Rival& rival) {
        static_cast<void>(m_model.follow(rival, store));
    };
    // Left empty when the rating leads nowhere; this too must be read before the move below.
    if (inputs->opensRating) actions.openRating = [this] { m_model.setPage(Page::reviews()); };
    actions.chooseStore = [this](Store chosen) { m_model.setStore(chosen); };

    m_screen = new OverviewScreen(std::move(*inputs), std::move(actions), m_model.calendar(),
                                  m_model.dailyTime(), m_preferences, UrlOpener::desktop(), true,
                                  true, m_icons, this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
