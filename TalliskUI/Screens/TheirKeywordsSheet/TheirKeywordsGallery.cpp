/*
 * Builds two gallery pictures of the keywords sheet from fixed sample data: one with a finished
 * search, one with a search under way. Both entry points prepare a result and pass it to
 * sheetPage, which makes a preview model, puts the real panel on it and frames that in a card
 * inside a scroll area. When the page is shown, it enlarges the gallery's window to the size
 * sheetPage worked out, so that size has to be set beforehand.
 */
#include "TheirKeywordsSheet/TheirKeywordsGallery.h"

#include "GalleryKit.h"
#include "Theme/Panel.h"
#include "Motion/Motion.h"
#include "Pages/TheirKeywords/TheirKeywordsModel.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"
#include "TheirKeywordsSheet/TheirKeywordsSheet.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <string>

namespace tallisk {

namespace {

// A fixed date, so the picture does not change with the day it is made.
constexpr Day kTheirKeywordsDay{2026, 3, 2};

// The samples stand in order of their rank, and the rows keep that order. They mix present and
// absent own ranks, one tracked term and one term without a review median, so that the table shows
// its gaps as well as its figures.
TheirKeywords::Result foundSearches()
{
    using TheirKeywords::Source;
    struct Sample {
        const char* term;
        Source source;
        std::int64_t theirRank;
        std::optional<std::int64_t> yourRank;
        std::optional<std::int64_t> medianReviews; // none: too few review counts known
        std::optional<std::int64_t> popularity;
        bool tracked;
    };
    const std::array<Sample, 11> samples{{
        {"sleep tracker", Source::measured, 1, 14, 48000, 64, false},
        {"smart alarm", Source::name, 2, std::nullopt, 5200, 41, false},
        {"snore", Source::subtitle, 2, 38, 640, 33, true},
        {"sleep sounds", Source::suggested, 3, std::nullopt, std::nullopt, 52, false},
        {"alarm clock", Source::suggested, 4, 61, 21000, 70, false},
        {"sleep cycle", Source::yours, 4, 22, 3100, 47, false},
        {"snore recorder", Source::suggested, 5, std::nullopt, 45, 18, false},
        {"wake up", Source::suggested, 6, 90, 870, 36, false},
        {"track sleep", Source::subtitle, 7, std::nullopt, 320, 21, false},
        {"sleep score", Source::yours, 8, 11, 60, 12, false},
        {"smart sleep", Source::name, 9, std::nullopt, 12, 9, false},
    }};
    TheirKeywords::Result result{kTheirKeywordsDay, 48, true, {}};
    for (const auto& sample : samples) {
        std::optional<Competition> competition;
        // The level is worked out from the same median that is stored, so the two cannot disagree.
        // A sample without a median, such as "sleep sounds", gets no competition at all rather
        // than one of zero.
        if (sample.medianReviews)
            competition =
                Competition{*sample.medianReviews, 9, Competition::levelOf(*sample.medianReviews)};
        result.rows.push_back({sample.term, sample.source, sample.theirRank, sample.yourRank,
                               competition, PopularityFigure::of(sample.popularity, std::nullopt),
                               sample.tracked});
    }
    return result;
}

// The gallery's page of the sheet. Shown, it grows the gallery's window to hold the whole sheet:
// the picture then shows its every column and its Done button.
class SheetGalleryPage final : public QWidget {
public:
    explicit SheetGalleryPage(QWidget* parent) : QWidget(parent) {}
    // Must be set before the page is shown. A default QSize is -1 by -1, smaller than any window,
    // so an unset size leaves the window as it is.
    QSize whole;

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget* top = window();
        // The window only ever grows, each side on its own, so a larger gallery window keeps its
        // size. A page that is itself the window is left alone.
        if (top != this && (top->width() < whole.width() || top->height() < whole.height()))
            top->resize(std::max(top->width(), whole.width()),
                        std::max(top->height(), whole.height()));
        QWidget::showEvent(event);
    }
};

QWidget* sheetPage(QWidget* parent, std::optional<TheirKeywords::Result> result,
                   std::optional<TheirKeywords::Progress> running)
{
    // The sheet framed in a card on the gallery's paper.
    auto* holder = new SheetGalleryPage(parent);
    auto* outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* page = new GalleryKit::Page(holder, QMargins(32, 28, 32, 28), 0);
    outer->addWidget(page);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* card = new Panel(20);
    auto model = TheirKeywordsModel::preview(
        {Store::appStore, "3001", "Sleep Tracker: Smart Alarm", "Track your sleep & snore", "us"},
        {1, Store::appStore, "100", "Restful: Sleep Diary", true, std::nullopt},
        {{"us", Market::appStore("us", "en")}, {"fr", Market::appStore("fr", "fr")}},
        std::move(result), running);
    // The panel is given the model by reference, so the model has to outlive it; the unique
    // pointer still owns the model here and gives it up to the page just below.
    auto* panel = new TheirKeywordsPanel(*model, nullptr, {}, nullptr, card);
    // The page owns the model: the panel goes first, as a child.
    model.release()->setParent(page);
    // The fixed size keeps the layouts around the panel from squeezing it, and `whole` below
    // counts on exactly these measures.
    panel->setFixedSize(TheirKeywordsSheet::kWidth, TheirKeywordsSheet::kHeight);
    Motion::setRevealsAtOnce(*panel, true);
    // The sheet's own paper under the panel, as its window paints it.
    auto* sheet = new GalleryKit::Page(nullptr, QMargins(), 0);
    sheet->column()->addWidget(panel);
    card->setContent(sheet);
    scroll->setWidget(card);
    // The sheet in the card's 20 points of padding, the page's margins and the card's shadow.
    holder->whole =
        QSize(TheirKeywordsSheet::kWidth + 40 + 64 + 8, TheirKeywordsSheet::kHeight + 40 + 56 + 8);
    return holder;
}

} // namespace

QWidget* theirKeywordsGalleryPage(QWidget* parent)
{
    return sheetPage(parent, foundSearches(), std::nullopt);
}

QWidget* theirKeywordsSearchingGalleryPage(QWidget* parent)
{
    // Cuts the finished sample down to a search part of the way through: the first three rows
    // stay, "sleep tracker" to "snore". The 12 in the result and the 12 in the progress describe
    // the same moment and must stay equal.
    auto result = foundSearches();
    result.rows.resize(3);
    result.finished = false;
    result.searched = 12;
    return sheetPage(parent, result,
                     TheirKeywords::Progress{TheirKeywords::Phase::searching, 12, 60});
}

} // namespace tallisk
