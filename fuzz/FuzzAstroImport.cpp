/*
 * Takes one export through read, plan, apply and a second plan, to show that the preview matches
 * what is carried out and that importing twice changes nothing more. Input the reader refuses
 * stops before a database is made. Both plans use the same database, so the second sees what the
 * apply stored.
 */
#include "FuzzInput.h"

#include "MCP/AstroImport.h"
#include "Records/Day.h"
#include "Storage/TalliskDatabase.h"

#include <chrono>

using namespace tallisk;

namespace {

constexpr Day kToday{2024, 6, 3};
// This is 07:33:20 UTC on kToday, so the day and the moment agree, and being fixed they make each
// input replay the same.
const std::chrono::system_clock::time_point kNow{std::chrono::seconds(1'717'400'000)};

void checkExport(const AstroImport::Export& file)
{
    // Starting at 0 with a strict comparison requires line numbers from 1 upward: 2, 5 passes, 2,
    // 2 does not.
    std::int64_t lastSkip = 0;
    for (const auto& skip : file.skipped) {
        fuzz::check(skip.line > lastSkip, "skipped lines are in file order, each once");
        lastSkip = skip.line;
    }
    for (const auto& row : file.rows) {
        fuzz::check(!row.keyword.empty() && !row.country.empty() && !row.appID.empty(),
                    "a row names its app, keyword and country");
        fuzz::check(!row.popularity || (*row.popularity >= 5 && *row.popularity <= 100),
                    "a popularity is Apple's, 5 to 100");
        if (row.lastUpdate) {
            const auto week = AstroImport::week(*row.lastUpdate);
            fuzz::check(week.size() == 10 && Day::parse(week), "an update falls in a dated week");
        }
    }
}

} // namespace

// Any bytes as another keyword tool's export: read, planned on an empty database, applied, and
// planned again. The second plan finds everything in place and adds nothing.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    AstroImport::Export file;
    try {
        file = AstroImport::read(fuzz::bytes(data, size));
    } catch (const AstroImportError&) {
        return 0;
    }
    checkExport(file);

    auto db = TalliskDatabase::inMemory();
    // The plan must come before the apply, which fills the database the plan is measured against.
    const auto preview = AstroImport::plan(file, db);
    fuzz::check(AstroImport::apply(file, db, kToday, kNow) == preview,
                "an import carries out its preview");
    const auto again = AstroImport::plan(file, db);
    fuzz::check(again.searches == 0 && again.popularities == 0 && again.notes == 0 &&
                    again.tagged == 0,
                "a second plan adds nothing");
    for (const auto& app : again.apps)
        fuzz::check(!app.isNew && app.searches == 0, "a second plan adds no app");
    fuzz::check(again.skipped == preview.skipped, "a second plan leaves out the same lines");
    return 0;
}
