#pragma once

#include "Niches/Ideas.h"
#include "ReadModels/DataTable.h"
#include "Records/Day.h"
#include "Records/ObservationStatus.h"
#include "Records/Store.h"

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;
struct KeywordDetailModel;
struct MarketModel;
struct OverviewModel;
struct TodayModel;

// The tables of the measuring pages as they leave the program, in the interface language: titles
// of parts joined by " · ", every number, rank and day already written, a missing value as an
// empty cell.
namespace DataTables {

// The cell of a reading: the rank; ">250" for a keyword not within the store's cap; the corrected
// word or "suspect" with the rank in parentheses when known; "measuring" before the first
// reading; "no measurement" for a failed or skipped one.
std::string position(const std::optional<ObservationStatus>& status);

// The keyword-by-country grid of the today page: one column per country shown, an empty cell
// where the keyword is not tracked.
DataTable today(const TodayModel& model);
// The overview's keyword table.
DataTable keywords(const OverviewModel& model);
// One market: its keywords with the first five apps of each search.
DataTable market(const MarketModel& model);
// One keyword's days: a row per day that has a reading.
DataTable keyword(const KeywordDetailModel& model);
// The ideas of a seed in the given order, each with its check looked up by `WordIdea::id()`.
DataTable ideas(std::string_view seed, Store store, std::string_view country,
                const std::vector<WordIdea>& ideas,
                const std::map<std::string, Ideas::Checked>& checks);

// Every final reading from `from` to `to` of the tracked apps and phrases, by day, app id, country
// code and keyword. Reads in one snapshot; readings of an app or phrase gone are left out. Throws
// the database's errors.
DataTable history(const TalliskDatabase& db, Day from, Day to);

} // namespace DataTables

} // namespace tallisk
