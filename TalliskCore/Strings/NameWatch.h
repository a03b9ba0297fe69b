#pragma once

#include "Records/NameWatch.h"
#include "Records/Store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::NameWatch {

// The message of the another-app-on-your-name alert, written in the language in force when the
// alert is raised and stored as it is.

// `name`: the newcomer's name; `places`: where it showed up, in order.
std::string alert(std::string_view name, Store store,
                  const std::vector<::tallisk::NameWatch::Place>& places);
// The store inside the sentence: "the App Store on iPad" for the iPad store.
std::string_view on(Store store);
// Where the user's app stands in the same results, if among them.
std::string you(std::optional<std::int64_t> rank);

} // namespace tallisk::Strings::NameWatch
