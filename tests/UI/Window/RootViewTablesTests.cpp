#include "Window/RootView.h"

#include "AppModel/PageModels.h"
#include "AppModel/PageTable.h"
#include "Pages/NextSteps/NextStepsModel.h"
#include "Pages/PageSwitch.h"
#include "Platform/FilePreferences.h"
#include "Proposals/FactsBuilder.h"
#include "Proposals/Proposal.h"
#include "ReadModels/DataTable.h"
#include "Records/StoreReview.h"
#include "Storage/TalliskDatabase.h"
#include "Strings/Language.h"
#include "Strings/Notice.h"

#include "Model/Support/EveryPageCase.h"
#include "Model/Support/LoopbackModelWorld.h"
#include "Support/RunKit.h"
#include "Support/TemporaryFolder.h"
#include "UI/Support/FixedStepsPageModels.h"
#include "UI/Support/VirtualAnimationClock.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

StoreReview tablesReview(std::string id, int stars)
{
    StoreReview review;
    review.id = std::move(id);
    review.rating = stars;
    review.title = "Title " + review.id;
    review.body = "Body " + review.id;
    review.author = "ana";
    review.date = std::chrono::system_clock::now() - 48h;
    review.country = "us";
    return review;
}

// The program's window, its pages and their page models over a data folder of one App Store app
// of the user's, "Snapfix", that tracks one keyword in the United States, has two stored reviews
// and a listing proposal for en-US; the to-do list's advisor finds one step.
class PageTableWorld {
public:
    PageTableWorld()
    {
        auto& db = world.db();
        const Day today = world.parts->core->today();
        testing::RunScenario scenario(db);
        app = scenario.ownApp(Store::appStore, "1460391725", "Snapfix");
        const Market us = Market::appStore("us", "en");
        phrase = scenario.phrase("photo editor", us);
        scenario.track(app, phrase, today.adding(-7));
        db.saveReviews({tablesReview("r1", 5), tablesReview("r2", 2)}, *app.id,
                       std::chrono::system_clock::now());
        Proposal stored = Proposal::over(FactsBuilder::pack(db, app, "us", "en-US", today), *app.id,
                                         std::chrono::system_clock::now(), "service");
        stored.text.values = {{ListingSlot::name, "Snapfix"},
                              {ListingSlot::subtitle, "Photo fixes in one tap"}};
        ProposalTable::save(db, stored);
        report->steps = {NextStep("near|" + std::to_string(*app.id) + "|photo editor",
                                  NextStep::Kind::nearTop10, app, "photo editor", {"us"})};

        auto& model = *world.model;
        model.setProducts(groupProducts({app}));
        model.setLastProductID(model.products().front().id);
        RootView::Parts parts;
        parts.page = [](const ScreenContext& context, QWidget* parent) -> QWidget* {
            return new PageSwitch(context, parent);
        };
        parts.tables = RootView::modelTables(model);
        parts.clock = world.modelClock;
        window = std::make_unique<RootView>(model, preferences, Environment{}, std::move(parts));
        window->resize(1440, 900);
        window->show();
        QApplication::processEvents();
    }
    ~PageTableWorld() { window.reset(); }

    // The case's page for the world's app, its payload filled in.
    Page visited(const Page& page) const
    {
        if (page.is<Page::Today>()) return Page::today(world.model->products().front().id);
        if (page.is<Page::Keyword>()) return Page::keyword(*app.id, *phrase.id);
        if (page.is<Page::Market>()) return Page::market(*app.id, "us");
        return page;
    }

    // What lands on the page once it shows, beside its read and its page model's loads: the
    // keyword-ideas page reads nothing, and its table comes with the ideas of a search.
    void landSearch(const Page& page)
    {
        if (!page.is<Page::Ideas>()) return;
        world.model->editIdeas(*app.id, [&](IdeasSlot& slot) {
            slot.app = app;
            slot.market = Market::appStore("us", "en");
            slot.foundSeed = "photo";
            slot.ideas = {WordIdea{"photo editor", true}, WordIdea{"photo collage", false}};
            slot.state = IdeasState::found;
        });
    }

