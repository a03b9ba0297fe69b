/*
 * Feeds raw bytes to the category reader and demands that each key it returns is non-empty and
 * holds nothing but digits and minus signs. A ParseError is an accepted outcome.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/AppStore/AppStoreCharts.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        for (const auto& [id, category] : AppStoreCharts::categories(fuzz::bytes(data, size)))
            fuzz::check(!id.empty() && id.find_first_not_of("-0123456789") == std::string::npos,
                        "the key is a decimal id");
    } catch (const ParseError&) {
    }
    return 0;
}
