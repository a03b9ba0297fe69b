#include "AppModel/PageTable.h"
#include "Navigation/Page.h"
#include "Navigation/Product.h"
#include "Model/Support/EveryPageCase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unordered_set>
#include <variant>

namespace tallisk {
namespace {

TrackedApp navigationApp(std::int64_t id, Store store, std::string name, bool isMine)
{
    return TrackedApp{id,     store,       "store-" + std::to_string(id), std::move(name),
                      isMine, std::nullopt};
}

TEST(ProductGrouping, gathersOneNameAcrossStoresInOrderOfFirstAppearance)
{
    const auto products = groupProducts({
        navigationApp(1, Store::googlePlay, "Habits: Daily Tracker", true),
        navigationApp(2, Store::appStore, "Sleepy", false),
        navigationApp(3, Store::appStore, "Habits - Tracker", true),
        navigationApp(4, Store::mac, "Habits", true),
    });

    ASSERT_EQ(products.size(), 2u);
    const auto& habits = products[0];
    EXPECT_EQ(habits.id, "mine|Habits");
    EXPECT_EQ(habits.name, "Habits");
    EXPECT_TRUE(habits.isMine);
    // Slot order, not reading order.
    EXPECT_EQ(habits.stores(), (std::vector{Store::appStore, Store::mac, Store::googlePlay}));
    ASSERT_EQ(habits.apps().size(), 3u);
    EXPECT_EQ(habits.apps()[0].id, 3);
    EXPECT_EQ(habits.apps()[2].id, 1);
    EXPECT_FALSE(habits.app(Store::iPad).has_value());
    EXPECT_EQ(products[1].id, "watched|Sleepy");
}

TEST(ProductGrouping, aLaterAppOfTheSameKeyAndStoreTakesTheSlot)
{
    const auto products = groupProducts({
        navigationApp(1, Store::appStore, "Rival", false),
        navigationApp(2, Store::appStore, "Rival", false),
    });

    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].apps().size(), 1u);
    EXPECT_EQ(products[0].ios->id, 2);
}

TEST(ProductGrouping, ownAndWatchedAppsOfOneNameAreTwoProducts)
{
    const auto products = groupProducts({
        navigationApp(1, Store::appStore, "Focus", false),
        navigationApp(2, Store::appStore, "Focus", true),
    });

    ASSERT_EQ(products.size(), 2u);
    EXPECT_EQ(products[0].id, "watched|Focus");
    EXPECT_EQ(products[1].id, "mine|Focus");
}

TEST(ProductGrouping, aLabelMovesAnAppIntoTheLabelsProduct)
{
    auto labelled = navigationApp(2, Store::googlePlay, "Focus Timer Pro", true);
    labelled.label = "Focus";
    const auto products =
        groupProducts({navigationApp(1, Store::appStore, "Focus", true), labelled});

    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].android->id, 2);
}

TEST(ProductGrouping, aPlayOnlyProductHasOneStore)
{
    const auto products = groupProducts({navigationApp(7, Store::googlePlay, "Droid", true)});

    ASSERT_EQ(products.size(), 1u);
    EXPECT_EQ(products[0].apps().size(), 1u);
    EXPECT_EQ(products[0].stores(), std::vector{Store::googlePlay});
    EXPECT_FALSE(products[0].app(Store::appStore).has_value());
}

TEST(ProductValue, comparesAndHashesEverySlot)
{
    const auto one = groupProducts({navigationApp(1, Store::appStore, "Focus", true)})[0];
    auto other = one;
    other.ios->id = 2;

    EXPECT_NE(one, other);
    const std::unordered_set<Product> products{one, other, one};
    EXPECT_EQ(products.size(), 2u);
}

TEST(PageValue, comparesCaseAndPayload)
{
    EXPECT_EQ(Page::keyword(1, 2), Page::keyword(1, 2));
    EXPECT_NE(Page::keyword(1, 2), Page::keyword(1, 3));
    EXPECT_NE(Page::today("mine|A"), Page::today("mine|B"));
    // Same payload shape, different case.
    EXPECT_NE(Page::today("x"), Page::experiment("x", 0));

    const std::unordered_set<Page> pages{Page::keyword(1, 2), Page::keyword(1, 2),
                                         Page::keyword(1, 3), Page::market(1, "fr"),
                                         Page::settings()};
    EXPECT_EQ(pages.size(), 4u);
}

// The window model knows a page only by its row: a case without one would have no load, no app
// and no table, and a case with two would be loaded by whichever came first.
TEST(PageRows, everyPageCaseHasExactlyOneRowInTheOrderOfTheCases)
{
    const auto& rows = pageDescriptors();
    for (const Page& page : testing::everyPageCase()) {
        const auto index = page.value.index();
        const auto matching = std::count_if(rows.begin(), rows.end(),
                                            [&](const auto& row) { return row.matches(page); });
        EXPECT_EQ(matching, 1) << "page case " << index;
        ASSERT_LT(index, rows.size());
        EXPECT_TRUE(rows[index].matches(page)) << "page case " << index;
    }
    EXPECT_EQ(rows.size(), std::variant_size_v<Page::Value>);
}

struct PageKeyCase {
    const char* name;
    std::optional<Page> page;
    std::optional<std::string_view> key;
    bool underDayPage;
};

void PrintTo(const PageKeyCase& c, std::ostream* out)
{
    *out << c.name;
}

class PageKeys : public ::testing::TestWithParam<PageKeyCase> {};

TEST_P(PageKeys, nameTheMessageSlotOfTheEightDataPages)
{
    const auto& c = GetParam();
    EXPECT_EQ(pageKey(c.page), c.key);
    if (c.key) {
        EXPECT_TRUE(pageKeys().contains(*c.key));
    }
    if (c.page) {
        EXPECT_EQ(c.page->isUnderDayPage(), c.underDayPage);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PageKeys,
    ::testing::Values(PageKeyCase{"today", Page::today("mine|A"), "today", false},
                      PageKeyCase{"keywordTable", Page::keywordTable(), "keywordTable", false},
                      PageKeyCase{"keyword", Page::keyword(1, 2), "keyword", true},
                      PageKeyCase{"market", Page::market(1, "de"), "market", true},
                      PageKeyCase{"nameWatch", Page::nameWatch(1, "99"), "nameWatch", true},
                      PageKeyCase{"storeHistory", Page::storeHistory(), "storeHistory", false},
                      PageKeyCase{"competitors", Page::competitors(), "competitors", false},
                      PageKeyCase{"launchPlan", Page::launchPlan(), "launchPlan", false},
                      PageKeyCase{"ideas", Page::ideas(), std::nullopt, false},
                      PageKeyCase{"nextSteps", Page::nextSteps(), std::nullopt, false},
                      PageKeyCase{"proposer", Page::proposer(), std::nullopt, false},
                      PageKeyCase{"apps", Page::apps(), std::nullopt, false},
                      PageKeyCase{"settings", Page::settings(), std::nullopt, false},
                      PageKeyCase{"experiment", Page::experiment("mine|A", 3), std::nullopt, false},
                      PageKeyCase{"reviews", Page::reviews(), std::nullopt, false},
                      PageKeyCase{"niche", Page::niche(), std::nullopt, false},
                      PageKeyCase{"noPage", std::nullopt, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PageKeySet, holdsTheEightDataPagesOnly)
{
    EXPECT_EQ(pageKeys().size(), 8u);
}

} // namespace
} // namespace tallisk
