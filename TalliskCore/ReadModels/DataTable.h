#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class Calendar;
struct StoreReview;
struct TrackedApp;

// A table the copy and export commands hand to spreadsheets: its name (also the base of the file
// name proposed when it is saved), its column headers and its rows of finished cell texts. A row is
// written with the cells it has, never padded or cut to the header's width. Both writers put an
// apostrophe in front of every cell a spreadsheet would read as a formula, except plain whole
// numbers, whose sign is data.
struct DataTable {
    std::string name;
    std::vector<std::string> columns;
    std::vector<std::vector<std::string>> rows;

    bool operator==(const DataTable&) const = default;

    // The whole content of a CSV file: a UTF-8 byte-order mark, the header, then the rows, every
    // line ended by CR LF. Fields are separated by ";" when `decimalSeparator` is exactly ",", so
    // that a locale writing 3,5 keeps its numbers in one field, and by "," otherwise. A cell that
    // holds the separator, a double quote, a CR or a LF is put in double quotes, its own doubled.
    std::string csv(std::string_view decimalSeparator) const;
    // Tab-separated text for the clipboard, lines ended by LF, no mark and no quoting: tabs and
    // line breaks inside a cell become one space each (CR LF counting as one break) first.
    std::string tsv() const;

    // An optional single "+" or "-" followed by one or more ASCII digits, and nothing else.
    static bool isPlainNumber(std::string_view text);
};

namespace DataTables {

// An app's reviews as the reviews page holds them, newest first, each written on the day it falls
// on in `calendar`. The given list is not changed.
DataTable reviews(const TrackedApp& app, const std::vector<StoreReview>& reviews,
                  const Calendar& calendar);

} // namespace DataTables

} // namespace tallisk
