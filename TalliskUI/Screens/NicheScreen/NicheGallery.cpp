/*
 * Builds the gallery pages that show the niche map, the openings and ideas panels, and the whole
 * niche screen on made-up data. sampleNicheModel writes one finished run into an in-memory
 * database and loads a real model from it, so the panels are filled the same way as from a stored
 * reading. Each page function then releases such a model to the page as its Qt parent and builds
 * its widgets on it. Dates and times are constants, so the pages do not depend on the day they are
 * drawn.
 */
#include "NicheScreen/NicheGallery.h"

#include "GalleryKit.h"
#include "Motion/Motion.h"
#include "Niches/NicheFinder.h"
#include "NicheScreen/NicheIdeasPanel.h"
#include "NicheScreen/NicheMapPanel.h"
#include "NicheScreen/NicheOpeningsPanel.h"
#include "NicheScreen/NicheRunLines.h"
#include "NicheScreen/NicheScreen.h"
#include "Pages/Niche/NicheModel.h"
#include "Pages/Niche/NicheStatus.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Niche.h"
#include "Theme/Panel.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

namespace tallisk {

namespace {

using namespace std::chrono_literals;

// Base instant for the sample run: it ends 7 minutes later, the ideas follow at 8, and the model's
// clock stands still at 10.
const auto kNicheSampleNow = std::chrono::system_clock::time_point(490'000h);
const Day kNicheSampleDay{2026, 12, 18};

// A row of sample data. The term and sharedBy become a candidate, median and weak go into the
// facts of its search, and a phrase without popularity gets no popularity record.
struct NicheSamplePhrase {
    const char* term;
    int sharedBy;
    std::optional<int> popularity;
    std::int64_t median;
    int weak;
};

// Spread over the map: a few openings in the open ground, a crowded corner, quiet searches.
constexpr NicheSamplePhrase kNicheSamplePhrases[] = {{"habit tracker", 9, 64, 90, 6},
                                                     {"water reminder", 4, 58, 60, 7},
                                                     {"step counter", 7, 71, 2400, 1},
                                                     {"fasting timer", 5, 55, 180, 5},
                                                     {"sleep sounds", 6, 78, 5200, 0},
                                                     {"posture", 2, 41, 40, 8},
                                                     {"yoga at home", 3, 47, 320, 4},
                                                     {"calorie counter", 8, 82, 9800, 0},
                                                     {"breathing", 3, 52, 110, 6},
                                                     {"workout log", 4, 44, 700, 3},
                                                     {"mood journal", 2, 36, 70, 7},
                                                     {"stretching", 3, 49, 240, 5},
                                                     {"period tracker", 2, 66, 3100, 1},
                                                     {"gym planner", 1, 29, 150, 6},
                                                     {"meal planner", 5, std::nullopt, 400, 3}};

} // namespace

// Returns a model that is already loaded. The candidates are saved in table order, and the
// searches and popularity values then refer to them by that position, so both loops must walk the
// same table in the same order.
std::unique_ptr<NicheModel> sampleNicheModel(bool withIdeas)
{
    auto db = std::make_shared<TalliskDatabase>(TalliskDatabase::inMemory());
    const auto niche = NicheFinder::niche(Store::appStore, "us", 6013);
    const auto run = db->startNicheRun(*niche, kNicheSampleDay, kNicheSampleNow);
    std::vector<NicheFinder::Candidate> candidates;
    for (const auto& phrase : kNicheSamplePhrases)
        candidates.push_back({phrase.term, NicheFinder::Source::names, phrase.sharedBy});
    db->saveNicheCandidates(candidates, run.id, 120);
    for (int ordinal = 0; ordinal < int(std::size(kNicheSamplePhrases)); ++ordinal) {
        const auto& phrase = kNicheSamplePhrases[ordinal];
        db->saveNicheSearch(run.id, ordinal, std::nullopt, {},
                            NicheFinder::Facts{12, 10, phrase.weak, phrase.median, 4.5},
                            kNicheSampleNow);
        // The flag is true for ordinals 0, 3, 6, 9 and 12, so the sample holds both kinds. The
        // last phrase has no popularity and is skipped, which gives the panels a case with the
        // value missing.
        if (phrase.popularity)
            db->saveNichePopularity(run.id, ordinal, phrase.popularity, ordinal % 3 == 0, 50);
    }
    db->endNicheRun(run.id, NicheFinder::Run::End::finished, kNicheSampleNow + 7min);
    // The ideas' phrases repeat terms from the table above, so renaming a term there means
    // changing it here too.
    if (withIdeas)
        db->saveNicheIdeas({{"Sip & Stand",
                             {"water reminder", "posture"},
                             "Two small habits few strong apps cover together."},
                            {"Quiet Fast",
                             {"fasting timer", "breathing", "mood journal"},
                             "A calm timer with a breath between meals."},
                            {"Streaks",
                             {"habit tracker", "stretching"},
                             "Habit apps lead on popularity with a weak top 10."}},
                           run.id, kNicheSampleNow + 8min);

    NicheModel::Services services;
    services.db = db.get();
    services.today = [] { return kNicheSampleDay; };
    services.now = [] { return kNicheSampleNow + 10min; };
    // services.db is a bare pointer, and the local shared pointer ends with this function; keep
    // holds a share so the database lives on with the services.
    services.keep = db;
    auto model = std::make_unique<NicheModel>(std::move(services), "us");
    // Waits for the load to finish, so a page can build its panels at once without handling a
    // model that is still loading.
    QCoro::waitFor(model->load());
    return model;
}

QWidget* nicheMapGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 20, Qt::Horizontal);
    // Ownership passes from the unique pointer to the page with setParent, so the model lives as
    // long as the page whose panels refer to it.
    auto* model = sampleNicheModel(false).release();
    model->setParent(page);
    model->select(0);
    auto* map = new NicheMapPanel(*model);
    map->setFixedWidth(540);
    page->row()->addWidget(map, 0, Qt::AlignTop);