    const Strings::ScopedLanguage english{UILanguage::en};
    testing::VirtualAnimationClock animations;
    std::shared_ptr<NextStepsReport> report = std::make_shared<NextStepsReport>();
    testing::LoopbackModelWorld world{true,
                                      std::make_shared<testing::FixedStepsPageModels>(report)};
    TrackedApp app;
    Phrase phrase;
    testing::TemporaryFolder folder;
    std::shared_ptr<FilePreferences> preferences =
        std::make_shared<FilePreferences>(folder / "preferences.json");
    std::unique_ptr<RootView> window;
};

struct TableCase {
    Page page;
};

void PrintTo(const TableCase& c, std::ostream* out)
{
    *out << "page case " << c.page.value.index();
}

// Every page case whose row has a table: a new page with a table joins on its own.
std::vector<TableCase> pagesWithATable()
{
    std::vector<TableCase> pages;
    for (const Page& page : testing::everyPageCase())
        if (pageDescriptor(page).table != nullptr) pages.push_back({page});
    return pages;
}

class PageTables : public ::testing::TestWithParam<TableCase> {};

// The table of a page comes with its read or its page model's results, after the page opened:
// the model tells of it, so that the export menu shows and the commands copy its rows on the
// first visit, never only on the second.
TEST_P(PageTables, exportShowsAndCopyTableCopiesItsRowsOnceTheFirstVisitsReadLands)
{
    PageTableWorld tables;
    AppModel& model = *tables.world.model;
    RootView& root = *tables.window;
    const Page page = tables.visited(GetParam().page);

    model.setPage(page);
    // The page's load starts after the assignment: nothing is there to export yet.
    ASSERT_FALSE(model.hasTable());
    EXPECT_FALSE(root.showsExport());
    EXPECT_FALSE(root.copyTableAction().isEnabled());

    tables.landSearch(page);
    // A read on a worker of a sanitized build on a busy machine can take seconds.
    tables.world.runUntil([&] { return root.showsExport(); }, std::chrono::seconds{30});
    ASSERT_TRUE(root.showsExport());
    EXPECT_TRUE(root.copyTableAction().isEnabled());
    EXPECT_TRUE(root.exportTableAction().isEnabled());

    const auto table = model.currentTable();
    ASSERT_TRUE(table.has_value());
    root.copyTableAction().trigger();
    const QMimeData* copied = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->text().toStdString(), table->tsv());
    EXPECT_EQ(model.notice(),
              Strings::Notice::copied(static_cast<std::int64_t>(table->rows.size())));
}

INSTANTIATE_TEST_SUITE_P(EveryPageWithATable, PageTables, ::testing::ValuesIn(pagesWithATable()),
                         [](const auto& info) {
                             return "case" + std::to_string(info.param.page.value.index());
                         });

// Leaving the page lets go of what its row followed: a read of the page left arriving later
// shows no table on the page now on screen.
TEST(PageTablesFollowing, aReadOfThePageLeftChangesNothingOnThePageOnScreen)
{
    PageTableWorld tables;
    AppModel& model = *tables.world.model;
    RootView& root = *tables.window;
    model.setPage(Page::apps());
    int told = 0;
    QObject::connect(&model, &AppModel::tableChanged, &root, [&] { ++told; });
    tables.landSearch(Page::ideas());
    EXPECT_EQ(told, 0);
    EXPECT_FALSE(root.showsExport());

    model.setPage(Page::ideas());
    EXPECT_TRUE(root.showsExport());
    model.setPage(Page::competitors());
    EXPECT_FALSE(root.showsExport());
    told = 0;
    tables.landSearch(Page::ideas());
    EXPECT_EQ(told, 0);
}

} // namespace
} // namespace tallisk
