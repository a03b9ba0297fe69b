/*
 * Turns the raw bytes of a report into summed listing rows, in stages that each take the previous
 * one's output. decode settles the encoding and gives UTF-8, records cuts the text into cells with
 * quotedCell's help, rows keys the cells by the header's names, and listing sums them per day,
 * source and term. Bytes that are no report end in an exception from rows; past that point a bad
 * cell or date costs its own value or row and the rest still counts. The one piece of shared state
 * is a C locale, created on first use.
 */
#include "History/PlayReportFile.h"

#include "StoreAccess/HTMLText.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <locale.h>
#include <memory>
#include <tuple>
#include <unordered_map>

namespace tallisk {

namespace {

// Appends a code point as UTF-8.
void appendUTF8(std::string& out, UChar32 c)
{
    // The macro checks neither buffer size nor code point, so the buffer has room for the longest
    // sequence and callers must pass a valid code point. fromUTF16 refuses lone surrogates before
    // they get here.
    std::array<uint8_t, U8_MAX_LENGTH> buffer{};
    int32_t length = 0;
    U8_APPEND_UNSAFE(buffer.data(), length, c);
    out.append(reinterpret_cast<const char*>(buffer.data()), static_cast<std::size_t>(length));
}

// UTF-16 in the given byte order; none for an odd byte count or an unpaired surrogate.
std::optional<std::string> fromUTF16(std::string_view bytes, bool littleEndian)
{
    if (bytes.size() % 2 != 0) return std::nullopt;
    const auto unit = [&](std::size_t index) {
        // Through unsigned char, since a plain char above 0x7F may be negative and its sign bits
        // would spill into the other byte. Little-endian E9 00 gives 0x00E9, big-endian 00 E9 the
        // same.
        const auto first = static_cast<unsigned char>(bytes[2 * index]);
        const auto second = static_cast<unsigned char>(bytes[2 * index + 1]);
        return static_cast<char16_t>(littleEndian ? first | (second << 8) : (first << 8) | second);
    };
    const std::size_t units = bytes.size() / 2;
    std::string out;
    out.reserve(units);
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t lead = unit(i);
        // The trail of a proper pair is skipped further down, so a trail met here has no lead
        // before it.
        if (U16_IS_TRAIL(lead)) return std::nullopt;
        if (!U16_IS_LEAD(lead)) {
            appendUTF8(out, lead);
            continue;
        }
        // The end test comes first: a lead in the last unit has no unit(i + 1) to read.
        if (i + 1 == units || !U16_IS_TRAIL(unit(i + 1))) return std::nullopt;
        // D83D followed by DE00 becomes U+1F600, four bytes of UTF-8.
        appendUTF8(out, U16_GET_SUPPLEMENTARY(lead, unit(i + 1)));
        ++i;
    }
    return out;
}

// Lets unique_ptr close the converter on each way out of fromLegacy, the early returns included.
struct ConverterClose {
    void operator()(UConverter* converter) const noexcept { ucnv_close(converter); }
};

// The bytes in one ICU single-byte converter; none when a byte has no character in it.
std::optional<std::string> fromLegacy(std::string_view bytes, const char* encoding)
{
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterClose> converter(ucnv_open(encoding, &status));
    if (U_FAILURE(status)) return std::nullopt;
    // ICU's default is to put a substitute character where a byte has no mapping. Stopping instead
    // turns that byte into an error, which is how fromLegacy learns that the encoding does not
    // fit.
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                        &status);
    if (U_FAILURE(status)) return std::nullopt;
    std::string out;
    out.reserve(bytes.size());
    const char* source = bytes.data();
    const char* const end = source + bytes.size();
    while (source < end) {
        // Moves `source` past the bytes it used, which is what ends the loop.
        const UChar32 c = ucnv_getNextUChar(converter.get(), &source, end, &status);
        if (U_FAILURE(status)) return std::nullopt;
        appendUTF8(out, c);
    }
    return out;
}

// Calls `visit` with each code point of valid UTF-8 text.
template <typename Visit> void forEachCodePoint(std::string_view text, Visit visit)
{
    const auto* data = reinterpret_cast<const uint8_t*>(text.data());
    const auto length = static_cast<int32_t>(text.size());
    int32_t at = 0;
    while (at < length) {
        UChar32 c = 0;
        // U8_NEXT moves `at` on even over a broken sequence and then gives a negative value,
        // passed to `visit` as U+FFFD.
        U8_NEXT(data, at, length, c);
        visit(c < 0 ? 0xFFFD : c);
    }
}

