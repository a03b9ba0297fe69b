/*
 * Gathers the user's own products, settles which one leads, then fills the names and looks up the
 * country by the id of the leading product's first app. Each lookup that comes up empty returns
 * early with what is filled so far.
 */
#include "Pages/Settings/AlertSubjects.h"

#include <algorithm>

namespace tallisk {

AlertSubjects
AlertSubjects::of(const Products& products, const std::optional<Product>& shown,
                  const std::map<std::int64_t, std::map<std::string, Market>>& markets)
{
    std::vector<const Product*> own;
    for (const auto& product : products)
        if (product.isMine) own.push_back(&product);
    const Product* leading = own.empty() ? nullptr : own.front();
    if (shown && shown->isMine)
        for (const auto* product : own)
            if (product->id == shown->id) leading = product;

    AlertSubjects subjects{{}, "us"};
    if (!leading) return subjects;
    subjects.appNames.push_back(leading->name);
    for (const auto* product : own)
        if (product->id != leading->id) subjects.appNames.push_back(product->name);

    const auto apps = leading->apps();
    if (apps.empty() || !apps.front().id) return subjects;
    // Markets "de" and "fr" give "de"; "de" and "us" leave the "us" set above.
    const auto found = markets.find(*apps.front().id);
    if (found == markets.end() || found->second.empty() || found->second.contains("us"))
        return subjects;
    // The map is ordered by country code.
    subjects.country = found->second.begin()->first;
    return subjects;
}

} // namespace tallisk
