/*
 * Turns the compressed bytes of one report segment into rows keyed by column name, then collects
 * the dates those rows name. The bytes pass through inflation, a UTF-8 check and line splitting in
 * that order, and each of these stages fails with the same error. The date lookup relies on the
 * header names having been lowercased while the rows were built.
 */
#include "History/AppleReportFile.h"

#include "Keeping/ArchiveError.h"
#include "Keeping/RawArchive.h"
#include "Text/UnicodeText.h"

namespace tallisk {

namespace {

std::vector<std::string_view> tabSeparated(std::string_view line)
{
    // Empty pieces are kept so that positions stay aligned with the header: "a\t\tb" gives "a", ""
    // and "b".
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    for (;;) {
        const auto tab = line.find('\t', start);
        pieces.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
        if (tab == std::string_view::npos) return pieces;
        start = tab + 1;
    }
}

} // namespace

AppleReportFileError::AppleReportFileError() : TalliskError("not an analytics report") {}

AppleReportFileError AppleReportFileError::notAReport()
{
    return AppleReportFileError();
}

std::vector<ReportRow> AppleReportFile::rows(std::string_view bytes, std::size_t limit)
{
    std::string text;
    try {
        text = RawArchive::gunzip(bytes, limit);
    } catch (const ArchiveError&) {
        throw AppleReportFileError::notAReport();
    }
    if (!isValidUTF8(text)) throw AppleReportFileError::notAReport();
    const auto lines = nonEmptyLines(text);
    if (lines.empty()) throw AppleReportFileError::notAReport();

    std::vector<std::string> columns;
    for (const auto name : tabSeparated(lines.front()))
        columns.push_back(lowercased(trimmedBlanksAndTabs(name)));
    std::vector<ReportRow> rows;
    // The header line is known to exist here, so the subtraction cannot wrap below zero.
    rows.reserve(lines.size() - 1);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto pieces = tabSeparated(lines[i]);
        // A line shorter than the header gets empty fields for the missing columns, and pieces
        // beyond the header are dropped.
        ReportRow row;
        // A later column of the same name wins.
        for (std::size_t column = 0; column < columns.size(); ++column)
            row[columns[column]] =
                column < pieces.size() ? std::string(trimmedBlanksAndTabs(pieces[column])) : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::set<Day> AppleReportFile::days(const std::vector<ReportRow>& rows)
{
    std::set<Day> days;
    for (const auto& row : rows) {
        const auto date = row.find("date");
        if (date == row.end()) continue;
        // A date that does not parse is left out without failing the file.
        if (const auto day = Day::parse(date->second)) days.insert(*day);
    }
    return days;
}

} // namespace tallisk
