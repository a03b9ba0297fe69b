/*
 * Builds a fixed sample market and the gallery page that pictures it. galleryRow and competition
 * fill the small records, sampleMarket gathers seven rows and a listing into a MarketModel, and
 * marketGalleryPage shows that model in a real MarketScreen. The records agree only by hand:
 * phrases and the app's id are repeated as literals, so a change in one place may need its match
 * changed elsewhere.
 */
#include "MarketScreen/MarketGallery.h"

#include "GalleryKit.h"
#include "MarketScreen/MarketScreen.h"
#include "Motion/Motion.h"
#include "ReadModels/Market.h"
#include "Strings/Listing.h"
#include "Theme/Panel.h"

#include <QScrollArea>

namespace tallisk {

namespace {

// topApps sets how many apps the row lists, and mineInTop puts the user's own app at index 2, the
// third place; with fewer than three apps it has no effect.
MarketRow galleryRow(std::int64_t id, std::string phrase, std::string concept_,
                     std::optional<ObservationStatus> status, std::optional<std::int64_t> delta,
                     std::optional<Competition> competition, std::optional<FichePlace> place,
                     int topApps, bool mineInTop)
{
    MarketRow row;
    row.phraseID = id;
    row.phrase = std::move(phrase);
    row.concept_ = std::move(concept_);
    row.cell.phraseID = id;
    // Copied from row.phrase, because the parameter was already moved from above.
    row.cell.phrase = row.phrase;
    row.cell.status = std::move(status);
    row.delta7 = delta;
    row.competition = competition;
    row.place = std::move(place);
    for (int i = 0; i < topApps; ++i) {
        const bool mine = mineInTop && i == 2;
        // The tail of the id is id * 10 + i, so the first app of row 2 ends in 20; ids stay
        // distinct across rows while a row lists at most ten apps.
        row.top.push_back({mine ? "1234567890" : "60000000" + std::to_string(id * 10 + i),
                           mine ? "Calmly" : "App " + std::to_string(i + 1), mine});
    }
    return row;
}

Competition competition(std::int64_t reviews, Competition::Level level)
{
    // The level is taken as given, not worked out from the reviews, so the caller must pick a pair
    // that fits.
    Competition made;
    made.medianReviews = reviews;
    made.known = 10;
    made.level = level;
    return made;
}

} // namespace

MarketModel sampleMarket()
{
    MarketModel model;
    model.app = TrackedApp{1,    Store::appStore, "1234567890", "Calmly: Sleep & Meditation",
                           true, std::nullopt};
    model.country = "fr";
    model.day = Day{2026, 3, 2};
    using Kind = FichePlace::Kind;
    model.rows = {
        galleryRow(1, "méditation", "meditation", ObservationStatus::measured(3), 2,
                   competition(4200, Competition::Level::high), FichePlace{Kind::name, {}}, 5,
                   true),
        galleryRow(2, "sommeil profond", "deep sleep", ObservationStatus::measured(8), -1,
                   competition(640, Competition::Level::medium), FichePlace{Kind::second, {}}, 5,
                   false),
        galleryRow(3, "bruit blanc", "white noise", ObservationStatus::measured(17), 0,
                   competition(15000, Competition::Level::veryHigh), FichePlace{Kind::both, {}}, 5,
                   false),
        galleryRow(4, "respiration", "respiration", ObservationStatus::measured(42), std::nullopt,
                   competition(80, Competition::Level::low), FichePlace::partly({"respiration"}), 4,
                   false),
        galleryRow(5, "sons pour dormir", "sleep sounds", ObservationStatus::notRanked(250),
                   std::nullopt, std::nullopt, FichePlace{Kind::absent, {}}, 5, false),
        galleryRow(6, "anxiété", "anxiety", ObservationStatus::corrected("anxieté", 12), 3,
                   competition(900, Competition::Level::medium), FichePlace{Kind::absent, {}}, 3,
                   false),
        galleryRow(7, "relaxation", "relaxation", std::nullopt, std::nullopt, std::nullopt,
                   std::nullopt, 0, false),
    };
    // Counted from the finished rows, so the bands follow any change to the list; the last row's
    // empty status is passed on too.
    for (const auto& row : model.rows)
        model.bands.add(row.cell.status);
    ListingFiche fiche;
    fiche.day = model.day;
    // The name has 29 characters of its 30; the subtitle has 35, which puts it over.
    fiche.lines = {
        {std::string(Strings::Listing::name()), "Calmly : Méditation & Sommeil", 30},
        {std::string(Strings::Listing::subtitle()), "Sommeil profond, bruit blanc, calme", 30}};
    // The phrases of the two rows above whose place is Kind::absent.
    fiche.absent = {"sons pour dormir", "anxiété"};
    model.fiche = std::move(fiche);
    return model;
}

QWidget* marketGalleryPage(QWidget* parent)
{
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* gallery = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    auto* scroll = GalleryKit::cutOffScroll(*gallery);
    auto* card = new Panel(20);
    MarketScreen::Inputs inputs;
    inputs.model = std::make_shared<const MarketModel>(sampleMarket());
    // The gallery's scroll area already holds the card, so the screen is told not to scroll by
    // itself.
    inputs.scrolls = false;
    auto* screen = new MarketScreen(std::move(inputs));
    // Settled, as a picture shows it: the entrances are the window's.
    Motion::setRevealsAtOnce(*screen, true);
    card->setContent(screen);
    scroll->setWidget(card);
    return gallery;
}

} // namespace tallisk
