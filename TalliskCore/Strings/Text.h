#pragma once

// The text catalogue: every text the user reads, in English and in French, as literals of the
// program (no resource file, no lookup by key). Each topic is a namespace of `Strings` in a header
// of its own here (Strings::Errors in Strings/Errors.h, ...); to add one:
//
//   namespace tallisk::Strings::Export {
//   // Plain texts, one table: English and French side by side, exactly as the product words them.
//   inline constexpr Text day{"Day", "Jour"};
//   // A text that reads the same as another is an alias of it, never a copy:
//   inline constexpr const Text& week = Overview::week;
//   // Counted texts: `one` for exactly 1, `other` for every other count (0 included); {n} is the
//   // count in plain digits.
//   inline constexpr Counted rows{{"1 row", "1 ligne"}, {"{n} rows", "{n} lignes"}};
//   // Composed texts are functions, defined in the namespace's .cpp.
//   std::string ideas(std::string_view title);
//   }
//
//   // In the .cpp, the patterns of the composed texts form a second table, with the {names} of
//   // the wording; fill() puts the pieces in.
//   namespace { constexpr Text kIdeas{"Ideas · {title}", "Idées · {title}"}; }
//   std::string ideas(std::string_view title) { return fill(kIdeas(), {{"title", title}}); }
//
// Callers write Strings::Export::day(): a plain text returns the form of the language in force as
// a std::string_view into its literal, with no allocation; composed and counted texts return a
// std::string. The language is read at each call (Strings/Language.h), never cached.
//
// Typography: English uses ’ and “ ”; French uses the straight ' and « » with ordinary spaces
// inside and before ":" and ";"; "…" is one character; no text holds a no-break space except the
// French digit groups of Strings::grouped (U+202F). "Ranquill" is the product name, never elided.
// The catalogue's tests read every Text and Counted written in this folder from its sources and
// hold each to these rules, so a text written any other way (a bare literal in a function) escapes
// them: write every word the user reads as one of the two.

#include "Strings/Language.h"

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace tallisk::Strings {

// One text in its two languages.
struct Text {
    std::string_view en;
    std::string_view fr;

    constexpr std::string_view in(UILanguage language) const noexcept
    {
        return language == UILanguage::fr ? fr : en;
    }
    std::string_view operator()() const noexcept { return in(language()); }
};

// A counted text: the singular for exactly 1 and the plural for every other count, 0 included.
struct Counted {
    Text one;
    Text other;

    constexpr const Text& form(std::int64_t count) const noexcept
    {
        return count == 1 ? one : other;
    }
    // The form of the count with {n} written in plain digits.
    std::string operator()(std::int64_t count) const;
};

// A number in plain decimal digits: no grouping, a leading "-" when negative.
std::string digits(std::int64_t number);

// A piece of a composed text: the name inside the braces and what replaces it.
using Piece = std::pair<std::string_view, std::string_view>;

// The pattern with every {name} of `pieces` replaced; any other text, braces included, stays.
std::string fill(std::string_view pattern, std::initializer_list<Piece> pieces);

} // namespace tallisk::Strings
