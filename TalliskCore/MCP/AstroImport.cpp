/*
 * Turns the bytes of a keyword export into typed rows plus a list of the lines left out. The
 * reader decodes and splits the file, locates columns by header name, trims the cells and gathers
 * the app ids, and only then judges each record, because the damage check compares against the ids
 * of the whole file. A file unusable as a whole throws, a bad record is skipped, and a bad
 * optional cell merely yields no value. Nothing is kept between calls.
 */
#include "MCP/AstroImport.h"

#include "History/PlayReportFile.h"
#include "Records/Day.h"
#include "Records/InternetDate.h"
#include "Records/KeywordNotes.h"
#include "Strings/Import.h"
#include "Text/UnicodeText.h"

#include <algorithm>
#include <charconv>

namespace tallisk {

AstroImportError::AstroImportError(Case errorCase, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase)
{
}

AstroImportError AstroImportError::notAnAstroExport()
{
    return {Case::notAnAstroExport, "not an Astro export"};
}

AstroImportError AstroImportError::tooLarge()
{
    return {Case::tooLarge, "the file is larger than an Astro export"};
}

std::optional<std::string> AstroImportError::sentence() const
{
    // The text given to the base class is a fixed English one; this sentence comes from the string
    // table and depends on the case alone.
    return std::string(m_case == Case::tooLarge ? Strings::Import::tooLarge()
                                                : Strings::Import::notAnExport());
}

namespace AstroImport {

namespace {

// The columns of the header, lower case.
struct Columns {
    // These four must be in the header, or read refuses the file; their zeros are always
    // overwritten there.
    std::size_t appName = 0;
    std::size_t appID = 0;
    std::size_t keyword = 0;
    std::size_t country = 0;
    // The rest may be absent, and cellAt then gives an empty cell.
    std::optional<std::size_t> platform;
    std::optional<std::size_t> popularity;
    std::optional<std::size_t> lastUpdate;
    std::optional<std::size_t> note;
    std::optional<std::size_t> tags;
};

std::string trimmedCell(std::string_view cell)
{
    return std::string(trimmedWhitespace(cell));
}

// Matches the whole name exactly, so the header must already be trimmed and lower-cased. Of two
// columns with the same name the first counts.
std::optional<std::size_t> find(const std::vector<std::string>& header, std::string_view name)
{
    const auto found = std::find(header.begin(), header.end(), name);
    if (found == header.end()) return std::nullopt;
    return static_cast<std::size_t>(found - header.begin());
}

// An absent column and a record too short to reach it both read as an empty cell.
std::string cellAt(const std::vector<std::string>& cells, std::optional<std::size_t> column)
{
    return column && *column < cells.size() ? cells[*column] : std::string();
}

std::optional<std::int64_t> popularityOf(std::string_view cell)
{
    if (cell.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus, so a leading plus is dropped by hand.
    if (cell.front() == '+') cell.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), value);
    // The number must fill the cell: "45" gives 45, while "45%" stops early and gives none.
    if (error != std::errc() || end != cell.data() + cell.size()) return std::nullopt;
    if (value < 5 || value > 100) return std::nullopt;
    return value;
}

// Brings CR LF and lone CR down to LF: "a", CR, LF, "b", CR, "c" becomes three lines with one LF
// between each.
std::string noteOf(std::string_view cell)
{
    std::string note;
    for (std::size_t i = 0; i < cell.size(); ++i) {
        if (cell[i] == '\r') {
            note += '\n';
            if (i + 1 < cell.size() && cell[i + 1] == '\n') ++i;
        } else {
            note += cell[i];
        }
    }
    return trimmedCell(note);
}

// The length of the line break at `at` (CR LF counts as one), or 0.
std::size_t lineBreakAt(std::string_view text, std::size_t at)
{
    const auto rest = text.substr(at);
    // CR LF stands before the lone CR, or the pair would count as two breaks. The marks beyond
    // ASCII take several bytes, hence the returned length.
    for (const std::string_view mark :
         {"\r\n", "\n", "\v", "\f", "\r", "\u0085", "\u2028", "\u2029"}) {
        if (rest.starts_with(mark)) return mark.size();
    }
    return 0;
}

// The lines are views into the text and must not outlive it. Empty lines are dropped, so an index
// counts only lines with content.
std::vector<std::string_view> linesOf(std::string_view text)
{
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (const auto length = lineBreakAt(text, i)) {
            lines.push_back(text.substr(start, i - start));
            i += length;
            start = i;
        } else {
            ++i;
        }
    }
    lines.push_back(text.substr(start));
    std::erase_if(lines, [](std::string_view line) { return line.empty(); });
    return lines;
}

bool hasLineBreak(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (lineBreakAt(text, i)) return true;
    }
    return false;
}

