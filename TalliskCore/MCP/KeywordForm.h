#pragma once

#include <string>
#include <string_view>

namespace tallisk {

// The form in which an assistant's keyword is matched with a tracked one: composed, folded for
// case, diacritics and character width with no locale, its words joined by single blanks. A
// capital, an accent, a run of blanks or a full-width letter makes no difference.
std::string keywordForm(std::string_view text);

} // namespace tallisk
