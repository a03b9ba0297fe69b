/*
 * Parses raw bytes as a chart and checks each entry it yields, both alone and against the whole
 * reading's rank lookup. A ParseError ends the input quietly, since refusing the bytes is a valid
 * result.
 */
#include "FuzzInput.h"

#include "Records/AppFace.h"
#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreCharts.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const auto reading = AppStoreCharts::parse(fuzz::bytes(data, size));
        for (std::size_t i = 0; i < reading.entries.size(); ++i) {
            const auto& entry = reading.entries[i];
            fuzz::check(entry.position == static_cast<int>(i) + 1, "positions follow feed order");
            fuzz::check(!entry.id.empty(), "every entry has an id");
            // Not an equality, because an id may come twice: for a, b, a the third entry has
            // position 3 while its id ranks 1.
            fuzz::check(reading.rank(entry.id) <= entry.position, "rank is the first place");
            fuzz::check(!entry.artwork || detail::isAddress(*entry.artwork),
                        "artwork is an address");
            fuzz::check(!entry.developer || !entry.developer->empty(), "no empty developer");
        }
    } catch (const ParseError&) {
    }
    return 0;
}
