/*
 * Connects the keywords screen to the window model and the stored layout. A new overview or today
 * model replaces the whole screen, while a filter, country or layout change is passed into the one
 * on show. In the other direction, the screen's actions write to the model and the preference, and
 * the change that comes back finds the screen already at that value.
 */
#include "KeywordsScreen/KeywordsPage.h"

#include "AppModel/AppModel.h"
#include "KeywordsScreen/KeywordGrid.h"
#include "KeywordsScreen/KeywordsScreen.h"
#include "PageInputs/PageInputs.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"

#include <QVBoxLayout>

namespace tallisk {

namespace {

KeywordsLayout layoutOf(const std::optional<std::string>& stored)
{
    // Nothing stored and a stored text that names no layout both give the list.
    return stored ? keywordsLayoutFromRaw(*stored).value_or(KeywordsLayout::list)
                  : KeywordsLayout::list;
}

} // namespace

KeywordsPage::KeywordsPage(AppModel& model, QWidget* parent)
    : KeywordsPage(ScreenContext{model}, parent)
{
}

KeywordsPage::KeywordsPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model),
      m_layout(context.preferences, context.texts, kLayoutKey)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Needs the column layout set above, since rebuild adds the screen to it.
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        switch (prop) {
        case AppModel::Prop::overviewRead:
        case AppModel::Prop::todayRead:
            rebuild();
            break;
        case AppModel::Prop::keywordFilter:
            // Without a screen nothing is lost: rebuild reads the filter and country from the
            // model.
            if (m_screen) m_screen->setFilter(m_model.keywordFilter());
            break;
        case AppModel::Prop::keywordCountry:
            if (m_screen) m_screen->setCountry(m_model.keywordCountry());
            break;
        default:
            break;
        }
    });
    m_layout.listen(*this, [this](const std::string& value) {
        if (m_screen) m_screen->setLayoutChoice(layoutOf(value));
    });
}

void KeywordsPage::rebuild()
{
    const auto overview = m_model.overview().shared();
    const auto today = PageInputs::keywordsToday(m_model).shared();
    // Compares the shared pointers, not their contents. Returning here keeps the search text, tag
    // and sort, which live in the screen and go with it.
    if (m_screen != nullptr && overview == m_overview && today == m_today) return;
    if (m_screen != nullptr) {
        m_screen->hide();
        // Deleted later, because the change may have started in a click inside this very screen.
        m_screen->deleteLater();
        m_screen = nullptr;
    }
    m_overview = overview;
    m_today = today;
    // Without an overview the page stays empty until a later read brings one.
    if (!overview) return;
    AppModel& model = m_model;
    KeywordsScreen::Actions actions;
    actions.openKeyword = [&model](std::int64_t phraseID) { model.openKeyword(phraseID); };
    actions.findKeywords = [&model] { model.setPage(Page::ideas()); };
    actions.connect = [&model] { model.setPage(Page::settings()); };
    actions.setFilter = [&model](const KeywordFilter& filter) { model.setKeywordFilter(filter); };
    actions.setCountry = [&model](std::optional<std::string> country) {
        model.setKeywordCountry(std::move(country));
    };
    actions.setLayout = [this](KeywordsLayout layout) {
        m_layout.set(std::string(rawValue(layout)));
    };
    actions.makeGrid = KeywordGrid::maker();
    m_screen = new KeywordsScreen(overview, today, model.keywordFilter(), model.keywordCountry(),
                                  layoutOf(m_layout.value()), &model.notes(), std::move(actions),
                                  true, this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