bool isBlankOrTab(char c)
{
    return c == ' ' || c == '\t';
}

std::string_view trimmedCell(std::string_view cell)
{
    while (!cell.empty() && isBlankOrTab(cell.front()))
        cell.remove_prefix(1);
    while (!cell.empty() && isBlankOrTab(cell.back()))
        cell.remove_suffix(1);
    return cell;
}

// The length of the line break at `at`: 2 for CR LF, 1 for LF or CR, 0 for anything else.
std::size_t lineBreakAt(std::string_view text, std::size_t at)
{
    // `at` must be below the text's size, as this reads without a check; callers test the bound
    // first.
    if (text[at] == '\n') return 1;
    if (text[at] != '\r') return 0;
    return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
}

// strtod in the C locale whatever the desktop's, so "12.5" reads the same everywhere and a
// thousands separator never does.
locale_t cLocale()
{
    // Made once and kept for the life of the process; initialising a function's static is
    // thread-safe, so concurrent first calls share one locale.
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

// The whole cell as a number, rounded half away from zero; 0 for no number, a value that is not
// finite, or one of 10^12 or more.
std::int64_t cellNumber(std::string_view cell)
{
    if (cell.empty()) return 0;
    // strtod_l needs a terminating null, which a string_view does not promise.
    const std::string text(cell);
    char* end = nullptr;
    const double value = strtod_l(text.c_str(), &end, cLocale());
    // Anything left over makes the cell no number: "1,234" stops at the comma and counts 0, while
    // "12.5" is used up and gives 13.
    if (end != text.c_str() + text.size()) return 0;
    // strtod also reads "inf" and "nan". Turning those, or a value too large for 64 bits, into an
    // integer would be undefined, so both tests must come before the cast.
    if (!std::isfinite(value) || std::fabs(value) >= 1e12) return 0;
    return static_cast<std::int64_t>(std::round(value));
}

// What rows must share to be summed together. Two missing search terms are equal, so the grouped
// term forms one key per day and source.
struct ListingKey {
    Day day;
    std::string trafficSource;
    std::optional<std::string> searchTerm;

    bool operator==(const ListingKey&) const = default;
};

// Draws on the same fields that equality compares, so equal keys hash alike. A field that equality
// ignores must not be mixed in, or equal keys could land in different buckets.
struct ListingKeyHash {
    std::size_t operator()(const ListingKey& key) const noexcept
    {
        std::size_t seed = std::hash<Day>{}(key.day);
        const auto mix = [&seed](std::size_t value) {
            seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        };
        mix(std::hash<std::string>{}(key.trafficSource));
        mix(key.searchTerm ? std::hash<std::string>{}(*key.searchTerm) + 1 : 0);
        return seed;
    }
};

} // namespace

PlayReportFileError::PlayReportFileError() : TalliskError("not a Play Console report") {}

PlayReportFileError PlayReportFileError::notAReport()
{
    return PlayReportFileError();
}

// Takes the surest evidence first. A byte-order mark settles the encoding, so a marked file that
// does not decode is refused and not tried as anything else.
std::optional<std::string> PlayReportFile::decode(std::string_view bytes)
{
    if (bytes.starts_with("\xFF\xFE")) return fromUTF16(bytes.substr(2), true);
    if (bytes.starts_with("\xFE\xFF")) return fromUTF16(bytes.substr(2), false);
    if (bytes.starts_with("\xEF\xBB\xBF")) {
        // The mark has to go: left in, it would stick to the first header name and "date" would
        // not be found.
        const auto rest = bytes.substr(3);
        if (!isValidUTF8(rest)) return std::nullopt;
        return std::string(rest);
    }
    if (isValidUTF8(bytes)) return std::string(bytes);
    // A few broken sequences among many characters beyond ASCII: UTF-8 with some damage. Mostly
    // broken: the file is in another encoding.
    std::string repaired = HTMLText::decodeUTF8(bytes);
    std::size_t replaced = 0;
    std::size_t beyondASCII = 0;
    forEachCodePoint(repaired, [&](UChar32 c) {
        if (c == 0xFFFD)
            ++replaced;
        else if (c > 0x7F)
            ++beyondASCII;
    });
    // With 2 replacements among 40 other characters beyond ASCII the repaired text stays. A lone
    // E9 byte in otherwise plain ASCII counts 1 against 0 and goes to legacy, as does a tie.
    if (replaced < beyondASCII) return repaired;
    return legacy(bytes);
}

