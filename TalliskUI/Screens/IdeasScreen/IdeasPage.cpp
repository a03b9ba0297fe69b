#include "IdeasScreen/IdeasPage.h"

#include "AppModel/AppModel.h"
#include "IdeasScreen/IdeasScreen.h"
#include "Layouts/BareLayout.h"

namespace tallisk {

IdeasPage::IdeasPage(AppModel& model, QWidget* parent) : QWidget(parent), m_model(model)
{
    // A country is chosen as the page comes on screen, so the picker never starts blank.
    if (model.ideasCountry().empty()) {
        const auto offered = model.ideaCountries();
        model.setIdeasCountry(offered.empty() ? std::string() : offered.front());
    }

    IdeasScreen::Actions actions;
    actions.setSeed = [this](std::string seed) { m_model.setIdeasSeed(std::move(seed)); };
    actions.setCountry = [this](std::string country) {
        m_model.setIdeasCountry(std::move(country));
    };
    actions.find = [this] { static_cast<void>(m_model.findIdeas()); };
    actions.checkAll = [this] { static_cast<void>(m_model.checkAllIdeas()); };
    actions.check = [this](const WordIdea& idea) { static_cast<void>(m_model.checkIdea(idea)); };
    actions.follow = [this](const WordIdea& idea) { static_cast<void>(m_model.followIdea(idea)); };
    actions.openSettings = [this] { m_model.setPage(Page::settings()); };
    actions.theirKeywords = [this](const TheirKeywords::Target& target) {
        m_model.setTheirKeywords(target);
    };

    auto* column = BareLayout::column(this, 0);
    m_screen = new IdeasScreen(shown(model), std::move(actions), true, this);
    column->addWidget(m_screen);
    connect(&model, &AppModel::changed, this, [this] { m_screen->show(shown(m_model)); });
}

IdeasShown IdeasPage::shown(const AppModel& model)
{
    IdeasShown shown;
    shown.slot = model.ideasSlot();
    shown.seed = model.ideasSeed();
    shown.country = model.ideasCountry();
    shown.countries = model.ideaCountries();
    shown.store = model.store();
    if (const auto product = model.currentProduct()) shown.productName = product->name;
    shown.positionsApp = model.appOnScreen();
    shown.competitors = model.competitorsOnScreen();
    return shown;
}

} // namespace tallisk
