/*
 * Holds the list logic behind the app switcher, as functions that keep no state between calls. A
 * name search passes through the template in the header, which collects names and ownership flags,
 * to detail::search, which ranks positions; the template then copies the items at those positions.
 * The noted identifiers that noting produces are in the order recent expects, newest first.
 */
#include "Navigation/SwitcherList.h"

#include "Strings/Nav.h"
#include "Strings/SideNav.h"
#include "Text/NameOrder.h"
#include "Text/TextFolding.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <unordered_map>

namespace tallisk::SwitcherList {

namespace detail {

// names and mine run in parallel: mine must have an entry for each name, and the positions
// returned index both.
std::pair<std::vector<std::size_t>, int>
search(std::string_view text, const std::vector<std::string>& names, const std::vector<bool>& mine)
{
    const std::string query = searchFolded(trimmedWhitespace(text));
    if (query.empty()) return {};

    struct Match {
        std::size_t index;
        bool mine;
        int rank;
        std::string folded;
    };
    std::vector<Match> matches;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string folded = searchFolded(names[i]);
        const auto at = folded.find(query);
        if (at == std::string::npos) continue;
        // For the query "no", "Notes" gets 0, "My Notes" gets 1 and "Piano" gets 2; a lower rank
        // sorts earlier.
        int rank = 2;
        if (at == 0) {
            rank = 0;
        } else {
            const auto words = alphanumericWords(folded);
            if (std::any_of(words.begin(), words.end(),
                            [&](std::string_view word) { return word.starts_with(query); }))
                rank = 1;
        }
        matches.push_back({i, mine[i], rank, std::move(folded)});
    }

    const NameOrder nameOrder;
    // Ownership outweighs rank, so an own app with the text mid-word still comes before a
    // competitor whose name starts with it. Names that tie on everything keep their input order
    // because the sort is stable.
    std::stable_sort(matches.begin(), matches.end(), [&](const Match& a, const Match& b) {
        if (a.mine != b.mine) return a.mine;
        if (a.rank != b.rank) return a.rank < b.rank;
        return nameOrder(a.folded, b.folded);
    });

    std::vector<std::size_t> order;
    const std::size_t kept = std::min(matches.size(), kFoundLimit);
    order.reserve(kept);
    for (std::size_t i = 0; i < kept; ++i)
        order.push_back(matches[i].index);
    // With 53 matches, 50 positions are returned and 3 are counted as more.
    return {std::move(order), static_cast<int>(matches.size() - kept)};
}

} // namespace detail

Found<Product> search(std::string_view text, const std::vector<Product>& products)
{
    return search(
        text, products, [](const Product& p) -> const std::string& { return p.name; },
        [](const Product& p) { return p.isMine; });
}

std::vector<Product> recent(const std::vector<std::string>& ids, const std::vector<Product>& others,
                            const std::optional<Product>& current)
{
    constexpr std::size_t kMost = 5;
    constexpr std::size_t kLeast = 3;

    // The keys and pointers refer into others, which must stay unchanged while the map is used.
    // try_emplace keeps the first product when an id occurs twice.
    std::unordered_map<std::string_view, const Product*> byID;
    for (const Product& product : others)
        byID.try_emplace(product.id, &product);

    std::vector<Product> result;
    const auto holds = [&](std::string_view id) {
        return std::any_of(result.begin(), result.end(),
                           [&](const Product& p) { return p.id == id; });
    };
    // The product on screen is listed only if it is a competitor that others still contains, and
    // it counts towards both limits below.
    if (current && !current->isMine && byID.contains(current->id)) result.push_back(*current);
    for (const std::string& id : ids) {
        if (result.size() >= kMost) break;
        const auto found = byID.find(id);
        if (found != byID.end() && !holds(id)) result.push_back(*found->second);
    }
    // With C on screen, C and A noted, and A, B, C, D in others, the list is C, A after the noted
    // ones, and B fills it up to three.
    for (const Product& product : others) {
        if (result.size() >= kLeast) break;
        if (!holds(product.id)) result.push_back(product);
    }
    return result;
}

std::vector<std::string> noting(std::string_view id, const std::vector<std::string>& ids)
{
    std::vector<std::string> result{std::string(id)};
    for (const std::string& other : ids)
        if (other != id) result.push_back(other);
    // Cuts from the end, so the identifier seen longest ago goes first. Noting one already in the
    // list moves it to the front without lengthening the list.
    if (result.size() > kNotedLimit) result.resize(kNotedLimit);
    return result;
}

std::string whose(const Product& product, const std::map<std::int64_t, std::int64_t>& owners,
                  const std::vector<Product>& products)
{
    std::optional<std::int64_t> owner;
    for (const TrackedApp& app : product.apps()) {
        if (!app.id) continue;
        // The first app with an entry in owners decides; later apps of the product are not looked
        // at.
        if (const auto found = owners.find(*app.id); found != owners.end()) {
            owner = found->second;
            break;
        }
    }
    if (!owner) return std::string(Strings::Nav::competitor());
    for (const Product& candidate : products) {
        if (!candidate.isMine) continue;
        const auto apps = candidate.apps();
        // owner is set by now, so an app without an id cannot match it. When no own product holds
        // the owner, the plain text below is used.
        if (std::any_of(apps.begin(), apps.end(),
                        [&](const TrackedApp& app) { return app.id == owner; }))
            return Strings::SideNav::competitorOf(candidate.name);
    }
    return std::string(Strings::Nav::competitor());
}

std::optional<int> move(std::optional<int> index, int step, int count)
{
    // Must come before the clamp, whose upper bound would otherwise fall below its lower one. The
    // clamp also pulls in an index left from a longer list: 7 with a step of 1 in a list of 5
    // gives 4.
    if (count <= 0) return std::nullopt;
    if (!index) return step < 0 ? count - 1 : 0;
    return std::clamp(*index + step, 0, count - 1);
}

} // namespace tallisk::SwitcherList
