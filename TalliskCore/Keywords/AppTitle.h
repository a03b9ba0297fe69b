#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Tells an app's name from a search phrase. Phrases gathered from the stores are often the name
// of an app rather than something people search to find apps of a kind.
namespace tallisk::AppTitle {

// The marks between an app's name and its tagline. A dash counts only with a space on each side
// ("e-mail" is a word, not a title).
inline constexpr std::array<std::string_view, 5> separators{":", "|", " - ", " \u2013 ",
                                                            " \u2014 "};

// The text contains one of the separators (case-sensitive, untrimmed).
bool looksLikeATitle(std::string_view text);

// The phrase is one of the names, whole or up to the earliest separator in it, compared by term
// key. An empty phrase names nothing.
bool isName(std::string_view term, const std::vector<std::string>& names);

} // namespace tallisk::AppTitle
