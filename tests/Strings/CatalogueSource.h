#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallisk::testing {

// One text of the catalogue as its source writes it: a plain text, one form of a counted text, or
// the pattern of a composed text with its {names} still in.
struct CatalogueLiteral {
    std::string where; // "Seal.cpp: kComplete", "Errors.h: unexpected"
    std::string en;
    std::string fr;
};

// Every Text and Counted written in the catalogue's sources (the .h and .cpp files of `folder`),
// public tables and the private patterns of composed texts alike, in file order. A text is found
// because it is written as one, not because a list names it: a text added anywhere in the folder
// is in the result. Aliases (`const Text& a = b`) are skipped, as they add no text of their own.
// Throws std::runtime_error for a declaration whose literals cannot be read as pairs of English
// and French, so that a new shape of declaration is noticed rather than skipped.
std::vector<CatalogueLiteral> catalogueLiterals(const std::filesystem::path& folder);

} // namespace tallisk::testing
