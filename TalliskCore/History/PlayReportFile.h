#pragma once

#include "Base/TalliskError.h"
#include "History/ReportRow.h"
#include "Records/PlayListing.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// A Play Console report file that is no report: no text in any encoding tried, no record, or a
// header without "date" or "store listing visitors".
class PlayReportFileError final : public TalliskError {
public:
    enum class Case { notAReport };
    static PlayReportFileError notAReport();
    Case errorCase() const noexcept { return Case::notAReport; }

private:
    PlayReportFileError();
};

// The CSV files of Play Console store-performance reports: their text, their records and the
// listing traffic they hold. Pure; callable from any thread.
namespace PlayReportFile {

// One record of a CSV text.
struct Record {
    std::vector<std::string> cells; // as written: a quoted cell's quotes removed, nothing trimmed
    int line = 1;                   // the line the record starts on, from 1
    int lines = 1;                  // 1 plus the line breaks inside its quoted cells

    bool operator==(const Record&) const = default;
};

// A quoted cell read from its opening quote.
struct QuotedCell {
    std::string text;
    std::size_t end = 0; // just after the closing quote
    int lineBreaks = 0;

    bool operator==(const QuotedCell&) const = default;
};

// The text of a file as UTF-8: by its byte-order mark (UTF-16 LE or BE, UTF-8) when it has one;
// else UTF-8, repaired when only a few sequences are broken; else the likeliest legacy encoding.
// None for bytes that are no text (a marked encoding that does not decode, or no encoding at all).
std::optional<std::string> decode(std::string_view bytes);
// The bytes read in Windows code page 1252, Mac OS Roman or ISO Latin-1: the reading with the most
// lower-case letters beyond ASCII, the earlier encoding on a tie. None when none reads.
std::optional<std::string> legacy(std::string_view bytes);
// The quoted cell opening at `from` (a double quote); none when the text ends inside it or
// something other than blanks stands between its closing quote and the next comma or line break.
std::optional<QuotedCell> quotedCell(std::string_view text, std::size_t from);
// Every record in file order. A line break is LF, CR LF or CR; an empty line is a record of one
// empty cell; a text ending in a line break gives no extra record.
std::vector<Record> records(std::string_view text);
// The cells of every record.
std::vector<std::vector<std::string>> csv(std::string_view text);
// The data rows of a report file, keyed by the header's names trimmed of blanks and tabs and
// lower-cased; empty lines are dropped. Throws PlayReportFileError::notAReport.
std::vector<ReportRow> rows(std::string_view bytes);
// The rows summed per day, traffic source and search term ("Other" and no term are the grouped
// term), sorted by day, source, then term with the grouped term last. Rows without a day are
// passed over; numbers that do not read count 0.
std::vector<PlayListingRow> listing(const std::vector<ReportRow>& rows);

} // namespace PlayReportFile

} // namespace tallisk
