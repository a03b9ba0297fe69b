#pragma once

#include "Records/ListingSlot.h"
#include "Records/Store.h"

#include <QFont>

#include <string>

namespace tallisk {

// How a listing's first two lines show in a store's search results on a phone: each on one line,
// cut with an ellipsis where it no longer fits. Lines are measured and drawn in the bundled system
// font, so the cut is the same on every machine (a phone's own font may cut a little elsewhere).
// Main thread only: measuring needs the application's fonts.
namespace SearchPreview {

// A font to measure and draw a line with.
struct Face {
    double size = 14;
    bool bold = false;
    bool operator==(const Face&) const = default;
};

inline constexpr Face kFirstLine{16, true};
inline constexpr Face kSecondLine{14, false};
// The phone the rows are measured on, in points.
inline constexpr double kPhoneWidth = 390;

// One line as the store shows it: the whole trimmed text, or its cut form ending in "…".
struct Fit {
    std::string text;
    bool cut = false;
    bool operator==(const Fit&) const = default;
};

// The two lines of one search result.
struct Row {
    Store store = Store::appStore;
    Fit first;
    Fit second;

    // The sentence under the mock: which lines the store cuts, or that nothing is cut.
    std::string note() const;
    bool operator==(const Row&) const = default;
};

// The face's font: the system font at its size, semibold for a bold face. A new font each time.
QFont font(const Face& face);
// The advance width of the text laid out on one line in the face's font.
double width(const std::string& text, const Face& face);
// The text trimmed of white space at both ends, cut character by character to the longest start
// that still fits `width` with "…" after it (spaces before the "…" dropped); a text exactly as
// wide as the row fits.
Fit fit(const std::string& text, const Face& face, double width);
// The width of a search result's lines: 198 points beside the App Store's button (the iPad and
// the Mac rows are the iPhone's), 282 on Google Play.
double rowWidth(Store store);
// The first two lines of the listing's store (name and subtitle, or title and short
// description), each fitted on its own.
Row row(const ListingText& text);

} // namespace SearchPreview

} // namespace tallisk
