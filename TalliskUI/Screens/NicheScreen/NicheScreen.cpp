/*
 * Builds the find-a-niche page once, in the constructor, as a centred column of title, controls,
 * map and openings; after that the one thing it adds or removes itself is the ideas panel. The
 * controls and panels are handed the page model directly, so the screen passes no data between
 * them. A plan travels the other way: a panel's callback asks the model for a request, and the
 * screen hands it to the caller's Plan function. page() has to run before refreshIdeas() can, as
 * it creates the column the panel goes into.
 */
#include "NicheScreen/NicheScreen.h"

#include "Layouts/BareLayout.h"
#include "NicheScreen/NicheColumns.h"
#include "NicheScreen/NicheControls.h"
#include "NicheScreen/NicheIdeasPanel.h"
#include "NicheScreen/NicheMapPanel.h"
#include "NicheScreen/NicheOpeningsPanel.h"
#include "Pages/Niche/NicheModel.h"
#include "Strings/NicheScreen.h"
#include "Strings/SideNav.h"
#include "Theme/Discard.h"
#include "Theme/PageColumn.h"
#include "Theme/PageTitle.h"
#include "Theme/Palette.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"
#include "Theme/PageScroll.h"

#include <QPainter>
#include <QScrollArea>

#include <qcoro/qcorotask.h>

namespace tallisk {

namespace {

constexpr int kPageSpacing = 16;
constexpr int kLeadMaxWidth = 660;

} // namespace

NicheScreen::NicheScreen(NicheModel& model, Plan plan, std::function<void()> findKeywords,
                         bool scrolls, std::optional<IconCache> icons, QWidget* parent)
    : QWidget(parent), m_model(model), m_plan(std::move(plan)),
      m_findKeywords(std::move(findKeywords)), m_icons(std::move(icons))
{
    auto* column = BareLayout::column(this, 0);
    QWidget* content = page();
    placePage(*column, content, scrolls, Qt::ScrollBarAlwaysOn);
    // Connected after page(), so m_column exists when a change arrives. The connection ends with
    // the screen, but the model is held by reference and has to outlive it.
    connect(&m_model, &NicheModel::changed, this, [this](NicheModel::Field field) {
        if (field == NicheModel::Field::result || field == NicheModel::Field::ideas) refreshIdeas();
    });
}

QWidget* NicheScreen::page()
{
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* centred = BareLayout::row(page, 0);
    auto* body = new QWidget(page);
    body->setMaximumWidth(kPageMaxWidth);
    centred->addStretch(0);
    // The body alone has a stretch, so it takes the width up to kPageMaxWidth; past that the two
    // zero stretches share the rest and keep it centred.
    centred->addWidget(body, 1);
    centred->addStretch(0);

    m_column = BareLayout::column(body, kPageSpacing);
    m_column->setContentsMargins(32, 26, 32, 40);

    auto* header = new QWidget(body);
    auto* lines = BareLayout::column(header, 6);
    auto* title = new ToneLabel(toQString(Strings::SideNav::findANiche()), Palette::ink, header);
    title->setFont(pageTitleFont(30));
    lines->addWidget(title);
    auto* lead = new WrappedText(toQString(Strings::NicheScreen::lead()), Typeface::system(14),
                                 Palette::ink, 2, header);
    lead->setMaximumWidth(kLeadMaxWidth);
    lines->addWidget(lead);
    m_column->addWidget(header);

    m_controls = new NicheControls(m_model, m_findKeywords, body);
    m_column->addWidget(m_controls);

    auto* columns = new QWidget(body);
    m_columns = new NicheColumns(kColumnSpacing, kColumnRatio, kBreakpoint, columns);
    m_map = new NicheMapPanel(m_model, columns);
    m_openings = new NicheOpeningsPanel(
        m_model, [this] { planChosen(); }, m_icons, columns);
    m_columns->addWidget(m_map);
    m_columns->addWidget(m_openings);
    m_column->addWidget(columns);
    m_column->addStretch(1);
    // This has to follow addStretch(): refreshIdeas() inserts before the column's last item, which
    // it takes to be that stretch.
    refreshIdeas();
    return page;
}

// The ticked phrases carry no title, so none is passed, unlike for an idea row, which supplies its
// own.
void NicheScreen::planChosen()
{
    const auto request = m_model.planRequest(m_model.chosenPhrases(), std::nullopt);
    if (request && m_plan) m_plan(*request);
}

void NicheScreen::refreshIdeas()
{
    const bool wanted = m_model.result().has_value() || m_model.ideas().has_value();
    // Compares what is wanted with what is there, so a second result while the panel stands
    // returns here instead of adding another panel.
    if (wanted == (m_ideas != nullptr)) return;
    if (!wanted) {
        discard(m_ideas);
        // Clearing the pointer makes ideasPanel() answer none and lets a later call build a new
        // panel.
        m_ideas = nullptr;
        return;
    }
    m_ideas = new NicheIdeasPanel(m_model, [this](const NicheIdeaRows::Row& row) {
        const auto request = m_model.planRequest(row.phrases, row.title);
        if (request && m_plan) m_plan(*request);
    });
    // Under the columns, above the stretch.
    m_column->insertWidget(m_column->count() - 1, m_ideas);
}

void NicheScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The page's load reads the model when the page opens; a screen shown over a model that no
    // page loaded (a picture, the screen alone) asks for that same first load, which happens once.
    static_cast<void>(m_model.loadOnce());
}

void NicheScreen::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
}

} // namespace tallisk
