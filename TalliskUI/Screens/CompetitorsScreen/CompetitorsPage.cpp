/*
 * Keeps one CompetitorsScreen in step with the window model. A new competitors read or new rating
 * trends go through rebuild(), which replaces the whole screen; follow changes go through
 * refreshFollow(), which updates the existing one in place. The screen knows nothing of the model:
 * rebuild() hands it values and callbacks, and its presses come back through those callbacks as
 * calls on the model. Their effect returns by way of the model's change signals, which closes the
 * circle.
 */
#include "CompetitorsScreen/CompetitorsPage.h"

#include "AppModel/AppModel.h"
#include "CompetitorsScreen/CompetitorsScreen.h"
#include "Motion/Motion.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "ReadModels/MeasuredCompetitors.h"
#include "Records/FoundCompetitor.h"
#include "Records/RivalChange.h"
#include "Theme/Discard.h"

#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace tallisk {

namespace {

std::optional<FollowProgress> progressOf(const std::optional<FollowRun>& run)
{
    if (!run) return std::nullopt;
    return FollowProgress{run->done, run->total};
}

} // namespace

CompetitorsPage::CompetitorsPage(AppModel& model, QWidget* parent)
    : CompetitorsPage(ScreenContext{model}, parent)
{
}

// The order counts: rebuild() adds the screen to layout(), so the column has to exist first. It is
// called once by hand because the model may already hold competitors, for which no further signal
// would come.
CompetitorsPage::CompetitorsPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_preferences(context.preferences),
      m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        switch (prop) {
        case AppModel::Prop::competitorsRead:
            rebuild();
            break;
        case AppModel::Prop::followsInFlight:
        case AppModel::Prop::followedNow:
        case AppModel::Prop::followRunning:
            refreshFollow();
            break;
        default:
            break;
        }
    });
    // The trends are read after each refresh, often after the competitors themselves.
    connect(&model.reviews(), &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        // Other fields of the reviews model have no part in this page, and rebuilding for them
        // would be wasted work.
        if (field == ReviewsModel::Field::ratings) rebuild();
    });
}

void CompetitorsPage::rebuild()
{
    const auto competitors = m_model.competitors();
    auto ratings = competitors
                       ? m_model.reviews().ratings(competitors->app.store, m_model.allApps())
                       : std::map<std::string, RatingTrend>{};
    // The read model is compared by identity, the ratings by value. m_shown shares ownership of
    // the object on screen, so its address cannot be reused by a newer read and mistaken for the
    // same one.
    if (m_screen != nullptr && competitors.shared() == m_shown && ratings == m_ratings) return;
    // A new read of the same app keeps the page where it was: no second entrance, same scroll.
    const bool sameApp =
        m_screen != nullptr && competitors && m_screen->model().app.id == competitors->app.id;
    int scrolled = 0;
    // The position has to be read here, before the old screen is discarded.
    if (sameApp && m_screen->scrollArea() != nullptr)
        scrolled = m_screen->scrollArea()->verticalScrollBar()->value();
    discard(m_screen);
    m_screen = nullptr;
    m_shown = competitors.shared();
    // A copy, since `ratings` itself is moved into the inputs further down and the next rebuild()
    // needs something to compare with.
    m_ratings = ratings;
    if (!competitors) return;

    const Store store = competitors->app.store;
    CompetitorsInputs inputs;
    inputs.followState = m_model.followState(store);
    inputs.run = progressOf(m_model.followRun());
    inputs.follow = [this](const FoundCompetitor& competitor) {
        static_cast<void>(m_model.follow(competitor));
    };
    inputs.followAll = [this](const std::vector<FoundCompetitor>& list, bool top) {
        static_cast<void>(m_model.follow(list, top));
    };
    inputs.stop = [this] { m_model.stopFollowRun(); };
    inputs.addByLink = [this] { m_model.setPage(Page::apps()); };
    inputs.theirKeywords = [this](const FoundCompetitor& competitor) {
        m_model.setTheirKeywords(TheirKeywords::targetOf(competitor));
    };
    // QCoro starts the task at once and lets it run on after its handle is dropped; the answer
    // arrives through `done`.
    inputs.readHistory = [this](const TrackedApp& app, RecentChangesPanel::HistoryDone done) {
        static_cast<void>(readHistory(app, std::move(done)));
    };
    inputs.ratings = std::move(ratings);
    inputs.icons = m_icons;
    // Without a shown day the current date counts, taken in the model's calendar.
    const auto day = m_model.shownDay()
                         ? m_model.shownDay()->day
                         : Day::of(std::chrono::system_clock::now(), m_model.calendar());
    m_screen = new CompetitorsScreen(*competitors, day, std::move(inputs), m_preferences, this);
    if (sameApp) {
        Motion::setRevealsAtOnce(*m_screen, true);
        if (m_screen->scrollArea() != nullptr) {
            // The new page has no height until it is laid out.
            QPointer<QScrollArea> scroll(m_screen->scrollArea());
            // A scroll bar clamps to its range: setting 600 now, while the maximum is still 0,
            // would leave it at 0. The queued call runs from the event loop, and Qt drops it if
            // the scroll area is destroyed before then.
            QMetaObject::invokeMethod(
                scroll, [scroll, scrolled] { scroll->verticalScrollBar()->setValue(scrolled); },
                Qt::QueuedConnection);
        }
    }
    layout()->addWidget(m_screen);
}

QCoro::Task<> CompetitorsPage::readHistory(TrackedApp app, RecentChangesPanel::HistoryDone done)
{
    // The page can be destroyed while the history is being read. The guard is taken before the
    // wait, and without a page `done` is not called. Both parameters are taken by value so that
    // they live in the coroutine across the suspension.
    const QPointer<CompetitorsPage> guard(this);
    auto history = co_await m_model.rivalHistory(std::move(app));
    if (guard) done(std::move(history));
}

void CompetitorsPage::refreshFollow()
{
    // Follow signals also arrive while no competitors are shown. The store comes from the screen's
    // own model, so the state always belongs to the list on display.
    if (m_screen == nullptr) return;
    m_screen->setFollow(m_model.followState(m_screen->model().app.store),
                        progressOf(m_model.followRun()));
}

} // namespace tallisk
