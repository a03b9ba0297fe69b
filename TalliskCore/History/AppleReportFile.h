#pragma once

#include "Base/TalliskError.h"
#include "History/ReportRow.h"
#include "Records/Day.h"

#include <cstddef>

#include <set>
#include <string_view>
#include <vector>

namespace tallisk {

// A downloaded analytics report segment that is not a report: it does not inflate to the end of a
// gzip or zlib stream, is not UTF-8, or holds no line.
class AppleReportFileError final : public TalliskError {
public:
    enum class Case { notAReport };
    static AppleReportFileError notAReport();
    Case errorCase() const noexcept { return Case::notAReport; }

private:
    AppleReportFileError();
};

// The files App Store Connect publishes analytics reports in: gzip-compressed tab-separated text
// with a header line. Pure; callable from any thread.
namespace AppleReportFile {

// The most a report file may inflate to unless the caller sets another cap.
inline constexpr std::size_t kMaxInflatedReportBytes = std::size_t{256} * 1024 * 1024;

// The rows of one file in line order; a file of only a header has none. Throws
// AppleReportFileError::notAReport, also for a file that inflates to more than `limit` bytes.
std::vector<ReportRow> rows(std::string_view bytes, std::size_t limit = kMaxInflatedReportBytes);

// The days the rows' "date" fields name, whatever else the rows hold: the days a report instance
// covers.
std::set<Day> days(const std::vector<ReportRow>& rows);

} // namespace AppleReportFile

} // namespace tallisk