std::optional<std::string> PlayReportFile::legacy(std::string_view bytes)
{
    std::optional<std::string> best;
    std::size_t bestScore = 0;
    for (const char* encoding : {"windows-1252", "macintosh", "ISO-8859-1"}) {
        auto reading = fromLegacy(bytes, encoding);
        if (!reading) continue;
        std::size_t score = 0;
        forEachCodePoint(*reading, [&](UChar32 c) {
            // Lower-case letters outnumber capitals in ordinary text, so a wrong table shows by
            // its capitals and symbols. Byte E9 is "é" in windows-1252 but "È" in Mac OS Roman;
            // byte 8E is "Ž" in the first and "é" in the second.
            if (c > 0x7F && u_hasBinaryProperty(c, UCHAR_LOWERCASE)) ++score;
        });
        // Strictly higher: on a tie the earlier encoding stays.
        if (!best || score > bestScore) {
            best = std::move(reading);
            bestScore = score;
        }
    }
    return best;
}

// Scans from the opening quote to the first quote that is not doubled, then looks ahead to see
// whether the cell really ends there. On none, records takes the opening quote as an ordinary
// character.
std::optional<PlayReportFile::QuotedCell> PlayReportFile::quotedCell(std::string_view text,
                                                                     std::size_t from)
{
    QuotedCell cell;
    std::size_t at = from + 1;
    while (at < text.size()) {
        if (text[at] != '"') {
            // CR LF is taken as one break, so the count agrees with the line numbers in records;
            // the break itself stays in the cell as written.
            if (const auto lineBreak = lineBreakAt(text, at)) {
                ++cell.lineBreaks;
                cell.text.append(text.substr(at, lineBreak));
                at += lineBreak;
                continue;
            }
            cell.text.push_back(text[at++]);
            continue;
        }
        // Two quotes stand for one: the cell "a ""b""" reads as a "b".
        if (at + 1 < text.size() && text[at + 1] == '"') {
            cell.text.push_back('"');
            at += 2;
            continue;
        }
        // Set before the blanks are skipped: the look-ahead only checks them, and records still
        // adds them to the cell.
        cell.end = at + 1;
        std::size_t next = cell.end;
        while (next < text.size() && isBlankOrTab(text[next]))
            ++next;
        if (next == text.size() || text[next] == ',' || lineBreakAt(text, next) > 0) return cell;
        return std::nullopt;
    }
    return std::nullopt;
}

// Walks the text once, with `cell` and `cells` holding the record still open. `line` counts line
// breaks inside quoted cells too, while `recordLine` stays where the record began.
std::vector<PlayReportFile::Record> PlayReportFile::records(std::string_view text)
{
    std::vector<Record> records;
    std::string cell;
    std::vector<std::string> cells;
    bool atCellStart = true;
    int line = 1;
    int recordLine = 1;
    const auto endRecord = [&] {
        cells.push_back(std::move(cell));
        records.push_back(Record{std::move(cells), recordLine, line - recordLine + 1});
        // A moved-from string or vector has no promised content, so both are emptied before the
        // next record uses them.
        cell.clear();
        cells.clear();
    };

    std::size_t at = 0;
    while (at < text.size()) {
        // A quote further into a cell, as in 5" wide, is plain text.
        if (text[at] == '"' && atCellStart) {
            if (auto quoted = quotedCell(text, at)) {
                line += quoted->lineBreaks;
                cell = std::move(quoted->text);
                at = quoted->end;
                // Nothing is left to read at `at`; the cell is added to its record after the loop.
                if (at == text.size()) break;
                // The character after the closing quote is handled below: a comma, a line
                // break, or a blank that joins the cell.
                atCellStart = false;
            }
        }
        if (text[at] == ',') {
            cells.push_back(std::move(cell));
            cell.clear();
            atCellStart = true;
            ++at;
        } else if (const auto lineBreak = lineBreakAt(text, at)) {
            endRecord();
            ++line;
            recordLine = line;
            atCellStart = true;
            at += lineBreak;
        } else {
            cell.push_back(text[at]);
            atCellStart = false;
            ++at;
        }
    }
    // Closes a last line without a line break. Testing `cells` as well keeps the empty cell after
    // a final comma: "a," gives "a" and "".
    if (!cell.empty() || !cells.empty()) endRecord();
    return records;
}

