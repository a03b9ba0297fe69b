#include "ReadModels/DataTable.h"

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/ReviewFilter.h"
#include "Records/StoreReview.h"
#include "Records/TrackedApp.h"
#include "Storage/CSVExport.h"
#include "Strings/Keywords.h"
#include "Strings/Reviews.h"
#include "Strings/TextHelpers.h"
#include "Text/FormulaGuard.h"

#include <algorithm>

namespace tallisk {

namespace {

std::string tableLine(const std::vector<std::string>& cells, char separator,
                      std::string (*write)(std::string_view))
{
    std::string line;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i > 0) line += separator;
        line += write(cells[i]);
    }
    return line + "\n";
}

std::string tabCell(std::string_view value)
{
    std::string cell = FormulaGuard::needsMark(value) ? "'" : "";
    for (const char c : value)
        cell += (c == '\t' || c == '\n' || c == '\r') ? ' ' : c;
    return cell;
}

} // namespace

std::string DataTable::csv() const
{
    std::string text = tableLine(columns, ',', &CSVExport::cell);
    for (const auto& row : rows)
        text += tableLine(row, ',', &CSVExport::cell);
    return text;
}

std::string DataTable::tsv() const
{
    std::string text = tableLine(columns, '\t', &tabCell);
    for (const auto& row : rows)
        text += tableLine(row, '\t', &tabCell);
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
    table.columns = {std::string(Texts::dateColumn()),
                     std::string(Texts::starsColumn()),
                     std::string(Texts::titleColumn()),
                     std::string(Texts::reviewColumn()),
                     std::string(apple ? Strings::Keywords::country() : Texts::languageColumn()),
                     std::string(Texts::authorColumn()),
                     std::string(Texts::yourReplyColumn())};
    std::vector<StoreReview> ordered = reviews;
    std::stable_sort(ordered.begin(), ordered.end(), newerReview);
    for (const auto& review : ordered) {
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
