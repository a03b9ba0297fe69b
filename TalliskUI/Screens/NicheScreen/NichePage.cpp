/*
 * Joins the niche screen to the window's AppModel, turning the screen's two callbacks into calls
 * on it.
 */
#include "NicheScreen/NichePage.h"

#include "AppModel/AppModel.h"
#include "Keeping/IconCache.h"
#include "Layouts/BareLayout.h"
#include "NicheScreen/NicheScreen.h"
#include "Pages/Niche/NicheModel.h"

namespace tallisk {

NichePage::NichePage(AppModel& model, QWidget* parent) : QWidget(parent)
{
    NicheModel* niche = model.niche();
    Q_ASSERT(niche != nullptr);
    // Both callbacks hold the model by reference, so it must outlive this page and its screen.
    m_screen = new NicheScreen(
        *niche, [&model](const NichePlanRequest& request) { model.planApp(request.prefill()); },
        [&model] { model.setPage(Page::ideas()); }, true, model.icons(), this);
    BareLayout::column(this, 0)->addWidget(m_screen);
}

} // namespace tallisk
