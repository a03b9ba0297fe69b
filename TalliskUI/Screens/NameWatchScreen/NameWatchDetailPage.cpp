/*
 * Keeps one screen in step with the window model's detail. Model changes arrive through a single
 * signal and take one of two paths: a changed detail or page goes to rebuild(), which replaces the
 * whole screen, and changes in following go to refreshFollow(), which updates the screen in place.
 * The buttons on the screen call back into the model, so their effect returns by the same signal.
 */
#include "NameWatchScreen/NameWatchDetailPage.h"

#include "AlertDelivery/WebhookSettings.h"
#include "AppModel/AppModel.h"
#include "Competitors/NameWatchDetail.h"
#include "Motion/Motion.h"
#include "NameWatchScreen/NameWatchScreen.h"
#include "Platform/Preferences.h"
#include "Theme/Discard.h"

#include <QVBoxLayout>

namespace tallisk {

namespace {

// Where the day's summary also goes: the saved webhook's host, as the settings show it.
std::optional<std::string> webhookHost(const Preferences* preferences)
{
    if (preferences == nullptr) return std::nullopt;
    const auto shown = WebhookSettings::decodeShown(preferences->string(WebhookSettings::shownKey));
    if (!shown || shown->host.empty()) return std::nullopt;
    return shown->host;
}

} // namespace

NameWatchDetailPage::NameWatchDetailPage(AppModel& model, QWidget* parent)
    : NameWatchDetailPage(ScreenContext{model}, parent)
{
}

NameWatchDetailPage::NameWatchDetailPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_preferences(context.preferences),
      m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Shows what the model already holds, without waiting for a signal. The layout has to exist
    // first, since rebuild() adds the screen to it.
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        switch (prop) {
        case AppModel::Prop::nameWatchRead:
        case AppModel::Prop::page:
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
}

void NameWatchDetailPage::rebuild()
{
    const auto detail = m_model.nameWatch();
    // Compares the identity of the detail, not its content. Holding m_shown keeps the old detail
    // alive, so a new one cannot turn up at the same address and pass for it.
    if (m_screen != nullptr && detail.shared() == m_shown) return;
    // A new read of the same pair keeps the chosen country and shows no second entrance.
    const bool samePair = m_screen != nullptr && detail &&
                          m_screen->page().detail.app.id == detail->app.id &&
                          m_screen->page().detail.storeID == detail->storeID;
    // Taken, like samePair, before the old screen is discarded, since both are read from it.
    const auto chosen = samePair ? m_screen->chosen() : std::nullopt;
    discard(m_screen);
    m_screen = nullptr;
    m_shown = detail.shared();
    // Without a detail the page stays empty, and the null m_screen makes refreshFollow() do
    // nothing.
    if (!detail) return;

    NameWatchInputs inputs;
    inputs.followState = m_model.followState(detail->app.store);
    inputs.back = [this] { m_model.backToToday(); };
    inputs.follow = [this] { m_model.followNameWatch(); };
    inputs.dismiss = [this] { m_model.dismissNameWatch(); };
    inputs.openSettings = [this] { m_model.setPage(Page::settings()); };
    inputs.icons = m_icons;
    m_screen = new NameWatchScreen(NameWatchPage::make(*detail, webhookHost(m_preferences)),
                                   std::move(inputs), this);
    if (samePair) {
        // Set before the screen joins the layout, so it is in force by the time the chart is
        // shown.
        Motion::setRevealsAtOnce(*m_screen, true);
        m_screen->choose(chosen);
    }
    layout()->addWidget(m_screen);
}

void NameWatchDetailPage::refreshFollow()
{
    if (m_screen == nullptr) return;
    m_screen->setFollow(m_model.followState(m_screen->page().detail.app.store));
}

} // namespace tallisk
