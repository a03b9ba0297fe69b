/*
 * Compiles the JSON value type's members once and prints values for test failures.
 */
#include "Support/JSONValue.h"

#include "Records/JSONCoding.h"

#include <ostream>

template class nlohmann::basic_json<>;

namespace nlohmann {

void PrintTo(const json& value, std::ostream* os)
{
    *os << tallisk::compactJSON(value);
}

} // namespace nlohmann
