/*
 * Runs the suggestion parser over arbitrary bytes, discarding the result and accepting a
 * ParseError as a normal outcome.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/GooglePlay/PlaySuggest.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)PlaySuggest::parse(fuzz::bytes(data, size));
    } catch (const ParseError&) {
    }
    return 0;
}