    // A second model with default services and no load, to show the map panel with nothing to draw
    // beside the filled one.
    auto* empty = new NicheModel(NicheModel::Services{}, "us", page);
    auto* blank = new NicheMapPanel(*empty);
    blank->setFixedWidth(360);
    page->row()->addWidget(blank, 0, Qt::AlignTop);
    page->row()->addStretch(1);
    return page;
}

QWidget* nichePanelsGalleryPage(QWidget* parent)
{
    auto* page = new GalleryKit::Page(parent, QMargins(32, 28, 32, 28), 20, Qt::Horizontal);
    auto* model = sampleNicheModel(true).release();
    model->setParent(page);
    // The callbacks do nothing here: the panels are for looking at, and there is no page behind
    // them to act on a press.
    auto* openings = new NicheOpeningsPanel(*model, [] {});
    openings->setFixedWidth(440);
    page->row()->addWidget(openings, 0, Qt::AlignTop);
    auto* ideas = new NicheIdeasPanel(*model, [](const NicheIdeaRows::Row&) {});
    ideas->setFixedWidth(440);
    page->row()->addWidget(ideas, 0, Qt::AlignTop);
    page->row()->addStretch(1);
    return page;
}

QWidget* nicheScreenGalleryPage(QWidget* parent)
{
    // The screen framed in a card, so the picture shows where the page begins and ends.
    auto* gallery = new GalleryKit::Page(parent, QMargins(32, 28, 32, 0), 0);
    // The page has no bottom margin, so the scrolled content runs to its lower edge.
    auto* scroll = GalleryKit::cutOffScroll(*gallery);
    auto* model = sampleNicheModel(true).release();
    model->setParent(gallery);
    auto* column = new QWidget;
    auto* cards = new QVBoxLayout(column);
    cards->setContentsMargins(0, 0, 0, 0);
    cards->setSpacing(20);

    // The lines under the controls: a reading under way, one stopped, one the store held back.
    auto* lines = new QWidget;
    auto* stack = new QVBoxLayout(lines);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(12);
    // These lines are built by hand because the sample run is finished, while they show a reading
    // under way or cut short.
    stack->addWidget(new NicheProgressLine(
        NicheStatus::progress({NicheFinder::Phase::searching, 3, 15}), [] {}));
    // The blocked ending is drawn in the loss hue and the stopped one in graphite; both are given
    // a count of 3 searches.
    for (const auto end : {NicheFinder::Run::End::stopped, NicheFinder::Run::End::blocked})
        stack->addWidget(new NicheEndingLine(
            {Strings::Niche::ending(end, 3).value_or(std::string()),
             end == NicheFinder::Run::End::blocked ? Hue::loss : Hue::graphite}));
    auto* linesCard = new Panel(20);
    linesCard->setContent(lines);
    cards->addWidget(linesCard);

    auto* card = new Panel(20);
    // Uses the sample model with ideas, so the screen's panels have data to show.
    card->setContent(new NicheScreen(*model, {}, {}, false));
    cards->addWidget(card);
    scroll->setWidget(column);
    return gallery;
}

} // namespace tallisk
