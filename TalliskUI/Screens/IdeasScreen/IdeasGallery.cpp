#include "IdeasScreen/IdeasGallery.h"

#include "GalleryKit.h"
#include "IdeasScreen/IdeasScreen.h"
#include "Motion/Motion.h"
#include "Theme/Panel.h"

#include <QScrollArea>

namespace tallisk {

namespace {

Ideas::Checked sampleChecked(ObservationStatus status, std::optional<std::int64_t> reviews)
{
    std::optional<Competition> competition;
    if (reviews) {
        competition = Competition{};
        competition->medianReviews = *reviews;
        competition->known = 10;
        competition->level = Competition::levelOf(*reviews);
    }
    return Ideas::Checked{Ideas::Checked::Reading{std::move(status), competition}};
}

} // namespace

IdeasShown sampleIdeas()
{
    IdeasShown shown;
    shown.store = Store::appStore;
    shown.seed = "meditation";
    shown.country = "us";
    shown.countries = {"us", "fr", "de", "gb"};
    shown.productName = "Calmly";
    shown.positionsApp =
        TrackedApp{1, Store::appStore, "1", "Calmly: Meditation & Sleep", true, std::nullopt};
    shown.competitors = {TrackedApp{2, Store::appStore, "2", "Serene", false, std::nullopt}};

    IdeasSlot& slot = shown.slot;
    slot.seed = shown.seed;
    slot.country = "us";
    slot.app = shown.positionsApp;
    slot.market = Market::appStore("us", "en");
    slot.foundSeed = "meditation";
    slot.state = IdeasState::found;
    slot.ideas = {{"meditation", true},          {"meditation app", false},
                  {"meditation music", false},   {"meditation for sleep", false},
                  {"meditation timer", false},   {"meditation for beginners", false},
                  {"meditation sounds", false},  {"meditation bell", false},
                  {"meditation for kids", false}};
    const Day day{2026, 12, 14};
    slot.checks["meditation"] = sampleChecked(ObservationStatus::measured(7), 42000);
    slot.checks["meditation app"] = sampleChecked(ObservationStatus::measured(18), 15000);
    slot.checks["meditation music"] = sampleChecked(ObservationStatus::notRanked(250), 3100);
    slot.checks["meditation for sleep"] =
        sampleChecked(ObservationStatus::measured(4), std::nullopt);
    slot.checks["meditation timer"] = Ideas::Checked::unavailable();
    slot.popularity["meditation"] = 61;
    slot.popularity["meditation app"] = 48;
    slot.estimates["meditation music"] =
        IdeaEstimate::done(PopularityEstimate::of(4, 2, "medi", day));
    slot.estimates["meditation for sleep"] = IdeaEstimate::estimating();
    slot.checking = {"meditation for beginners"};
    slot.measuringAll = IdeasProgress{5, 9};
    slot.tracking = {"meditation app"};
    slot.run = 1;
    return shown;
}

QWidget* ideasGalleryPage(QWidget* parent)
{
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* gallery = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*gallery);
    auto* card = new Panel(20);
    auto* screen = new IdeasScreen(sampleIdeas(), {}, false);
    // Settled, as a picture shows it: the entrances are the window's.
    Motion::setRevealsAtOnce(*screen, true);
    card->setContent(screen);
    scroll->setWidget(card);
    return gallery;
}

} // namespace tallisk
