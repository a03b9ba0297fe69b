/*
 * Tells which pages are details of one app, and hashes a page for use as a key in unordered
 * containers. The hash starts from the case's index and mixes in the payload fields that equality
 * compares, so equal pages hash alike.
 */
#include "Navigation/Page.h"

#include <functional>

namespace tallisk {

bool Page::isUnderDayPage() const
{
    return is<Keyword>() || is<Market>() || is<NameWatch>();
}

std::optional<std::int64_t> Page::detailAppID() const
{
    // These are the same three cases as in `isUnderDayPage`; a new detail page has to be added to
    // both.
    if (const auto* keyword = as<Keyword>()) return keyword->appID;
    if (const auto* market = as<Market>()) return market->appID;
    if (const auto* nameWatch = as<NameWatch>()) return nameWatch->appID;
    return std::nullopt;
}

} // namespace tallisk

namespace {

void mixPageHash(std::size_t& seed, std::size_t value)
{
    // The shifted seed makes the order of calls count, so app 3 with phrase 8 and app 8 with
    // phrase 3 generally hash differently.
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace

std::size_t std::hash<tallisk::Page>::operator()(const tallisk::Page& page) const noexcept
{
    using tallisk::Page;
    // Cases without fields are told apart by this index alone: `KeywordTable` gives 1, `Ideas` 5.
    std::size_t seed = page.value.index();
    std::visit(
        [&seed](const auto& payload) {
            using Case = std::decay_t<decltype(payload)>;
            // A case with fields but no branch here would give all its pages one hash: still
            // correct, but slow to look up.
            if constexpr (std::is_same_v<Case, Page::Today>) {
                mixPageHash(seed, std::hash<std::string>{}(payload.productID));
            } else if constexpr (std::is_same_v<Case, Page::Keyword>) {
                mixPageHash(seed, std::hash<std::int64_t>{}(payload.appID));
                mixPageHash(seed, std::hash<std::int64_t>{}(payload.phraseID));
            } else if constexpr (std::is_same_v<Case, Page::Market>) {
                mixPageHash(seed, std::hash<std::int64_t>{}(payload.appID));
                mixPageHash(seed, std::hash<std::string>{}(payload.country));
            } else if constexpr (std::is_same_v<Case, Page::NameWatch>) {
                mixPageHash(seed, std::hash<std::int64_t>{}(payload.appID));
                mixPageHash(seed, std::hash<std::string>{}(payload.storeID));
            } else if constexpr (std::is_same_v<Case, Page::Experiment>) {
                mixPageHash(seed, std::hash<std::string>{}(payload.productID));
                mixPageHash(seed, std::hash<std::int64_t>{}(payload.experimentID));
            }
        },
        page.value);
    return seed;
}
