/*
 * Holds the market screen and replaces it whole when the model reports a new market read or page.
 * rebuild runs first from the constructor, once the layout it adds to exists, and then on those
 * two changes.
 */
#include "MarketScreen/MarketPage.h"

#include "AppModel/AppModel.h"
#include "MarketScreen/MarketScreen.h"
#include "Motion/Motion.h"
#include "ReadModels/Market.h"
#include "Theme/Discard.h"

#include <QVBoxLayout>

namespace tallisk {

MarketPage::MarketPage(AppModel& model, QWidget* parent) : MarketPage(ScreenContext{model}, parent)
{
}

MarketPage::MarketPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::marketRead || prop == AppModel::Prop::page) rebuild();
    });
}

void MarketPage::rebuild()
{
    const auto market = m_model.market();
    // Compares pointers, not contents: the same shared market means the screen is current.
    if (m_screen != nullptr && market.shared() == m_shown) return;
    // Worked out before discard, because it reads the old screen's model; a refresh of the same
    // page then skips the entrances.
    const bool samePage =
        m_screen != nullptr && market &&
        MarketScreen::identity(m_screen->model()) == MarketScreen::identity(*market);
    discard(m_screen);
    m_screen = nullptr;
    m_shown = market.shared();
    if (!market) return;

    MarketScreen::Inputs inputs;
    inputs.model = market.shared();
    inputs.openKeyword = [this](std::int64_t phraseID) { m_model.openKeyword(phraseID); };
    inputs.icons = m_icons;
    m_screen = new MarketScreen(std::move(inputs), this);
    if (samePage) Motion::setRevealsAtOnce(*m_screen, true);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