// Days since 1970-01-01 of a calendar day.
std::int64_t daysFromCivil(std::int64_t year, unsigned month, unsigned day)
{
    // The year is counted from March, which puts the leap day at its end: January and February
    // belong to the year before. For 1970-01-01 that is year 1969, era 4, year of era 369, day of
    // year 306 and day of era 135080; 4 * 146097 + 135080 - 719468 gives 0.
    year -= month <= 2 ? 1 : 0;
    // Division truncates toward zero, so a negative year is shifted first to round down.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const auto yearOfEra = static_cast<unsigned>(year - era * 400);
    const unsigned dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const unsigned dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + static_cast<std::int64_t>(dayOfEra) - 719468;
}

// Reads `count` digits at `at` into `value`.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, int& value)
{
    // This bounds check lets callers pass positions past the end of a short text. On failure the
    // value may be half filled and is not to be used.
    if (at + count > text.size()) return false;
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

// An offset "+0200", "+02:00" or "Z", in seconds east of UTC.
std::optional<int> offsetOf(std::string_view text, bool colon)
{
    // The colon flag picks one of the two numeric forms and refuses the other; "Z" passes in both.
    // "-0330" without a colon gives -(3 * 3600 + 30 * 60) = -12600.
    if (text == "Z") return 0;
    if (text.size() != (colon ? 6u : 5u) || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    if (colon && text[3] != ':') return std::nullopt;
    int hours = 0;
    int minutes = 0;
    if (!digitsAt(text, 1, 2, hours) || !digitsAt(text, colon ? 4 : 3, 2, minutes))
        return std::nullopt;
    const int seconds = hours * 3600 + minutes * 60;
    return text[0] == '-' ? -seconds : seconds;
}

} // namespace

std::optional<std::chrono::system_clock::time_point> date(std::string_view text)
{
    int year = 0;
    int month = 0;
    int day = 0;
    // The length test comes first because the dashes are read by direct index.
    if (text.size() < 10 || !digitsAt(text, 0, 4, year) || text[4] != '-' ||
        !digitsAt(text, 5, 2, month) || text[7] != '-' || !digitsAt(text, 8, 2, day))
        return std::nullopt;
    // Only a real calendar day: no 31 April, no 29 February outside leap years.
    if (!Day::parse(text.substr(0, 10))) return std::nullopt;
    std::int64_t seconds = daysFromCivil(year, month, day) * 86400;
    if (text.size() > 10) {
        const char separator = text[10];
        int hour = 0;
        int minute = 0;
        int second = 0;
        // digitsAt checks its own bounds, but the colons are indexed directly, so the length test
        // must stand before them.
        if ((separator != ' ' && separator != 'T') || !digitsAt(text, 11, 2, hour) ||
            text.size() < 19 || text[13] != ':' || !digitsAt(text, 14, 2, minute) ||
            text[16] != ':' || !digitsAt(text, 17, 2, second) || hour > 23 || minute > 59 ||
            second > 59)
            return std::nullopt;
        auto rest = text.substr(19);
        std::optional<int> offset;
        // A space before the time calls for another space and an offset without colon; a "T" calls
        // for the offset right after the seconds or milliseconds, with a colon.
        if (separator == ' ') {
            if (!rest.starts_with(' ')) return std::nullopt;
            offset = offsetOf(rest.substr(1), false);
        } else {
            int millis = 0;
            // A fraction must have exactly three digits; they are checked and then dropped, so the
            // result is in whole seconds.
            if (rest.starts_with('.')) {
                if (!digitsAt(rest, 1, 3, millis)) return std::nullopt;
                rest.remove_prefix(4);
            }
            offset = offsetOf(rest, true);
        }
        if (!offset) return std::nullopt;
        // The offset is east of UTC, so it is subtracted: 23:30 at +0200 is 21:30 UTC.
        seconds += hour * 3600 + minute * 60 + second - *offset;
    }
    // A four-digit year can lie past what the clock holds (1600, 2300): that is no date.
    return clockInstant(std::chrono::sys_seconds(std::chrono::seconds(seconds)));
}

// Compares exactly, so the word must come lower-cased, as read leaves it.
std::optional<Store> store(std::string_view platform)
{
    if (platform.empty() || platform == "iphone") return Store::appStore;
    if (platform == "ipad") return Store::iPad;
    if (platform == "mac" || platform == "macos") return Store::mac;
    return std::nullopt;
}

bool unreadable(const std::vector<std::string>& cells, const std::vector<std::size_t>& needed,
                std::size_t width, bool last, std::size_t idColumn,
                const std::set<std::string>& ids)
{
    // One past the highest needed index. Once a record passes this test, read may index the needed
    // cells directly.
    const std::size_t reach =
        needed.empty() ? 1 : *std::max_element(needed.begin(), needed.end()) + 1;
    if (cells.size() < reach) return true;
    // Only the last record is held to the full width; an earlier one may lack optional cells at
    // its end.
    if (last && cells.size() < width) return true;
    for (std::size_t index = 0; index < cells.size(); ++index) {
        if (!hasLineBreak(cells[index])) continue;
        if (std::find(needed.begin(), needed.end(), index) != needed.end()) return true;
        const auto lines = linesOf(cells[index]);
        // The first line is the cell's own text; only later ones can be swallowed records. With
        // the id in column 1, a note whose second line is "Name,123456,word" is damage if 123456
        // is an app id of the file.
        for (std::size_t line = 1; line < lines.size(); ++line) {
            std::vector<std::string_view> pieces;
            std::string_view rest = lines[line];
            // A plain split at commas that gives quotes no meaning.
            for (auto comma = rest.find(','); comma != std::string_view::npos;
                 comma = rest.find(',')) {
                pieces.push_back(rest.substr(0, comma));
                rest.remove_prefix(comma + 1);
            }
            pieces.push_back(rest);
            if (idColumn >= pieces.size()) continue;
            auto id = pieces[idColumn];
            // The ids were trimmed when gathered, so the piece must be too before it is looked up.
            while (!id.empty() && (id.front() == ' ' || id.front() == '\t'))
                id.remove_prefix(1);
            while (!id.empty() && (id.back() == ' ' || id.back() == '\t'))
                id.remove_suffix(1);
            if (ids.contains(std::string(id))) return true;
        }
    }
    return false;
}

Export read(std::string_view bytes)
{
    // Checked before decoding, so an oversized file costs no further work.
    if (bytes.size() > kMaxBytes) throw AstroImportError::tooLarge();
    const auto text = PlayReportFile::decode(bytes);
    if (!text) throw AstroImportError::notAnAstroExport();
    auto records = PlayReportFile::records(*text);
    if (records.empty()) throw AstroImportError::notAnAstroExport();

    std::vector<std::string> header;
    for (const auto& cell : records.front().cells)
        header.push_back(lowercased(trimmedCell(cell)));
    const auto appName = find(header, "app name");
    const auto appID = find(header, "app id");
    const auto keyword = find(header, "keyword");
    const auto country = find(header, "store domain");
    if (!appName || !appID || !keyword || !country) throw AstroImportError::notAnAstroExport();
    const Columns columns{*appName,
                          *appID,
                          *keyword,
                          *country,
                          find(header, "platform"),
                          find(header, "popularity"),
                          find(header, "last update"),
                          find(header, "note"),
                          find(header, "tags")};
    std::vector<std::size_t> needed{columns.appName, columns.appID, columns.keyword,
                                    columns.country};
    if (columns.platform) needed.push_back(*columns.platform);
    // Counts up to the last named column, so empty cells trailing the header do not make a
    // complete last record look cut off.
    std::size_t width = 0;
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (!header[i].empty()) width = i + 1;
    }

    std::vector<PlayReportFile::Record> data;
    for (auto record = records.begin() + 1; record != records.end(); ++record) {
        for (auto& cell : record->cells)
            cell = trimmedCell(cell);
        const bool blank = std::all_of(record->cells.begin(), record->cells.end(),
                                       [](const std::string& cell) { return cell.empty(); });
        // Blank records vanish without being reported as skipped. They also cannot be the last
        // record, which keeps the cut-off test on real data.
        if (!blank) data.push_back(std::move(*record));
    }
    // Needs a pass of its own: a record may have swallowed lines bearing an id that first appears
    // further down.
    std::set<std::string> ids;
    for (const auto& record : data) {
        if (columns.appID < record.cells.size() && !record.cells[columns.appID].empty())
            ids.insert(record.cells[columns.appID]);
    }

    Export result;
    for (std::size_t i = 0; i < data.size(); ++i) {
        const auto& cells = data[i].cells;
        std::optional<Skip::Reason> reason;
        // Must come first, as the branches below index cells without a bounds check. A record with
        // several gaps gets only the first reason that fits.
        if (unreadable(cells, needed, width, i + 1 == data.size(), columns.appID, ids)) {
            reason = Skip::Reason::unreadable;
        } else if (cells[columns.appID].empty()) {
            reason = Skip::Reason::noApp;
        } else if (cells[columns.keyword].empty()) {
            reason = Skip::Reason::noKeyword;
        } else if (cells[columns.country].empty()) {
            reason = Skip::Reason::noCountry;
        }
        if (reason) {
            for (int line = data[i].line; line < data[i].line + data[i].lines; ++line)
                result.skipped.push_back({line, *reason});
            continue;
        }
        // An optional cell that does not parse never drops the row: a popularity of 3 or a
        // malformed date just leaves that field without a value.
        result.rows.push_back(
            {cells[columns.appName], cells[columns.appID],
             lowercased(cellAt(cells, columns.platform)), cells[columns.keyword],
             lowercased(cells[columns.country]), popularityOf(cellAt(cells, columns.popularity)),
             date(cellAt(cells, columns.lastUpdate)), noteOf(cellAt(cells, columns.note)),
             KeywordTags::split(cellAt(cells, columns.tags))});
    }
    return result;
}

} // namespace AstroImport

} // namespace tallisk
