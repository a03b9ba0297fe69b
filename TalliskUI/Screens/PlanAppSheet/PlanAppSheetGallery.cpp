/*
 * Builds two gallery pages, each around a fresh sample sheet with a long brief and a failed
 * create: one shows it from the top, the other scrolls down to the country control to bring its
 * lower part into view.
 */
#include "PlanAppSheet/PlanAppSheetGallery.h"

#include "GalleryKit.h"
#include "PlanAppSheet/PlanAppSheet.h"
#include "Pages/PlanApp/PlanAppForm.h"

#include <QToolButton>

#include <memory>
#include <string>

namespace tallisk {

namespace {

PlanAppSheet* sampleSheet()
{
    auto form = std::make_shared<PlanAppForm>(
        PlanPrefill{"Fit Life", {"habit tracker", "sleep routine"}, Store::googlePlay, "fr"},
        std::string("US"));
    std::string brief;
    // Eleven copies of a 72-character sentence make 792 characters, more than the brief's box can
    // show at once.
    for (int i = 0; i < 11; ++i)
        brief += "Small evening routines for people who sleep badly, one gentle reminder. ";
    form->setBrief(brief);
    form->toggle("cn");
    form->setRefused(std::string("Couldn’t add it: the database is locked."));
    auto* sheet = new PlanAppSheet(
        form, []() -> QCoro::Task<ActionOutcome> { co_return ActionOutcome{}; }, [] {});
    // A dialog is a window of its own by default; the plain widget flag lets it sit inside a
    // gallery card.
    sheet->setWindowFlags(Qt::Widget);
    return sheet;
}

} // namespace

QWidget* planSheetGalleryPage(QWidget* parent)
{
    return GalleryKit::cardsOf(parent, {{QStringLiteral("Plan an app"), sampleSheet()}});
}

QWidget* planSheetFooterGalleryPage(QWidget* parent)
{
    auto* sheet = sampleSheet();
    auto* page = GalleryKit::cardsOf(parent, {{QStringLiteral("Plan an app, its footer"), sheet}});
    GalleryKit::scrollDownTo(page, &sheet->addCountry());
    return page;
}

} // namespace tallisk
