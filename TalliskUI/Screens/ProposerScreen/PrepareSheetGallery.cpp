/*
 * Builds a gallery page that shows the prepare sheet inside a scrolling card, filled with fixed
 * sample changes. The sheet gets empty callbacks, which it tests before calling, so its buttons
 * reach no model.
 */
#include "ProposerScreen/PrepareSheetGallery.h"

#include "GalleryKit.h"
#include "ProposerScreen/PrepareSheet.h"
#include "Theme/Panel.h"

#include <QScrollArea>

namespace tallisk {

QWidget* prepareSheetGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    const auto card = GalleryKit::panelColumn(nullptr, 16, 10);
    card.column->addWidget(GalleryKit::eyebrow(QStringLiteral("Prepare sheet"), card.body));
    // The three changes cover the sheet's cases: a plain replacement, an empty field that shows
    // the italic word, and comma-separated keywords that need the added break points to wrap.
    std::vector<ListingChange> changes{
        {ListingSlot::name, "Fit Life", "Fit Life: Habit Tracker"},
        {ListingSlot::subtitle, "", "Sleep routine, evening habits"},
        {ListingSlot::keywords, "habit,tracker,sleep,routine",
         "bedtime,streaks,sleep schedule,wind down,journal,reminder"}};
    auto* sheet =
        new PrepareSheet(PrepareSheet::Content::appStore("1.2", "PREPARE_FOR_SUBMISSION", "en-US",
                                                         std::move(changes), "Fit Life"),
                         {}, {}, card.body);
    // Drawn in the page rather than as a window of its own.
    sheet->setWindowFlags(Qt::Widget);
    card.column->addWidget(sheet);
    card.column->addStretch(1);
    scroll->setWidget(card.panel);
    return page;
}

} // namespace tallisk
