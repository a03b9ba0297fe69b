#pragma once

#include "Records/Day.h"

#include <string>
#include <string_view>

namespace tallisk {

class TalliskDatabase;

// The day's final readings of every tracked app and phrase as CSV text for spreadsheets, with each
// keyword's note and tags. A pure read; the caller decides where the text goes.
namespace CSVExport {

inline constexpr std::string_view header = "day,app,store,country,concept,phrase,status,rank,"
                                           "rank_min,rank_max,detail,samples,results,source,"
                                           "note,tags";

// One line per final reading from `from` to `to`, both included, by day, app id, country and
// phrase text; lines end with a line feed, the last one too. Readings and notes come from one
// state of the file. Throws the database's errors.
std::string finals(const TalliskDatabase& db, Day from, Day to);

// One CSV cell: an apostrophe in front of a value a spreadsheet would take for a formula, then
// double quotes around a value holding a comma, a double quote or a line break.
std::string cell(std::string_view value);

} // namespace CSVExport

} // namespace tallisk
