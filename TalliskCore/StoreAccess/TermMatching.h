#pragma once

#include <string>
#include <string_view>

namespace tallisk::TermMatching {

// The one rule by which a store's echo of a search term counts as the term that was asked: both
// sides are composed canonically, folded without a locale (case, diacritics, full- and half-width
// forms) and have their white-space runs collapsed to one space, with none at either end.
std::string normalized(std::string_view text);

bool same(std::string_view a, std::string_view b);

} // namespace tallisk::TermMatching
