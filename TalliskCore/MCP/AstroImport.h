#pragma once

#include "Base/TalliskError.h"
#include "Records/AstroImportPlan.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/PopularityReading.h"
#include "Records/TrackedApp.h"
#include "Records/Store.h"

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class Connection;
class TalliskDatabase;

// A file that cannot be imported as another keyword tool's export: no text, no header naming the
// app name, app id, keyword and store domain columns, or more bytes than an export ever has.
class AstroImportError final : public TalliskError {
public:
    enum class Case { notAnAstroExport, tooLarge };
    static AstroImportError notAnAstroExport();
    static AstroImportError tooLarge();
    Case errorCase() const noexcept { return m_case; }
    std::optional<std::string> sentence() const override;

private:
    AstroImportError(Case errorCase, std::string text);
    Case m_case;
};

// Reading the CSV keyword export of Astro, another company's keyword tool. Pure functions of the
// file's bytes, callable from any thread.
namespace AstroImport {

// The most bytes read: an export of every keyword of many apps stays far below it.
inline constexpr std::size_t kMaxBytes = 20 * 1024 * 1024;

// One usable keyword line of the file. Cells are trimmed of white space and line breaks.
struct Row {
    std::string appName;
    std::string appID;    // App Store id, or whatever is held for an app not out
    std::string platform; // lower case; empty when the column is absent
    std::string keyword;
    std::string country;                    // the store domain, lower case
    std::optional<std::int64_t> popularity; // Apple's, 5 to 100 only
    std::optional<std::chrono::system_clock::time_point> lastUpdate;
    std::string note; // LF line breaks; empty when none
    std::vector<std::string> tags;

    bool operator==(const Row&) const = default;
};

struct Export {
    std::vector<Row> rows;     // in file order
    std::vector<Skip> skipped; // in file order, one per physical line left out

    bool operator==(const Export&) const = default;
};

// The rows and skipped lines of the file. Throws AstroImportError.
Export read(std::string_view bytes);
// The moment a cell names: "2024-05-08 23:30:00 +0000", ISO 8601 with an offset (and
// milliseconds or not), or a bare day at midnight UTC; none otherwise.
std::optional<std::chrono::system_clock::time_point> date(std::string_view text);
// The store of a lower-case platform word: iPhone (or none given), iPad or the Mac; none for any
// other platform.
std::optional<Store> store(std::string_view platform);
// Whether a record is damaged: it stops before a needed column, the file was cut off inside it (the
// last record, narrower than the header), a needed cell holds a line break, or another cell holds
// lines that read like records of the file (an app id of the file where the app id stands).
bool unreadable(const std::vector<std::string>& cells, const std::vector<std::size_t>& needed,
                std::size_t width, bool last, std::size_t idColumn,
                const std::set<std::string>& ids);

// -- Surveying and applying an import. Keys join their parts with "|"; keyword parts are NFC and
// lower case, so keywords differing only in case or accent composition are one search.

// Notes and tags an import would add to one keyword's concept.
struct NoteAddition {
    std::optional<std::int64_t> concept_; // none while the keyword has no concept yet
    std::string meaning;                  // the keyword, NFC and lower case
    std::vector<std::string> notes;       // in file order, each once
    std::vector<std::string> tags;        // as written; none the concept has, ignoring case
    bool operator==(const NoteAddition&) const = default;
};

// What an import would do, and the rows and figures it would write.
struct Survey {
    Plan plan;
    std::vector<Row> toTrack;
    std::vector<ImportedPopularity> popularities;
};

// A released app on a measured store: an App Store id of six digits or more.
bool released(const Row& row);
// The released rows in countries their store measures, one per app, store, country and keyword:
// the latest update wins, the first on a tie; in the order their keys first appear.
std::vector<Row> importable(const std::vector<Row>& rows);
// The week of a moment: its Sunday in UTC, "yyyy-MM-dd".
std::string week(std::chrono::system_clock::time_point moment);
std::string appKey(const Row& row);
std::string appKey(const TrackedApp& app);
std::string searchKey(const std::string& app, const Market& market, std::string_view keyword);
std::string phraseKey(const Market& market, std::string_view keyword);
// Whether `note` holds `line` as one of its whole lines.
bool holds(std::string_view note, std::string_view line);

Survey survey(const Export& file, Connection& c);
// The preview, in one read. Throws the database's errors.
Plan plan(const Export& file, const TalliskDatabase& db);
// Surveys again and writes apps, phrases, trackings from `today`, popularity figures, notes and
// tags in one write transaction: a failure leaves nothing. Gives the plan carried out.
Plan apply(const Export& file, TalliskDatabase& db, Day today,
           std::chrono::system_clock::time_point now);
Plan apply(const Export& file, Connection& c, Day today, std::chrono::system_clock::time_point now);
std::vector<NoteAddition> notes(const Export& file, Connection& c);
void keepNotes(const Export& file, Connection& c, std::chrono::system_clock::time_point at);

} // namespace AstroImport

} // namespace tallisk
