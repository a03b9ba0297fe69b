#include "TheirKeywordsSheet/TheirKeywordsGallery.h"

#include "GalleryKit.h"
#include "Theme/Panel.h"
#include "Motion/Motion.h"
#include "PageModels/TheirKeywordsModel.h"
#include "TheirKeywordsSheet/TheirKeywordsPanel.h"

#include <QScrollArea>
#include <QVBoxLayout>

#include <array>
#include <string>

namespace tallisk {

namespace {

constexpr Day kTheirKeywordsDay{2026, 3, 2};

TheirKeywords::Result foundSearches()
{
    using TheirKeywords::Source;
    struct Sample {
        const char* term;
        Source source;
        std::int64_t theirRank;
        std::optional<std::int64_t> yourRank;
        std::optional<Competition::Level> level;
        std::optional<std::int64_t> popularity;
        bool tracked;
    };
    const std::array<Sample, 11> samples{{
        {"sleep tracker", Source::measured, 1, 14, Competition::Level::veryHigh, 64, false},
        {"smart alarm", Source::name, 2, std::nullopt, Competition::Level::high, 41, false},
        {"snore", Source::subtitle, 2, 38, Competition::Level::medium, 33, true},
        {"sleep sounds", Source::suggested, 3, std::nullopt, std::nullopt, 52, false},
        {"alarm clock", Source::suggested, 4, 61, Competition::Level::veryHigh, 70, false},
        {"sleep cycle", Source::yours, 4, 22, Competition::Level::high, 47, false},
        {"snore recorder", Source::suggested, 5, std::nullopt, Competition::Level::low, 18, false},
        {"wake up", Source::suggested, 6, 90, Competition::Level::medium, 36, false},
        {"track sleep", Source::subtitle, 7, std::nullopt, Competition::Level::medium, 21, false},
        {"sleep score", Source::yours, 8, 11, Competition::Level::low, 12, false},
        {"smart sleep", Source::name, 9, std::nullopt, Competition::Level::low, 9, false},
    }};
    TheirKeywords::Result result{kTheirKeywordsDay, 48, true, {}};
    for (const auto& sample : samples) {
        std::optional<Competition> competition;
        if (sample.level) competition = Competition{1200, 9, *sample.level};
        result.rows.push_back({sample.term, sample.source, sample.theirRank, sample.yourRank,
                               competition, PopularityFigure::of(sample.popularity, std::nullopt),
                               sample.tracked});
    }
    return result;
}

QWidget* sheetPage(QWidget* parent, std::optional<TheirKeywords::Result> result,
                   std::optional<TheirKeywords::Progress> running)
{
    // The sheet framed in a card on the gallery's paper, cut where the picture ends.
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*page);
    auto* card = new Panel(20);
    auto model = TheirKeywordsModel::preview(
        {Store::appStore, "3001", "Sleep Tracker: Smart Alarm", "Track your sleep & snore", "us"},
        {1, Store::appStore, "100", "Restful: Sleep Diary", true, std::nullopt},
        {{"us", Market::appStore("us", "en")}, {"fr", Market::appStore("fr", "fr")}},
        std::move(result), running);
    auto* panel = new TheirKeywordsPanel(*model, nullptr, {}, card);
    // The page owns the model: the panel goes first, as a child.
    model.release()->setParent(page);
    panel->setFixedSize(960, 720);
    Motion::setRevealsAtOnce(*panel, true);
    card->setContent(panel);
    scroll->setWidget(card);
    return page;
}

} // namespace

QWidget* theirKeywordsGalleryPage(QWidget* parent)
{
    return sheetPage(parent, foundSearches(), std::nullopt);
}

QWidget* theirKeywordsSearchingGalleryPage(QWidget* parent)
{
    auto result = foundSearches();
    result.rows.resize(3);
    result.finished = false;
    result.searched = 12;
    return sheetPage(parent, result,
                     TheirKeywords::Progress{TheirKeywords::Phase::searching, 12, 60});
}

} // namespace tallisk
