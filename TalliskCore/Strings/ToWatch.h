#pragma once

#include "Records/Day.h"
#include "Records/RivalChange.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::ToWatch {

// Words of the to-watch list on the overview and today pages.

// Tag on a new item, a new search result or a newcomer's result card (`new` is a C++ keyword).
inline constexpr Text newTag{"New", "Nouveau"};
// The second line of a name-watch alert.
inline constexpr Text nameWatchDetail{"Not in the top 5 the week before.",
                                      "Pas dans le top 5 la semaine d'avant."};
// Accessibility hint of a row that opens a page.
inline constexpr Text opensItsPage{"Opens where it shows up and since when.",
                                   "Ouvre où elle apparaît et depuis quand."};

// The title of a competitor-change entry: the alert's message without store, countries or final
// full stop. `app` is the competitor's name, unquoted.
std::string rivalChange(std::string_view app, Store store, const std::vector<RivalChange>& changes);
// The entry's detail line: where and when the changes were seen. The countries of all changes
// are named once each, in code order.
std::string rivalWhere(const std::vector<RivalChange>& changes, const Day& day, const Day& today);
std::string rivalWhere(const std::vector<std::string>& countries, const Day& day, const Day& today);

} // namespace tallisk::Strings::ToWatch
