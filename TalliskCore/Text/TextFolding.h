#pragma once

#include <string>
#include <string_view>

// Locale-free folding of keyword texts, for keys and comparisons made outside SQL.
namespace tallisk {

// The key under which every keyword feature files and joins a keyword text: the words (split at
// Unicode white space, empty pieces dropped) joined by one blank, then folded without regard to
// case and diacritics, with no locale. Width is not folded: a full-width letter keys apart from its
// ASCII twin. The result is canonically composed. Stored keys depend on this rule: never change it.
std::string termKey(std::string_view term);

// A text folded for finding names by what the user types: without regard to case, diacritics
// (every non-spacing mark goes) or full- and half-width forms, with no locale; white space and
// punctuation stay as they are. The result is canonically composed.
std::string searchFolded(std::string_view text);

// A listing text as the store rules compare it: canonically composed, then lower-cased with no
// locale. Diacritics and width stay, so "é" and "e" remain apart.
std::string composedLowercase(std::string_view text);

} // namespace tallisk
