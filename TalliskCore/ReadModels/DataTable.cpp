/*
 * Builds tables of finished text and writes them in the two forms spreadsheets take, CSV and
 * tab-separated text. `DataTables::reviews` fills a table from store reviews, and `csv` or `tsv`
 * later passes its header and rows through one line writer, handing it a function that prepares
 * each cell. Both preparations go through the same formula guard, so the two forms treat signs and
 * formulas alike. They differ in what becomes of separators and line breaks: CSV keeps them inside
 * quotes, tabbed text turns them into spaces.
 */
#include "ReadModels/DataTable.h"

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/ReviewFilter.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"
#include "Strings/Keywords.h"
#include "Strings/Reviews.h"
#include "Strings/TextHelpers.h"
#include "Text/FormulaGuard.h"

#include <algorithm>

namespace tallisk {

namespace {

std::string guardedCell(std::string cell)
{
    // The number test comes first, so "-12" keeps its sign and stays a number, while "-12+A1" goes
    // on to the guard.
    if (!DataTable::isPlainNumber(cell) && FormulaGuard::needsMark(cell)) cell.insert(0, 1, '\'');
    return cell;
}

std::string separatedCell(std::string_view value, char separator)
{
    // The guard runs before the quoting, so that the apostrophe lands inside the double quotes as
    // part of the field.
    std::string cell = guardedCell(std::string(value));
    // With ";" as separator, the cell 3,5 is written bare; with "," it needs quotes to stay one
    // field.
    if (cell.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string::npos)
        return cell;
    std::string quoted = "\"";
    for (const char c : cell) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string tabbedCell(std::string_view value)
{
    std::string flat;
    flat.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        const char c = value[i];
        // `c` still holds the CR after the index steps over the LF, so the pair adds a single
        // space.
        if (c == '\r' && i + 1 < value.size() && value[i + 1] == '\n') ++i;
        flat += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    }
    return guardedCell(std::move(flat));
}

template <typename Cell>
void appendTableLine(std::string& text, const std::vector<std::string>& cells, char separator,
                     std::string_view end, const Cell& cell)
{
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) text += separator;
        text += cell(cells[i]);
    }
    text += end;
}

} // namespace

bool DataTable::isPlainNumber(std::string_view text)
{
    // One sign at most is dropped: "+-5" leaves "-5" and fails on the second sign, and a lone "-"
    // leaves nothing and fails too.
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) text.remove_prefix(1);
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DataTable::csv(std::string_view decimalSeparator) const
{
    const char separator = decimalSeparator == "," ? ';' : ',';
    const auto cell = [separator](std::string_view value) {
        return separatedCell(value, separator);
    };
    std::string text = "\xEF\xBB\xBF";
    appendTableLine(text, columns, separator, "\r\n", cell);
    for (const auto& row : rows)
        appendTableLine(text, row, separator, "\r\n", cell);
    return text;
}

std::string DataTable::tsv() const
{
    std::string text;
    appendTableLine(text, columns, '\t', "\n", &tabbedCell);
    for (const auto& row : rows)
        appendTableLine(text, row, '\t', "\n", &tabbedCell);
    return text;
}

DataTable DataTables::reviews(const TrackedApp& app, const std::vector<StoreReview>& reviews,
                              const Calendar& calendar)
{
    namespace Texts = Strings::Reviews;
    const bool apple = isApple(app.store);
    DataTable table;
    table.name = app.displayName() + " · " + std::string(displayName(app.store)) + " · " +
                 std::string(Texts::title());
    // These seven headings must keep the order of the seven cells pushed for each review below,
    // since nothing checks a row against its columns.
    table.columns = {std::string(Texts::dateColumn()),
                     std::string(Texts::starsColumn()),
                     std::string(Texts::titleColumn()),
                     std::string(Texts::reviewColumn()),
                     std::string(apple ? Strings::Keywords::country() : Texts::languageColumn()),
                     std::string(Texts::authorColumn()),
                     std::string(Texts::yourReplyColumn())};
    std::vector<StoreReview> ordered = reviews;
    // The stable sort leaves reviews that `newerReview` does not tell apart in the order they were
    // given.
    std::stable_sort(ordered.begin(), ordered.end(), newerReview);
    for (const auto& review : ordered) {
        // Stays empty when the review has no country or place, so the author and reply cells keep
        // their columns.
        std::string where;
        if (apple && review.country) where = Strings::countryName(*review.country);
        if (!apple) {
            if (const auto place = review.place()) where = Texts::language(*place);
        }
        table.rows.push_back({Day::of(review.date, calendar).string(),
                              std::to_string(review.rating), review.title, review.body, where,
                              review.author, review.reply ? review.reply->body : std::string()});
    }
    return table;
}

} // namespace tallisk
