#pragma once

#include <string>
#include <vector>

namespace tallisk {

class Calendar;
struct StoreReview;
struct TrackedApp;

// A table the copy and export commands hand to spreadsheets: its name, its column headers and its
// rows of cell texts, one per column. The writers mark every cell a spreadsheet would read as a
// formula.
struct DataTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const DataTable&) const = default;

    // Headers then rows, cells quoted where they hold a separator; each line ends with a line feed.
    std::string csv() const;
    // Tab-separated for the clipboard: tabs and line breaks inside a cell become spaces.
    std::string tsv() const;
};

namespace DataTables {

// An app's reviews as the reviews page holds them, newest first, each written on the day it falls
// on in `calendar`. The given list is not changed.
DataTable reviews(const TrackedApp& app, const std::vector<StoreReview>& reviews,
                  const Calendar& calendar);

} // namespace DataTables

} // namespace tallisk
