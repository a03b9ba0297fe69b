/*
 * Exports the final readings of a span of days as CSV text. A single read loads the keyword notes,
 * runs the joined query, and turns each row into sixteen values that pass through the cell quoting
 * before they are appended. The values are matched to the header by position alone.
 */
#include "Storage/CSVExport.h"

#include "Records/KeywordNotes.h"
#include "Storage/Statement.h"
#include "Storage/TalliskDatabase.h"
#include "Text/FormulaGuard.h"

#include <array>

namespace tallisk::CSVExport {

namespace {

// The inner joins drop a reading whose app, phrase, concept or market row is missing. The concept
// id is selected only to look up the note and is not exported. Ordering by app id keeps the lines
// of two apps with the same name apart.
constexpr std::string_view kFinals = R"SQL(
SELECT observation.day AS day, app.name AS app, app.store AS store, market.country AS country,
       concept.id AS concept_id, concept.label AS concept, phrase.text AS phrase,
       observation.status_kind AS status, observation.rank AS rank,
       observation.rank_min AS rank_min, observation.rank_max AS rank_max,
       observation.detail AS detail, observation.samples AS samples,
       observation.total_count AS results, observation.source AS source
FROM observation
JOIN app ON app.id = observation.app_id
JOIN phrase ON phrase.id = observation.phrase_id
JOIN concept ON concept.id = phrase.concept_id
JOIN market ON market.id = phrase.market_id
WHERE observation.sample = -1 AND observation.day BETWEEN ? AND ?
ORDER BY observation.day, app.id, market.country, phrase.text
)SQL";

// A NULL column becomes an empty cell, so a missing rank cannot be mistaken for a rank of 0.
std::string number(const Statement& row, std::string_view column)
{
    const auto value = row.optionalInt64(column);
    return value ? std::to_string(*value) : std::string();
}

// Two or more tags always put a comma in the text, so the cell is then quoted: a and b are written
// as "a, b" in one column.
std::string joined(const std::vector<std::string>& tags)
{
    std::string text;
    for (const auto& tag : tags) {
        if (!text.empty()) text += ", ";
        text += tag;
    }
    return text;
}

} // namespace

// An apostrophe in front of a value a spreadsheet would take for a formula, then double quotes
// around a value holding a comma, a double quote or a line break, its double quotes doubled.
std::string cell(std::string_view value)
{
    // The mark goes in before the quoting test, so it ends up inside the quotes: a marked =A1,B1
    // is written as "'=A1,B1".
    std::string marked = FormulaGuard::needsMark(value) ? "'" : "";
    marked += value;
    if (marked.find_first_of(",\"\n\r") == std::string::npos) return marked;
    std::string quoted = "\"";
    for (const char c : marked) {
        // A double quote inside the value is written twice: 5" disc becomes "5"" disc".
        if (c == '"') quoted += '"';
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

std::string finals(const TalliskDatabase& db, Day from, Day to)
{
    return db.read([&](Connection& c) {
        const auto notes = TalliskDatabase::keywordNotes(c);
        // The header line is written first, so a span without readings still gives a valid table.
        std::string text(header);
        text += '\n';
        Statement rows(c, kFinals);
        rows.bindAll(from.string(), to.string());
        while (rows.step()) {
            const auto note = notes.conceptNote(rows.int64("concept_id"));
            // The order must follow the header's columns; a new column needs a change in the
            // header, here and in the array size.
            const std::array<std::string, 16> values{rows.text("day"),
                                                     rows.text("app"),
                                                     rows.text("store"),
                                                     rows.text("country"),
                                                     rows.text("concept"),
                                                     rows.text("phrase"),
                                                     rows.text("status"),
                                                     number(rows, "rank"),
                                                     number(rows, "rank_min"),
                                                     number(rows, "rank_max"),
                                                     rows.optionalText("detail").value_or(""),
                                                     number(rows, "samples"),
                                                     number(rows, "results"),
                                                     rows.text("source"),
                                                     note.note,
                                                     joined(note.tags)};
            for (std::size_t i = 0; i < values.size(); ++i) {
                if (i > 0) text += ',';
                text += cell(values[i]);
            }
            text += '\n';
        }
        return text;
    });
}

} // namespace tallisk::CSVExport
