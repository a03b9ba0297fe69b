/*
 * Keeps one ReviewsScreen for the app that the reviews model holds, and puts a new one in its
 * place when that app's id changes.
 */
#include "ReviewsScreen/ReviewsPage.h"

#include "AppModel/AppModel.h"
#include "Pages/Reviews/ReviewsModel.h"
#include "ReviewsScreen/ReviewsScreen.h"

#include <QVBoxLayout>

namespace tallisk {

ReviewsPage::ReviewsPage(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model.reviews(), &ReviewsModel::changed, this, [this](ReviewsModel::Field field) {
        if (field == ReviewsModel::Field::app) rebuild();
    });
}

void ReviewsPage::rebuild()
{
    const auto& app = m_model.reviews().app();
    const auto id = app ? app->id : std::nullopt;
    // The same app can be announced again; keeping its screen then keeps what the screen
    // remembers, such as a list opened in full.
    if (m_screen != nullptr && id == m_shownApp) return;
    if (m_screen != nullptr) {
        m_screen->hide();
        // Not deleted at once, as the change may have come from a control inside it.
        m_screen->deleteLater();
        m_screen = nullptr;
    }
    m_shownApp = id;
    if (!app) return;
    AppModel& model = m_model;
    m_screen = new ReviewsScreen(
        model.reviews(), *app, [&model] { model.setPage(Page::settings()); }, true, {}, this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
