/*
 * Checks two pieces of window logic on plain values built in memory: which sidebar rows exist,
 * which one is lit and how a product's stage reads, then how the product switcher searches,
 * remembers, labels and steps through products. The two builder functions make the apps and
 * products that the later tests pass in. Most rules are written as tables of named cases, each run
 * as its own test. Titles, stages and owner labels depend on the current interface language, so
 * the tests that compare them hold a scoped language while they call.
 */
#include "Navigation/SidebarLayout.h"
#include "Navigation/SwitcherList.h"
#include "Strings/Language.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tallisk {
namespace {

using Item = SidebarLayout::Item;

// Gives every app the same name, so these tests tell products apart and not apps. The store ID
// follows from the number: 12 gives "id-12", and an app without an id gives "id-0".
TrackedApp sidebarApp(std::optional<std::int64_t> id, Store store, bool isMine = true)
{
    TrackedApp app;
    app.id = id;
    app.store = store;
    app.storeID = "id-" + std::to_string(id.value_or(0));
    app.name = "App";
    app.isMine = isMine;
    return app;
}

// Builds the id from ownership and name, so "A" becomes "mine|A" or "watched|A". The switcher
// tests write such ids by hand and rely on this form.
Product sidebarProduct(std::string name, bool isMine, std::vector<TrackedApp> apps = {})
{
    Product product;
    // Has to come before the name is moved on the next line, since a moved-from string no longer
    // holds a value to count on.
    product.id = (isMine ? "mine|" : "watched|") + name;
    product.name = std::move(name);
    product.isMine = isMine;
    for (auto& app : apps)
        product.app(app.store) = app;
    return product;
}

TEST(SidebarLayout, listsThirteenRowsWithTheirTitlesInBothLanguages)
{
    struct Row {
        Item item;
        const char* name;
        const char* en;
        const char* fr;
    };
    // The order matters as much as the texts: each row is compared with the item at the same index
    // of kAllItems.
    const std::vector<Row> rows{
        {Item::launchPlan, "launchPlan", "Launch Plan", "Plan de lancement"},
        {Item::overview, "overview", "Overview", "Vue d'ensemble"},
        {Item::keywords, "keywords", "Keywords", "Mots-clés"},
        {Item::competitors, "competitors", "Competitors", "Concurrents"},
        {Item::reviews, "reviews", "Reviews", "Avis"},
        {Item::traffic, "traffic", "Traffic", "Trafic"},
        {Item::toDo, "toDo", "To Do", "À faire"},
        {Item::listing, "listing", "Write Your Listing", "Écrire ta fiche"},
        {Item::findKeywords, "findKeywords", "Find Keywords", "Trouver des mots-clés"},
        {Item::niche, "niche", "Find a Niche", "Trouver une niche"},
        {Item::planApp, "planApp", "Plan an App", "Planifier une app"},
        {Item::apps, "apps", "Apps", "Apps"},
        {Item::settings, "settings", "Settings", "Réglages"},
    };
    // Stops the test on a mismatch, because the loop below indexes kAllItems by the length of this
    // table and could otherwise read past its end.
    ASSERT_EQ(SidebarLayout::kAllItems.size(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(SidebarLayout::kAllItems[i], rows[i].item);
        EXPECT_EQ(sidebarItemName(rows[i].item), rows[i].name);
        {
            // The inner block ends the English scope before the French one begins, so each title
            // is read with a single override in force.
            const Strings::ScopedLanguage scoped(UILanguage::en);
            EXPECT_EQ(SidebarLayout::title(rows[i].item), rows[i].en);
        }
        const Strings::ScopedLanguage scoped(UILanguage::fr);
        EXPECT_EQ(SidebarLayout::title(rows[i].item), rows[i].fr);
    }
}

TEST(SidebarLayout, aProductNotOutTradesOverviewReviewsTrafficAndToDoForItsLaunchPlan)
{
    // The flag says that the product is not out. With false there are five rows on top and three
    // to improve; with true, three and two, with the launch plan in first place. The extra
    // parentheses keep the commas of the braced list from being taken as macro arguments.
    EXPECT_EQ(SidebarLayout{false}.top(),
              (std::vector{Item::overview, Item::keywords, Item::competitors, Item::reviews,
                           Item::traffic}));
    EXPECT_EQ(SidebarLayout{false}.improve(),
              (std::vector{Item::toDo, Item::listing, Item::findKeywords}));
    EXPECT_EQ(SidebarLayout{true}.top(),
              (std::vector{Item::launchPlan, Item::keywords, Item::competitors}));
    EXPECT_EQ(SidebarLayout{true}.improve(), (std::vector{Item::listing, Item::findKeywords}));
}

// One page and the row it lights. The keywordReturn field is the page to go back to from a detail
// page, and an empty lit means that no row is lit. The name becomes part of the test's name, so it
// must be unique in the table and hold only letters and digits.
struct LitRowCase {
    const char* name;
    std::optional<Page> page;
    std::optional<Page> keywordReturn;
    std::optional<Item> lit;
};

class SidebarLitRow : public ::testing::TestWithParam<LitRowCase> {};

TEST_P(SidebarLitRow, lightsTheRowOfThePageOnScreen)
{
    EXPECT_EQ(SidebarLayout::item(GetParam().page, GetParam().keywordReturn), GetParam().lit);
}

// A keyword, market or name watch page has no row of its own and takes that of the page it was
// opened from: keyword(1, 2) lights Keywords when it returns to the table, and Overview when it
// returns to today. With nowhere to return to, a keyword falls back to Overview. An experiment
// lights Overview without any return page.
INSTANTIATE_TEST_SUITE_P(
    Pages, SidebarLitRow,
    ::testing::Values(
        LitRowCase{"noPage", std::nullopt, std::nullopt, std::nullopt},
        LitRowCase{"today", Page::today("mine|A"), std::nullopt, Item::overview},
        LitRowCase{"experiment", Page::experiment("mine|A", 3), std::nullopt, Item::overview},
        LitRowCase{"keywordFromOverview", Page::keyword(1, 2), Page::today("mine|A"),
                   Item::overview},
        LitRowCase{"keywordFromNowhere", Page::keyword(1, 2), std::nullopt, Item::overview},
        LitRowCase{"keywordFromTable", Page::keyword(1, 2), Page::keywordTable(), Item::keywords},
        LitRowCase{"marketFromTable", Page::market(1, "fr"), Page::keywordTable(), Item::keywords},
        LitRowCase{"nameWatchFromTable", Page::nameWatch(1, "x"), Page::keywordTable(),
                   Item::keywords},
        LitRowCase{"keywordTable", Page::keywordTable(), std::nullopt, Item::keywords},
        LitRowCase{"ideas", Page::ideas(), std::nullopt, Item::findKeywords},
        LitRowCase{"nextSteps", Page::nextSteps(), std::nullopt, Item::toDo},
        LitRowCase{"proposer", Page::proposer(), std::nullopt, Item::listing},
        LitRowCase{"storeHistory", Page::storeHistory(), std::nullopt, Item::traffic},
        LitRowCase{"competitors", Page::competitors(), std::nullopt, Item::competitors},
        LitRowCase{"apps", Page::apps(), std::nullopt, Item::apps},
        LitRowCase{"settings", Page::settings(), std::nullopt, Item::settings},
        LitRowCase{"reviews", Page::reviews(), std::nullopt, Item::reviews},
        LitRowCase{"launchPlan", Page::launchPlan(), std::nullopt, Item::launchPlan},
        LitRowCase{"niche", Page::niche(), std::nullopt, Item::niche}),
    [](const auto& info) { return std::string(info.param.name); });

// The notOut flag is passed apart from the product, so a case can pair it with a competitor, where
// it must have no effect.
struct StageCase {
    const char* name;
    UILanguage language;
    Product product;
    bool notOut;
    const char* expected;
};

class SidebarStage : public ::testing::TestWithParam<StageCase> {};

TEST_P(SidebarStage, namesTheRoleThenTheStores)
{
    // Must be alive during the call below, which builds its text in the current language.
    const Strings::ScopedLanguage scoped(GetParam().language);
    EXPECT_EQ(SidebarLayout::stage(GetParam().product, GetParam().notOut), GetParam().expected);
}

// The role comes first: a competitor stays "Competitor" even with notOut set, while an own product
// is "Live" or "Not out yet". The stores follow. A Mac app reads as "App Store", and so does a
// product with no app at all, so the line never ends after the role.
INSTANTIATE_TEST_SUITE_P(
    Products, SidebarStage,
    ::testing::Values(
        StageCase{
            "liveOnBoth", UILanguage::en,
            sidebarProduct("A", true,
                           {sidebarApp(1, Store::appStore), sidebarApp(2, Store::googlePlay)}),
            false, "Live, App Store and Google Play"},
        StageCase{
            "liveOnBothFr", UILanguage::fr,
            sidebarProduct("A", true,
                           {sidebarApp(1, Store::appStore), sidebarApp(2, Store::googlePlay)}),
            false, "En ligne, App Store et Google Play"},
        StageCase{"notOut", UILanguage::en,
                  sidebarProduct("A", true, {sidebarApp(1, Store::appStore)}), true,
                  "Not out yet, App Store"},
        StageCase{"competitorIgnoresNotOut", UILanguage::en,
                  sidebarProduct("B", false, {sidebarApp(1, Store::googlePlay, false)}), true,
                  "Competitor, Google Play"},
        StageCase{"macOnly", UILanguage::en, sidebarProduct("A", true, {sidebarApp(1, Store::mac)}),
                  false, "Live, App Store"},
        StageCase{"noApp", UILanguage::en, sidebarProduct("A", true), false, "Live, App Store"}),
    [](const auto& info) { return std::string(info.param.name); });

struct SearchCase {
    const char* name;
    std::string query;
    std::vector<Product> products;
    std::vector<std::string> found; // names, in order
};

class SwitcherSearch : public ::testing::TestWithParam<SearchCase> {};

// Compares names only, which is enough to show both what was found and in which order. The
// products are listed in each case in an order that the search is free to change.
TEST_P(SwitcherSearch, findsFoldedNamesOwnFirstThenByRankAndName)
{
    const auto result = SwitcherList::search(GetParam().query, GetParam().products);
    std::vector<std::string> names;
    for (const auto& product : result.found)
        names.push_back(product.name);
    EXPECT_EQ(names, GetParam().found);
    // Holds because each case has far fewer matches than the fifty at which the rest is only
    // counted.
    EXPECT_EQ(result.more, 0);
}

// Matches rank by place: at the start of the name, then at the start of a later word, then inside
// a word. For "fit" that gives "Fit Pro", then "Keep fit" and "Pro Fit" by name, then "Misfit".
// Ownership outweighs rank, so an own "Misfit" precedes a watched "Fit Pro". A hyphen starts a
// word too, which puts "My-ab tool" before "Slab". A query of spaces finds nothing, although "A b"
// contains one.
INSTANTIATE_TEST_SUITE_P(
    Queries, SwitcherSearch,
    ::testing::Values(
        SearchCase{"onlySpaces", "   ", {sidebarProduct("A b", false)}, {}},
        SearchCase{"trimmedAround",
                   " \tfit\n",
                   {sidebarProduct("Fit", false), sidebarProduct("Misfit", false)},
                   {"Fit", "Misfit"}},
        SearchCase{"accentInQuery",
                   "é",
                   {sidebarProduct("Évasion", false), sidebarProduct("evasion", false),
                    sidebarProduct("Box", false)},
                   {"Évasion", "evasion"}},
        SearchCase{"capitalsFindAccents", "CAFE", {sidebarProduct("café", false)}, {"café"}},
        SearchCase{"fullWidth", "ａｐｐ", {sidebarProduct("My App", false)}, {"My App"}},
        SearchCase{"ranksStartThenWordThenInside",
                   "fit",
                   {sidebarProduct("Misfit", false), sidebarProduct("Keep fit", false),
                    sidebarProduct("Pro Fit", false), sidebarProduct("Fit Pro", false)},
                   {"Fit Pro", "Keep fit", "Pro Fit", "Misfit"}},
        SearchCase{"ownBeforeAnyRank",
                   "fit",
                   {sidebarProduct("Fit Pro", false), sidebarProduct("Misfit", true)},
                   {"Misfit", "Fit Pro"}},
        SearchCase{"hyphenSplitsWords",
                   "ab",
                   {sidebarProduct("Slab", false), sidebarProduct("My-ab tool", false)},
                   {"My-ab tool", "Slab"}},
        SearchCase{"numbersByValue",
                   "app",
                   {sidebarProduct("App 10", false), sidebarProduct("App 2", false)},
                   {"App 2", "App 10"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Of 74 products, 73 match "timer"; 50 are returned and the other 23 are only counted. "Other"
// does not match and must not enter that count.
TEST(SwitcherSearch, foldsBeyondFiftyIntoMore)
{
    std::vector<Product> products;
    for (int i = 0; i < 73; ++i)
        products.push_back(sidebarProduct("Timer " + std::to_string(i), false));
    products.push_back(sidebarProduct("Other", false));

    const auto result = SwitcherList::search("timer", products);
    // Guards the indexed reads below, which need at least eleven results.
    ASSERT_EQ(result.found.size(), 50u);
    EXPECT_EQ(result.more, 23);
    EXPECT_EQ(result.found[0].name, "Timer 0");
    // Shows that numbers sort by value: in plain text order "Timer 10" would stand here, right
    // after "Timer 1".
    EXPECT_EQ(result.found[2].name, "Timer 2");
    EXPECT_EQ(result.found[10].name, "Timer 10");
}

TEST(SwitcherRecent, putsACompetitorOnScreenFirstThenNotedThenFills)
{
    const std::vector<Product> others{sidebarProduct("A", false), sidebarProduct("B", false),
                                      sidebarProduct("C", false), sidebarProduct("D", false),
                                      sidebarProduct("E", false), sidebarProduct("F", false),
                                      sidebarProduct("G", false)};
    // Joins the one-letter names into a string, so that a whole order can be compared at a glance.
    const auto names = [](const std::vector<Product>& products) {
        std::string out;
        for (const auto& p : products)
            out += p.name;
        return out;
    };
    // Two of these ids match nothing in the list of others, the own product and the one that is
    // gone, and both must be skipped without leaving a gap.
    const std::vector<std::string> ids{"watched|F", "mine|Own",  "watched|gone", "watched|D",
                                       "watched|C", "watched|B", "watched|A"};

    // E is on screen and leads, then the noted F, D, C and B follow. The list stops at five, so A
    // is left out.
    EXPECT_EQ(names(SwitcherList::recent(ids, others, others[4])), "EFDCB");
    // A current product already noted is not listed twice.
    EXPECT_EQ(names(SwitcherList::recent(ids, others, others[5])), "FDCBA");
    // Nothing noted: filled to three from the others, in order.
    EXPECT_EQ(names(SwitcherList::recent({}, others, std::nullopt)), "ABC");
    // One noted product is topped up to three with A and B. The fill does not go on to five.
    EXPECT_EQ(names(SwitcherList::recent({"watched|G"}, others, std::nullopt)), "GAB");
    // An own product on screen never comes first.
    EXPECT_EQ(names(SwitcherList::recent({"watched|G"}, others, sidebarProduct("Own", true))),
              "GAB");
    // With no others the result is empty, even though a competitor is on screen.
    EXPECT_TRUE(SwitcherList::recent(ids, {}, others[0]).empty());
}

TEST(SwitcherRecent, notesNewestFirstWithoutRepeatsAndKeepsTwelve)
{
    std::vector<std::string> twelve;
    for (int i = 0; i < 12; ++i)
        twelve.push_back("id" + std::to_string(i));

    // The list is full, so the new id goes in front and the oldest, "id11", drops off the end.
    const auto noted = SwitcherList::noting("new", twelve);
    ASSERT_EQ(noted.size(), 12u);
    EXPECT_EQ(noted.front(), "new");
    EXPECT_EQ(noted.back(), "id10");

    // Noting the id already in front changes nothing; a repeat must not push out the last entry.
    EXPECT_EQ(SwitcherList::noting("id0", twelve), twelve);
    EXPECT_EQ(SwitcherList::noting("b", {"a", "b", "c"}),
              (std::vector<std::string>{"b", "a", "c"}));
    EXPECT_EQ(SwitcherList::noting("a", {}), (std::vector<std::string>{"a"}));
}

TEST(SwitcherWhose, namesTheOwnProductOfTheFirstAppWithAnOwner)
{
    const Product mine = sidebarProduct(
        "Habits", true, {sidebarApp(1, Store::appStore), sidebarApp(2, Store::googlePlay)});
    const Product other = sidebarProduct("Sleep", true, {sidebarApp(3, Store::appStore)});
    // Its first app has no id, so it cannot be looked up among the owners and has to be passed
    // over.
    const Product rival = sidebarProduct("Rival", false,
                                         {sidebarApp(std::nullopt, Store::appStore, false),
                                          sidebarApp(11, Store::mac, false),
                                          sidebarApp(12, Store::googlePlay, false)});
    const std::vector<Product> products{mine, other, rival};

    const Strings::ScopedLanguage scoped(UILanguage::en);
    // The pairs lead from a rival app's id to the id of an own app. App 11 belongs to app 3, in
    // Sleep, and app 12 to app 2, in Habits. Sleep wins, so the Mac app is considered before the
    // Google Play one.
    EXPECT_EQ(SwitcherList::whose(rival, {{12, 2}, {11, 3}}, products), "Competitor of Sleep");
    EXPECT_EQ(SwitcherList::whose(rival, {{12, 2}}, products), "Competitor of Habits");
    // No product has an app 99, so the label falls back to the plain role.
    EXPECT_EQ(SwitcherList::whose(rival, {{12, 99}}, products), "Competitor");
    EXPECT_EQ(SwitcherList::whose(rival, {}, products), "Competitor");
    // Opened while the English scope is still alive; the innermost one decides the language.
    const Strings::ScopedLanguage french(UILanguage::fr);
    EXPECT_EQ(SwitcherList::whose(rival, {{12, 2}}, products), "Concurrent de Habits");
}

// An empty from means that nothing is selected yet, and an empty expected that nothing can be.
struct MoveCase {
    const char* name;
    std::optional<int> from;
    int step;
    int count;
    std::optional<int> expected;
};

class SwitcherMove : public ::testing::TestWithParam<MoveCase> {};

TEST_P(SwitcherMove, stopsAtEitherEnd)
{
    EXPECT_EQ(SwitcherList::move(GetParam().from, GetParam().step, GetParam().count),
              GetParam().expected);
}

// Moves do not wrap: 3 + 1 in a list of four stays at 3, and a stale 9 is brought back to 3 as
// well. With no selection, down starts at the first entry and up at the last, 4 - 1 = 3. An empty
// list has no selection to give.
INSTANTIATE_TEST_SUITE_P(Moves, SwitcherMove,
                         ::testing::Values(MoveCase{"downAtEnd", 3, 1, 4, 3},
                                           MoveCase{"upFromNothing", std::nullopt, -1, 4, 3},
                                           MoveCase{"downFromNothing", std::nullopt, 1, 4, 0},
                                           MoveCase{"upAtStart", 0, -1, 4, 0},
                                           MoveCase{"down", 1, 1, 4, 2},
                                           MoveCase{"emptyList", 0, -1, 0, std::nullopt},
                                           MoveCase{"outOfRangeClamped", 9, 1, 4, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
