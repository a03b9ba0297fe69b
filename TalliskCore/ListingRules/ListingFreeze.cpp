/*
 * Turns a typed list of field names into listing slots in one pass over the commas, using one
 * table of accepted names per store. A name missing from that table ends the pass with an error,
 * and the slots gathered before it are dropped. The gathered slots then serve as a membership
 * test: the result is built by walking the store's own slot list.
 */
#include "ListingRules/ListingFreeze.h"

#include "Strings/Finding.h"
#include "Strings/TextHelpers.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace tallisk {

namespace {

struct AcceptedName {
    std::string_view name;
    ListingSlot slot;
};

constexpr AcceptedName kPlayNames[] = {{"title", ListingSlot::title},
                                       {"short", ListingSlot::shortDescription},
                                       {"shortdescription", ListingSlot::shortDescription}};
constexpr AcceptedName kAppStoreNames[] = {{"name", ListingSlot::name},
                                           {"subtitle", ListingSlot::subtitle},
                                           {"keywords", ListingSlot::keywords}};

} // namespace

std::variant<std::vector<ListingSlot>, FreezeError> freeze(std::string_view names, Store store)
{
    const bool play = store == Store::googlePlay;
    const std::string_view shown = play ? "title, short" : "name, subtitle, keywords";
    std::vector<ListingSlot> chosen;
    std::size_t start = 0;
    // The bound is inclusive, so an empty last piece is still cut and skipped: for "name," start
    // goes 0, 5, 6 and the name slot alone is returned.
    while (start <= names.size()) {
        const std::size_t comma = std::min(names.find(',', start), names.size());
        const std::string piece =
            lowercased(trimmedBlanksAndTabs(names.substr(start, comma - start)));
        // Moving on before the empty check keeps the skip below from cutting the same piece
        // forever.
        start = comma + 1;
        if (piece.empty()) continue;
        std::optional<ListingSlot> slot;
        auto lookUp = [&](const auto& accepted) {
            for (const AcceptedName& a : accepted) {
                if (a.name == piece) slot = a.slot;
            }
        };
        if (play)
            lookUp(kPlayNames);
        else
            lookUp(kAppStoreNames);
        if (!slot) return FreezeError{Strings::Finding::notAField(piece, store, shown)};
        chosen.push_back(*slot);
    }
    std::vector<ListingSlot> result;
    for (ListingSlot slot : slots(store)) {
        if (std::find(chosen.begin(), chosen.end(), slot) != chosen.end()) result.push_back(slot);
    }
    return result;
}

} // namespace tallisk
