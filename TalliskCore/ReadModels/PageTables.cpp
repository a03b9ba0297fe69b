/*
 * Turns read models into tables of finished text: a joined title, the column headings, then the
 * rows. Each builder writes headings and cells in separate lists that are matched by position
 * alone, so a column added, moved or dropped in one has to change in the other too. Readings in
 * all the builders are worded by the one status function, so the same status reads alike in each
 * table.
 */
#include "ReadModels/PageTables.h"

#include "ReadModels/KeywordDetail.h"
#include "ReadModels/Market.h"
#include "ReadModels/Overview.h"
#include "ReadModels/Today.h"
#include "Records/Competition.h"
#include "Records/TrackedApp.h"
#include "Strings/Competition.h"
#include "Strings/Export.h"
#include "Strings/Nav.h"
#include "Strings/Status.h"
#include "Strings/TextHelpers.h"

#include <array>
#include <variant>

namespace tallisk::DataTables {

namespace {

constexpr std::string_view kTitleJoin = " · ";

// A separator goes in only once the title has text: "A" and "B" give "A · B", and an empty first
// part leaves no leading separator, though a later empty part still adds one. The parts may be
// views of temporaries in the caller's expression, since the result holds its own copy.
std::string titled(std::initializer_list<std::string_view> parts)
{
    std::string title;
    for (const auto part : parts) {
        if (!title.empty()) title += kTitleJoin;
        title += part;
    }
    return title;
}

// Only a missing number gives an empty cell; zero is written out like any other.
std::string numberCell(const std::optional<std::int64_t>& number)
{
    return number ? Strings::digits(*number) : std::string();
}

// The text "x" with rank 12 becomes "x (12)"; without a rank it stays as it is.
std::string withRank(std::string text, const std::optional<std::int64_t>& rank)
{
    if (rank) text += " (" + Strings::digits(*rank) + ")";
    return text;
}

// Level, difficulty and median reviews, in that order; three empty cells without competition.
std::array<std::string, 3> competitionCells(const std::optional<Competition>& competition)
{
    if (!competition) return {};
    return {std::string(Strings::Competition::level(competition->level)),
            Strings::digits(competition->difficulty()),
            Strings::digits(competition->medianReviews)};
}

std::string appPart(const TrackedApp& app)
{
    return app.displayName();
}

} // namespace

std::string position(const std::optional<ObservationStatus>& status)
{
    if (!status) return std::string(Strings::Status::inProgress());
    return std::visit(
        [](const auto& value) -> std::string {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, ObservationStatus::Measured>) {
                return Strings::digits(value.rank);
            } else if constexpr (std::is_same_v<Value, ObservationStatus::NotRanked>) {
                return ">" + Strings::digits(value.cap);
            } else if constexpr (std::is_same_v<Value, ObservationStatus::Corrected>) {
                return withRank(Strings::Status::correctedTo(value.to), value.rank);
            } else if constexpr (std::is_same_v<Value, ObservationStatus::Suspect>) {
                return withRank(std::string(Strings::Status::suspect()), value.rank);
            } else {
                // Takes every alternative not named above, so a new kind of status added to the
                // variant compiles without a branch of its own and is shown with this text.
                return std::string(Strings::Status::none());
            }
        },
        status->value);
}

