#pragma once

#include "Navigation/Page.h"
#include "Navigation/Product.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// Which page rows the sidebar shows, in which order and under which title, and which one is lit
// for the page on screen. Plain values: nothing here draws.
struct SidebarLayout {
    // The thirteen page rows, in the order of `kAllItems`.
    enum class Item {
        launchPlan,
        overview,
        keywords,
        competitors,
        reviews,
        traffic,
        toDo,
        listing,
        findKeywords,
        niche,
        planApp,
        apps,
        settings,
    };
    static constexpr std::array kAllItems{
        Item::launchPlan, Item::overview, Item::keywords, Item::competitors,  Item::reviews,
        Item::traffic,    Item::toDo,     Item::listing,  Item::findKeywords, Item::niche,
        Item::planApp,    Item::apps,     Item::settings};
    // The two fixed runs under the "New App" heading and at the bottom.
    static constexpr std::array kResearchItems{Item::niche, Item::planApp};
    static constexpr std::array kBottomItems{Item::apps, Item::settings};

    // The product on screen is one of the user's own that is not released yet: its rows are the
    // launch plan's, without reviews, traffic or the to-do list.
    bool notOut = false;

    std::vector<Item> top() const;
    std::vector<Item> improve() const;

    // The row's title in the interface language.
    static std::string_view title(Item item);
    // "Live, App Store", "Not out yet, Google Play", "Competitor, App Store and Google Play".
    static std::string stage(const Product& product, bool notOut);
    // The page a row opens; none for the rows that open something else: the overview and the
    // launch plan open the product on screen's first page, and `planApp` opens a sheet.
    static std::optional<Page> opens(Item item);
    // The row lit for a page: the row that opens it. A keyword, market or name-watch page keeps the
    // keywords row lit when it was opened from the keyword table (`keywordReturn`), else the
    // overview's. No page lights `planApp`: that row opens a sheet.
    static std::optional<Item> item(const std::optional<Page>& page,
                                    const std::optional<Page>& keywordReturn);

    bool operator==(const SidebarLayout&) const = default;
};

// The case name: "launchPlan", "toDo", ...
std::string_view sidebarItemName(SidebarLayout::Item item);

} // namespace tallisk
