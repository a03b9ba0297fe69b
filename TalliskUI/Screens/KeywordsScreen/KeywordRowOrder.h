#pragma once

#include "Navigation/KeywordFilter.h"
#include "ReadModels/Overview.h"

#include <optional>
#include <string>
#include <vector>

namespace tallisk {

struct KeywordNotes;

// The seven sortable columns of the keyword table, in table order.
enum class KeywordColumn { keyword, country, position, change, best, popularity, difficulty };

// The order of the keyword table: a column and a direction. Rows without a value for the column
// come last either way; ties fall back to the keyword, then the country code, both ascending.
// Texts compare by code point after canonical composition (capitals before small letters,
// accented letters after z, the same on every machine), never by a locale's collation.
struct KeywordSort {
    KeywordColumn column = KeywordColumn::position;
    bool ascending = true;

    // The order after a click on a column's title: the same column turns around; another starts
    // with the largest first for the change and the popularity (the biggest gains and the most
    // searched words are what people look for), smallest first for the others.
    KeywordSort choosing(KeywordColumn chosen) const;
    // Whether `a` goes strictly before `b`.
    bool operator()(const KeywordRow& a, const KeywordRow& b) const;

    bool operator==(const KeywordSort&) const = default;
};

// What narrows the keyword table, as the page holds it.
struct KeywordRowsChoice {
    KeywordFilter filter;
    std::optional<std::string> country; // a two-letter code; none for every country
    std::optional<std::string> tag;     // none for every keyword
    std::string query;                  // as typed in the search field
    KeywordSort sort;
};

namespace KeywordRowOrder {

// The distinct country codes of the rows, in display order: the main markets first in their fixed
// order, then the others by code (never by name, which changes with the language).
std::vector<std::string> countries(const std::vector<KeywordRow>& rows);
// The rows the table shows, in display order: the chosen country (only when some row has it),
// the tag (only with notes), the rank filter and the search text, then a stable sort. The search
// text is trimmed of blanks and tabs and matched, lower-cased, against the lower-cased keyword as
// whole characters: capitals and outer blanks do not matter, accents do.
std::vector<KeywordRow> shown(const std::vector<KeywordRow>& rows, const KeywordRowsChoice& choice,
                              const KeywordNotes* notes);
// Whether a row passes the rank filter.
bool passes(const KeywordFilter& filter, const KeywordRow& row);

} // namespace KeywordRowOrder

} // namespace tallisk