DataTable today(const TodayModel& model)
{
    DataTable table;
    const std::string day = model.day.string();
    table.name = titled({appPart(model.app), displayName(model.app.store), day});
    table.columns.emplace_back(Strings::Export::keyword());
    for (const auto& country : model.grid.columns)
        table.columns.push_back(Strings::countryName(country));
    for (const auto& row : model.grid.rows) {
        std::vector<std::string> cells{row.concept_};
        // Walks the same country list as the headings, so each cell lands under its own country.
        for (const auto& country : model.grid.columns) {
            // Empty only for a country absent from the row; a cell that exists goes through
            // position, which has its own text for a missing status.
            const auto cell = row.cells.find(country);
            cells.push_back(cell == row.cells.end() ? std::string()
                                                    : position(cell->second.status));
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

DataTable keywords(const OverviewModel& model)
{
    namespace Export = Strings::Export;
    DataTable table;
    const std::string day = model.day.string();
    table.name =
        titled({appPart(model.app), displayName(model.app.store), Strings::Nav::keywords(), day});
    table.columns = {std::string(Export::keyword()),    std::string(Export::country()),
                     std::string(Export::rank()),       std::string(Export::over7Days()),
                     std::string(Export::best()),       std::string(Export::popularity()),
                     std::string(Export::difficulty()), std::string(Export::competition()),
                     std::string(Export::reviews())};
    for (const auto& row : model.rows) {
        // The helper gives the level first, but the headings above put difficulty before
        // competition, so the names are pushed in that swapped order. All are strings, so the
        // compiler would not catch a mix-up.
        const auto [level, difficulty, reviews] = competitionCells(row.competition);
        // The row's estimate is not exported: a keyword with an estimate and no store-ads figure
        // has an empty popularity cell.
        table.rows.push_back({row.keyword, Strings::countryName(row.country), position(row.status),
                              numberCell(row.change), numberCell(row.best),
                              numberCell(row.popularity), difficulty, level, reviews});
    }
    return table;
}

DataTable market(const MarketModel& model)
{
    namespace Export = Strings::Export;
    DataTable table;
    const std::string day = model.day.string();
    table.name = titled({appPart(model.app), displayName(model.app.store),
                         Strings::countryName(model.country), day});
    table.columns = {std::string(Export::word()),        std::string(Export::meaning()),
                     std::string(Export::rank()),        std::string(Export::over7Days()),
                     std::string(Export::competition()), std::string(Export::difficulty()),
                     std::string(Export::reviews())};
    // These five headings follow the seven fixed ones, twelve in all; the loop over the top apps
    // below has to fill as many cells.
    for (std::int64_t place = 1; place <= 5; ++place)
        table.columns.push_back(Export::place(place));
    for (const auto& row : model.rows) {
        // Here the level comes before the difficulty; the keyword table has it the other way.
        const auto [level, difficulty, reviews] = competitionCells(row.competition);
        std::vector<std::string> cells{
            row.phrase, row.concept_, position(row.cell.status), numberCell(row.delta7), level,
            difficulty, reviews};
        for (std::size_t i = 0; i < 5; ++i) {
            // Pads short results so that every row keeps twelve cells: with two apps found, three
            // empty cells follow them. Apps after the fifth are ignored.
            if (i >= row.top.size()) {
                cells.emplace_back();
                continue;
            }
            const auto& app = row.top[i];
            // An app without a name is shown by its store id, to tell it from a place with no app.
            cells.push_back(app.name.empty() ? app.storeID : app.name);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

DataTable keyword(const KeywordDetailModel& model)
{
    DataTable table;
    table.name = titled({appPart(model.app), displayName(model.app.store), model.phrase.text,
                         Strings::countryName(model.phrase.market.country)});
    table.columns = {std::string(Strings::Export::day()), std::string(Strings::Export::position())};
    for (const auto& point : model.series) {
        // A day without a reading is dropped, since position would word it as a measurement still
        // in progress.
        if (!point.status) continue;
        table.rows.push_back({point.day.string(), position(point.status)});
    }
    return table;
}

DataTable ideas(std::string_view seed, Store store, std::string_view country,
                const std::vector<WordIdea>& ideas,
                const std::map<std::string, Ideas::Checked>& checks)
{
    namespace Export = Strings::Export;
    DataTable table;
    table.name = Export::ideas(titled({displayName(store), Strings::countryName(country), seed}));
    table.columns = {std::string(Export::idea()),       std::string(Export::alreadyTracked()),
                     std::string(Export::rank()),       std::string(Export::competition()),
                     std::string(Export::difficulty()), std::string(Export::reviews())};
    for (const auto& idea : ideas) {
        std::vector<std::string> cells{idea.text,
                                       std::string(idea.tracked ? Export::yes() : Export::no())};
        const auto check = checks.find(idea.id());
        // An idea with no check and one whose check holds no reading are treated alike. The
        // iterator test must come first, as the end cannot be dereferenced.
        if (check != checks.end() && check->second.reading) {
            const auto& reading = *check->second.reading;
            const auto [level, difficulty, reviews] = competitionCells(reading.competition);
            cells.insert(cells.end(), {position(reading.status), level, difficulty, reviews});
        } else {
            // Four empty strings stand in for rank, competition, difficulty and reviews, so the
            // row still has six cells; a column added to the checked branch needs one more here.
            cells.resize(cells.size() + 4);
        }
        table.rows.push_back(std::move(cells));
    }
    return table;
}

} // namespace tallisk::DataTables
