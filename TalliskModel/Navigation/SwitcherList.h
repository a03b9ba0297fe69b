#pragma once

#include "Navigation/Product.h"
#include "Records/Store.h"
#include "Navigation/SidebarLayout.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// The list logic of the app switcher: finding products by name, the short list of competitors
// seen lately, the noted list of products seen, the line naming whose competitor a product is and
// moving a keyboard selection. Plain functions of plain values.
namespace SwitcherList {

// One line of the switcher. Lists identify an entry by `id`.
struct Entry {
    std::string id; // the product's
    std::string name;
    // A stage text for the user's own products; for others, whose competitor they are.
    std::string detail;
    bool notOut = false;
    // Keyword positions in a top ten; none for competitors and for products not out.
    std::optional<int> topTen;
    bool current = false; // the product on screen
    // The first app's store and id, to find the icon; none when the product has no app.
    std::optional<Store> iconStore;
    std::optional<std::string> iconStoreID;

    bool operator==(const Entry&) const = default;
};

// The most products a search lists; the rest are counted in `more`.
inline constexpr std::size_t kFoundLimit = 50;
// The noted list keeps this many identifiers.
inline constexpr std::size_t kNotedLimit = 12;

template <typename T> struct Found {
    std::vector<T> found;
    int more = 0;
};

namespace detail {
// The positions of the matching names, best first, and how many matched past the limit.
std::pair<std::vector<std::size_t>, int>
search(std::string_view text, const std::vector<std::string>& names, const std::vector<bool>& mine);
} // namespace detail

// The items whose name holds the typed text, folded without regard to case, diacritics or width:
// the user's own first, then names that start with it, then names with a word that starts with
// it, then the rest, each group in the order a file browser sorts names. At most 50; `more`
// counts the others. A blank text finds nothing.
template <typename T, typename Name, typename Mine>
Found<T> search(std::string_view text, const std::vector<T>& items, Name name, Mine mine)
{
    std::vector<std::string> names;
    std::vector<bool> mines;
    names.reserve(items.size());
    mines.reserve(items.size());
    for (const T& item : items) {
        names.emplace_back(name(item));
        mines.push_back(mine(item));
    }
    auto [order, more] = detail::search(text, names, mines);
    Found<T> result;
    result.more = more;
    result.found.reserve(order.size());
    for (const std::size_t index : order)
        result.found.push_back(items[index]);
    return result;
}

Found<Product> search(std::string_view text, const std::vector<Product>& products);

// The competitors to list under "Recent Competitors": the one on screen first, then those noted
// (`ids`, newest first) up to 5, filled from `others` up to 3.
std::vector<Product> recent(const std::vector<std::string>& ids, const std::vector<Product>& others,
                            const std::optional<Product>& current);

// The noted list after seeing `id`: it first, the others after it, at most 12.
std::vector<std::string> noting(std::string_view id, const std::vector<std::string>& ids);

// "Competitor of <own product>" for a product one of whose apps competes with an app of an own
// product (`owners`: competing app id to own app id), else "Competitor".
std::string whose(const Product& product, const std::map<std::int64_t, std::int64_t>& owners,
                  const std::vector<Product>& products);

// The keyboard selection after a step of `step` in a list of `count`: it stops at either end;
// with nothing selected, a step back selects the last and any other the first.
std::optional<int> move(std::optional<int> index, int step, int count);

} // namespace SwitcherList

// How the sidebar's pieces (the app card, the switcher, the rows) act on the window.
struct SidebarActions {
    std::function<void(SidebarLayout::Item)> open;
    std::function<void(const std::string& productID)> choose;
    std::function<void()> addApp;
    std::function<void()> planApp;
    std::function<void()> allApps;
    std::function<void()> reportBug;
    std::function<void(const std::string& productID)> remove;
    std::function<SwitcherList::Entry(const Product&)> describe;
};

} // namespace tallisk
