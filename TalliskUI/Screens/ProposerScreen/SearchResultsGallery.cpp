/*
 * Builds a demonstration page of four sample search results in a two-by-two grid inside one panel.
 * Two made-up apps, one per store, are paired with fixed listing texts, which `SearchPreview::row`
 * turns into the values a `SearchResultRow` draws. The top cells carry the row's own note under
 * the mock, the bottom cells hold bare rows. Nothing is shared between calls: each call makes a
 * new page and returns it.
 */
#include "ProposerScreen/SearchResultsGallery.h"

#include "ProposerScreen/SearchPreview.h"
#include "ProposerScreen/SearchResultRow.h"
#include "GalleryKit.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/Typeface.h"
#include "Theme/WrappedText.h"

#include <QGridLayout>

namespace tallisk {

namespace {

// A mock at its phone width with the sentence the page writes under it.
QWidget* previewWithNote(const SearchPreview::Row& row, const TrackedApp& app,
                         const std::string& query, QWidget* parent)
{
    auto* box = new QWidget(parent);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto* mock = new SearchResultRow(row, app, query, nullptr, box);
    mock->setFixedWidth(static_cast<int>(SearchPreview::kPhoneWidth));
    column->addWidget(mock);
    auto* note =
        new WrappedText(toQString(row.note()), Typeface::system(11.5), Palette::graphite, 0, box);
    // A maximum rather than a fixed width: the note may be narrower than the mock above it, but
    // never runs past its edge.
    note->setMaximumWidth(static_cast<int>(SearchPreview::kPhoneWidth));
    column->addWidget(note);
    // Takes the spare height when the neighbouring cell is taller, so the mock and its note stay
    // together at the top.
    column->addStretch();
    return box;
}

} // namespace

QWidget* searchResultsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent);
    const auto previews = GalleryKit::panelColumn(page, 20, 12);
    previews.column->addWidget(
        GalleryKit::eyebrow(QStringLiteral("search results"), previews.body));
    const TrackedApp apple{1, Store::appStore, "123", "Lumen: Photo Editor", true, std::nullopt};
    const TrackedApp play{2, Store::googlePlay, "com.lumen.photo", "Lumen", true, std::nullopt};
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(16);
    grid->addWidget(
        previewWithNote(SearchPreview::row(ListingText{
                            Store::appStore,
                            {{ListingSlot::name, "Lumen: Photo Editor & Film Filters"},
                             {ListingSlot::subtitle, "Retouch, grain and light leaks"}}}),
                        apple, "photo editor", previews.body),
        0, 0);
    grid->addWidget(
        previewWithNote(SearchPreview::row(ListingText{
                            Store::googlePlay,
                            {{ListingSlot::title, "Lumen: Photo Editor"},
                             {ListingSlot::shortDescription, "Film filters and grain, fast"}}}),
                        play, "photo editor", previews.body),
        0, 1);
    // An empty optional stands for the unmeasured result. It cannot go through `previewWithNote`,
    // which needs a row to ask for its note.
    auto* blank = new SearchResultRow(std::nullopt, apple, "photo", nullptr, previews.body);
    blank->setFixedWidth(static_cast<int>(SearchPreview::kPhoneWidth));
    grid->addWidget(blank, 1, 0, Qt::AlignTop);
    auto* half = new SearchResultRow(
        SearchPreview::row(ListingText{Store::appStore,
                                       {{ListingSlot::name, "Lumen: Photo Editor & Film Filters"},
                                        {ListingSlot::subtitle, "Retouch and grain"}}}),
        apple, "photo editor", nullptr, previews.body);
    // The halving comes before the cast, so a fraction is dropped once, from the final width.
    half->setFixedWidth(static_cast<int>(SearchPreview::kPhoneWidth / 2));
    // A layout centres a widget narrower than its cell unless told otherwise; the left alignment
    // keeps this one flush with the column's edge.
    grid->addWidget(half, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    previews.column->addLayout(grid);
    page->column()->addWidget(previews.panel);
    page->column()->addStretch();
    return page;
}

} // namespace tallisk
