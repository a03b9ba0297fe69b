#include "FuzzInput.h"

#include "History/AppleReportFile.h"
#include "History/SearchTraffic.h"
#include "Keeping/RawArchive.h"

using namespace tallisk;

namespace {

void readReport(std::string_view bytes)
{
    try {
        const auto rows = AppleReportFile::rows(bytes);
        const auto days = AppleReportFile::days(rows);
        for (const auto report : kAllAppleReports)
            for (const auto& count : SearchTraffic::counts(rows, report))
                fuzz::check(days.contains(count.day), "every count lies on a covered day");
    } catch (const AppleReportFileError&) {
    }
}

} // namespace

// Any bytes, as they come and compressed as the reports are: no failure but notAReport, and no
// count outside the days the file covers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzz::bytes(data, size);
    readReport(input);
    readReport(RawArchive::gzip(input));
    return 0;
}
