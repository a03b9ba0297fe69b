/*
 * Turns the state of the window into what the sidebar shows: the rows, their texts and the one
 * that is lit. The two row lists depend on notOut alone, and the other functions work purely from
 * their arguments. Finding the lit row runs the row-to-page mapping of opens backwards, so a row
 * listed in kAllItems is lit for the page it opens unless an earlier check claims that page. A new
 * row needs its own case in title, opens and sidebarItemName.
 */
#include "Navigation/SidebarLayout.h"

#include "Strings/Export.h"
#include "Strings/Nav.h"
#include "Strings/Reviews.h"
#include "Strings/SideNav.h"
#include "Strings/Sidebar.h"
#include "Strings/Steps.h"

#include <algorithm>
#include <type_traits>

namespace tallisk {

namespace {

using Item = SidebarLayout::Item;

template <typename... Cases> bool isOneOf(const Page& page)
{
    // The fold stops at the first type that matches, and gives false for an empty list of types.
    return (page.is<Cases>() || ...);
}

} // namespace

std::vector<Item> SidebarLayout::top() const
{
    if (notOut) return {Item::launchPlan, Item::keywords, Item::competitors};
    return {Item::overview, Item::keywords, Item::competitors, Item::reviews, Item::traffic};
}

std::vector<Item> SidebarLayout::improve() const
{
    if (notOut) return {Item::listing, Item::findKeywords};
    return {Item::toDo, Item::listing, Item::findKeywords};
}

std::string_view SidebarLayout::title(Item item)
{
    switch (item) {
    case Item::launchPlan:
        return Strings::SideNav::launchPlan();
    case Item::overview:
        return Strings::Nav::overview();
    case Item::keywords:
        return Strings::Export::keywords();
    case Item::competitors:
        return Strings::Sidebar::competitors();
    case Item::reviews:
        return Strings::Reviews::title();
    case Item::traffic:
        return Strings::Nav::traffic();
    case Item::toDo:
        return Strings::Steps::sidebar();
    case Item::listing:
        return Strings::SideNav::writeYourListing();
    case Item::findKeywords:
        return Strings::Nav::findKeywords();
    case Item::niche:
        return Strings::SideNav::findANiche();
    case Item::planApp:
        return Strings::SideNav::planAnApp();
    case Item::apps:
        return Strings::SideNav::apps();
    case Item::settings:
        return Strings::Sidebar::settings();
    }
    // Reached only by a value outside the enum, as every enumerator returns above. Having this
    // here instead of a default case lets compilers warn when a new enumerator is not handled.
    return {};
}

std::string SidebarLayout::stage(const Product& product, bool notOut)
{
    // isMine is tested first, so a competitor is called a competitor even when notOut is true.
    const std::string_view role = !product.isMine ? Strings::Nav::competitor()
                                  : notOut        ? Strings::SideNav::notOutYet()
                                                  : Strings::SideNav::live();
    const auto stores = product.stores();
    // Any store in the list other than Google Play counts as the App Store, while Google Play
    // itself is read from the product's android part.
    const bool apple = std::any_of(stores.begin(), stores.end(),
                                   [](Store store) { return store != Store::googlePlay; });
    const bool play = product.android.has_value();
    return Strings::SideNav::stage(role, Strings::SideNav::stores(apple, play));
}

std::optional<Item> SidebarLayout::item(const std::optional<Page>& page,
                                        const std::optional<Page>& keywordReturn)
{
    if (!page) return std::nullopt;
    // The overview and the launch plan have no page in opens, so the loop below can never find
    // them; their pages are matched by hand, here and further down.
    if (isOneOf<Page::Today, Page::Experiment>(*page)) return Item::overview;
    if (isOneOf<Page::Keyword, Page::Market, Page::NameWatch>(*page)) {
        // keywordReturn matters for these three page types alone; without one the overview is lit.
        const bool fromTable = keywordReturn && keywordReturn->is<Page::KeywordTable>();
        return fromTable ? Item::keywords : Item::overview;
    }
    if (page->is<Page::LaunchPlan>()) return Item::launchPlan;
    for (const Item each : kAllItems) {
        const auto opened = opens(each);
        // Compares the kind of page and not what it carries, so a page lights its row whatever its
        // arguments. A competitors page, for example, passes launchPlan and overview, which open
        // nothing, then keywords, whose index differs, and stops at competitors. If two rows
        // opened the same kind of page, the one earlier in kAllItems would be lit.
        if (opened && opened->value.index() == page->value.index()) return each;
    }
    return std::nullopt;
}

std::optional<Page> SidebarLayout::opens(Item item)
{
    switch (item) {
    case Item::keywords:
        return Page::keywordTable();
    case Item::competitors:
        return Page::competitors();
    case Item::reviews:
        return Page::reviews();
    case Item::traffic:
        return Page::storeHistory();
    case Item::toDo:
        return Page::nextSteps();
    case Item::listing:
        return Page::proposer();
    case Item::findKeywords:
        return Page::ideas();
    case Item::niche:
        return Page::niche();
    case Item::apps:
        return Page::apps();
    case Item::settings:
        return Page::settings();
    case Item::launchPlan:
    case Item::overview:
    case Item::planApp:
        return std::nullopt;
    }
    return std::nullopt;
}

// Unlike the titles, these names do not follow the interface language. The views point at string
// literals, so they stay valid for as long as the program runs.
std::string_view sidebarItemName(Item item)
{
    switch (item) {
    case Item::launchPlan:
        return "launchPlan";
    case Item::overview:
        return "overview";
    case Item::keywords:
        return "keywords";
    case Item::competitors:
        return "competitors";
    case Item::reviews:
        return "reviews";
    case Item::traffic:
        return "traffic";
    case Item::toDo:
        return "toDo";
    case Item::listing:
        return "listing";
    case Item::findKeywords:
        return "findKeywords";
    case Item::niche:
        return "niche";
    case Item::planApp:
        return "planApp";
    case Item::apps:
        return "apps";
    case Item::settings:
        return "settings";
    }
    return {};
}

} // namespace tallisk
