/*
 * Requests search completions for a prefix and reads the terms from the property list that comes
 * back. The structure is checked in full before any term is taken, so a wrong element late in the
 * list rejects the answer instead of cutting it short. The nodes belong to the tree held by the
 * root pointer, and the terms are copied out before it is released.
 */
#include "StoreAccess/AppStore/AppleHints.h"

#include "Records/ParseError.h"
#include "Records/Store.h"
#include "StoreAccess/AppStore/PropertyList.h"
#include "StoreAccess/StoreConstants.h"
#include "StoreAccess/Transport/QueryItems.h"

#include <plist/plist.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace tallisk::AppleHints {
namespace {

// The null test comes first because a lookup that finds nothing gives a null node.
bool isDictionary(plist_t node)
{
    return node && plist_get_node_type(node) == PLIST_DICT;
}

} // namespace

HTTPRequest request(std::string_view prefix, std::string_view storefrontID)
{
    // The id "12" gives "12-1," followed by the platform, and an empty id leaves "-1," at the
    // front.
    std::string storefront(storefrontID);
    storefront += "-1,";
    storefront += *searchPlatform(Store::appStore);
    return HTTPRequest(storeAddress(kAppStoreSearchHost, "/WebObjects/MZSearchHints.woa/wa/hints",
                                    {{"clientApplication", "Software"}, {"term", prefix}}),
                       "GET",
                       {{"User-Agent", std::string(StoreConstants::appStoreUA)},
                        {"X-Apple-Store-Front", std::move(storefront)}});
}

std::vector<std::string> parse(std::string_view body)
{
    const PropertyList::Ptr root = PropertyList::read(body);
    if (!root) throw ParseError::malformed("not a plist");

    // The root's type is tested first because the lookup by key applies to dictionaries only. The
    // node is borrowed from the root and must not be freed here.
    const plist_t hints =
        isDictionary(root.get()) ? plist_dict_get_item(root.get(), "hints") : nullptr;
    if (!hints || plist_get_node_type(hints) != PLIST_ARRAY) throw ParseError::missing("hints");
    const std::uint32_t count = plist_array_get_size(hints);
    for (std::uint32_t i = 0; i < count; ++i)
        if (!isDictionary(plist_array_get_item(hints, i))) throw ParseError::missing("hints");

    std::vector<std::string> terms;
    for (std::uint32_t i = 0; i < count; ++i) {
        const plist_t term = plist_dict_get_item(plist_array_get_item(hints, i), "term");
        // A hint without a text term is skipped, so there may be fewer terms than hints.
        if (!term || plist_get_node_type(term) != PLIST_STRING) continue;
        std::uint64_t length = 0;
        // The pointer belongs to the node, so the text is copied, using the reported length.
        const char* text = plist_get_string_ptr(term, &length);
        terms.emplace_back(text ? std::string(text, static_cast<std::size_t>(length))
                                : std::string());
    }
    return terms;
}

} // namespace tallisk::AppleHints
