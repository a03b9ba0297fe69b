#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// Store answers that a test builds in code are JSON text put together from pieces. These helpers do
// the little that needs the JSON library, compiled once here rather than in every test file.
namespace tallisk::testing {

// `text` as a JSON string: quoted, with what needs it escaped.
std::string jsonString(std::string_view text);
// The items, each JSON text already, as one JSON array.
std::string jsonArray(std::initializer_list<std::string_view> items);

// Sets the JSON text `value` at a path of array indices inside the JSON text `document`, growing
// arrays with nulls on the way; an empty document counts as null. For the nested positional arrays
// that some stores answer with.
void placeAt(std::string& document, std::initializer_list<int> path, std::string_view value);

} // namespace tallisk::testing
