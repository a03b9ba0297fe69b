#include "FuzzInput.h"

#include "Records/ParseError.h"
#include "StoreAccess/GooglePlay/PlayDetails.h"

#include <nlohmann/json.hpp>

using namespace tallisk;

namespace {

void checkFace(const AppFace& face)
{
    fuzz::check(!face.icon || face.icon->ends_with("=s128"), "the icon is the 128-pixel one");
}

} // namespace

// The face of a details page; and, when the input is JSON, the face of it as an app record.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzz::bytes(data, size);
    try {
        checkFace(PlayDetails::face(input));
    } catch (const ParseError&) {
    }
    const auto record = nlohmann::json::parse(input, nullptr, false);
    if (!record.is_discarded()) checkFace(PlayDetails::face(&record));
    return 0;
}
