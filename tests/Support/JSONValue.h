#pragma once

#include <nlohmann/json.hpp>

#include <iosfwd>

// For the tests that must hold decoded JSON (the coding of records, readers that take a decoded
// value). The members of the JSON value type are compiled once, in JSONValue.cpp, rather than in
// each such test file; build a value from text with parseJSON and write one with compactJSON.
extern template class nlohmann::basic_json<>;

namespace nlohmann {

// Compact text in test failure messages, without each test file compiling the JSON writer.
void PrintTo(const json& value, std::ostream* os);

} // namespace nlohmann
