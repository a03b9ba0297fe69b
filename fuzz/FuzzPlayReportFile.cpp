#include "FuzzInput.h"

#include "History/PlayReportFile.h"

using namespace tallisk;

// Any bytes as a Play Console report: records account for every line of the text they come
// from, and the listing keeps its promises on whatever rows come out.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzz::bytes(data, size);
    if (const auto text = PlayReportFile::decode(input)) {
        int nextLine = 1;
        for (const auto& record : PlayReportFile::records(*text)) {
            fuzz::check(record.line == nextLine, "records follow each other line by line");
            fuzz::check(record.lines >= 1 && !record.cells.empty(), "a record spans its lines");
            nextLine = record.line + record.lines;
        }
    }
    try {
        const auto listing = PlayReportFile::listing(PlayReportFile::rows(input));
        for (std::size_t i = 0; i < listing.size(); ++i) {
            const auto& row = listing[i];
            fuzz::check(!row.searchTerm || !row.searchTerm->empty(), "a named term is not empty");
            if (i > 0) fuzz::check(listing[i - 1].day <= row.day, "rows are sorted by day");
        }
    } catch (const PlayReportFileError&) {
    }
    return 0;
}