std::vector<std::vector<std::string>> PlayReportFile::csv(std::string_view text)
{
    std::vector<std::vector<std::string>> cells;
    for (auto& record : records(text))
        cells.push_back(std::move(record.cells));
    return cells;
}

// The first record is the header and must name both required columns before any row is built. A
// header with no rows under it is still a report and gives an empty result.
std::vector<ReportRow> PlayReportFile::rows(std::string_view bytes)
{
    const auto text = decode(bytes);
    if (!text) throw PlayReportFileError::notAReport();
    const auto lines = csv(*text);
    if (lines.empty()) throw PlayReportFileError::notAReport();
    std::vector<std::string> columns;
    for (const auto& name : lines.front())
        columns.push_back(lowercased(trimmedCell(name)));
    const auto hasColumn = [&](std::string_view name) {
        return std::ranges::find(columns, name) != columns.end();
    };
    if (!hasColumn("date") || !hasColumn("store listing visitors"))
        throw PlayReportFileError::notAReport();

    std::vector<ReportRow> rows;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const auto& cells = lines[i];
        // An empty line arrives as one empty cell. A line of bare commas has several cells and
        // stays as a row of empty values.
        if (cells.size() == 1 && cells.front().empty()) continue;
        // Runs over the header's columns, not the record's cells: a short record is filled up with
        // empty strings and cells beyond the header are dropped.
        ReportRow row;
        // A later column of the same name wins.
        for (std::size_t column = 0; column < columns.size(); ++column)
            row[columns[column]] =
                column < cells.size() ? std::string(trimmedCell(cells[column])) : "";
        rows.push_back(std::move(row));
    }
    return rows;
}

// Sums through a hash map and sorts afterwards, so the order of the input rows does not matter.
std::vector<PlayListingRow> PlayReportFile::listing(const std::vector<ReportRow>& rows)
{
    std::unordered_map<ListingKey, PlayListingRow, ListingKeyHash> sums;
    for (const auto& row : rows) {
        if (row.empty()) continue;
        const auto date = row.find("date");
        if (date == row.end()) continue;
        const auto day = Day::parse(date->second);
        if (!day) continue;
        std::optional<std::string> term;
        const auto termCell = reportField(row, "search term");
        // "Other" in any letter case and an empty cell both leave the term unset, which puts them
        // under one key.
        if (!termCell.empty() && lowercased(termCell) != "other") term = std::string(termCell);
        ListingKey key{*day, std::string(reportField(row, "traffic source")), std::move(term)};
        // The zeroed row is inserted the first time a key turns up; later rows with that key get
        // the same entry and add to it.
        auto& sum =
            sums.try_emplace(key, PlayListingRow{key.day, key.trafficSource, key.searchTerm, 0, 0})
                .first->second;
        sum.visitors += cellNumber(reportField(row, "store listing visitors"));
        sum.acquisitions += cellNumber(reportField(row, "store listing acquisitions"));
    }
    std::vector<PlayListingRow> listing;
    listing.reserve(sums.size());
    for (auto& [key, row] : sums)
        listing.push_back(std::move(row));
    // The grouped term sorts after every named term of its day and source.
    std::ranges::sort(listing, [](const PlayListingRow& a, const PlayListingRow& b) {
        // false sorts before true, so rows with a term come first. Keys are unique, so there are
        // no ties through which the hash map's order could show. cref spares copying the strings
        // at each comparison.
        return std::make_tuple(a.day, std::cref(a.trafficSource), !a.searchTerm.has_value(),
                               std::cref(a.searchTerm)) <
               std::make_tuple(b.day, std::cref(b.trafficSource), !b.searchTerm.has_value(),
                               std::cref(b.searchTerm));
    });
    return listing;
}

} // namespace tallisk
