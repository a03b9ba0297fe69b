/*
 * Shows the app model's current keyword read as a KeywordScreen and replaces the whole screen when
 * the read changes. The constructor builds once from whatever read is there, then follows the
 * model's changed signal. The model is used by reference, also in the callbacks given to the
 * screen, so it must outlive the page.
 */
#include "KeywordScreen/KeywordPage.h"

#include "AppModel/AppModel.h"
#include "KeywordScreen/RankChartSeam.h"
#include "KeywordScreen/KeywordScreen.h"
#include "KeywordScreen/LocalWordNoteLine.h"
#include "Pages/Keyword/KeywordNotesModel.h"
#include "ReadModels/KeywordDetail.h"

#include <QVBoxLayout>

namespace tallisk {

KeywordPage::KeywordPage(AppModel& model, QWidget* parent)
    : KeywordPage(ScreenContext{model}, parent)
{
}

KeywordPage::KeywordPage(const ScreenContext& context, QWidget* parent)
    : QWidget(parent), m_model(context.model), m_icons(context.icons)
{
    AppModel& model = m_model;
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    rebuild();
    connect(&model, &AppModel::changed, this, [this](AppModel::Prop prop) {
        if (prop == AppModel::Prop::keywordRead) rebuild();
        // The note's key follows the sheet: opening or closing it may change the line.
        if (prop == AppModel::Prop::localWords && m_note && m_shown)
            m_note->setNote(m_model.localWordNote(*m_shown));
    });
}

LocalWordNoteSlot* KeywordPage::localWordNote() const
{
    return m_note;
}

void KeywordPage::rebuild()
{
    const auto read = m_model.keyword().shared();
    // The same read keeps the screen, and with it the state of its widgets.
    if (m_screen != nullptr && read == m_shown) return;
    if (m_screen != nullptr) {
        m_screen->hide();
        // Deletion is deferred because a callback of the old screen, such as setDays, may have led
        // here and still be running.
        m_screen->deleteLater();
        m_screen = nullptr;
    }
    m_shown = read;
    // Without a read the page stays empty until the next change.
    if (!read) return;
    AppModel& model = m_model;
    KeywordScreen::Inputs inputs;
    inputs.model = read;
    inputs.days = model.keywordDays();
    inputs.calendar = model.calendar();
    inputs.notes = &model.notes();
    inputs.setDays = [&model](int days) { model.setKeywordDays(days); };
    inputs.makeChart = RankChartSeam::maker();
    // The read is captured by value, so the slot's first note belongs to the keyword this screen
    // was built for.
    inputs.makeLocalWord = [this, &model, read](QWidget* parent) -> QWidget* {
        auto* slot = new LocalWordNoteSlot(parent);
        slot->setNote(model.localWordNote(*read));
        m_note = slot;
        return slot;
    };
    m_screen = new KeywordScreen(std::move(inputs), this);
    layout()->addWidget(m_screen);
}

} // namespace tallisk
