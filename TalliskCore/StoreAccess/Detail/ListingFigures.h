#pragma once

#include <cstdint>
#include <string>

// How figures are written into a listing snapshot. Stored snapshots are compared day to day as
// text, so the form never follows the user's locale.
namespace tallisk::ListingFigures {

// One decimal, a point as separator, no grouping: 4.66 is "4.7", 4 is "4.0".
std::string rating(double value);
// Plain decimal digits: 12345 is "12345".
std::string count(std::int64_t value);

} // namespace tallisk::ListingFigures
