/*
 * Runs the description reader over arbitrary bytes, discarding the result and accepting a
 * ParseError as a normal outcome.
 */
#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"

using namespace tallisk;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        (void)PlayDetails::description(fuzz::bytes(data, size));
    } catch (const ParseError&) {
    }
    return 0;
}
