// The keyword table of a user with 500 keywords in 10 countries: 5,000 rows. Narrowing and
// ordering them, and building and painting every row's cells through the table's columns, each
// stay under 16 ms, one frame, so the table scrolls and re-sorts without a stall.
#include "KeywordCells/KeywordCells.h"
#include "KeywordsScreen/KeywordRowOrder.h"
#include "KeywordsScreen/KeywordTableColumns.h"
#include "Theme/Typeface.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

namespace tallisk::bench {
namespace {

constexpr int kKeywords = 500;
constexpr const char* kCountries[] = {"us", "gb", "fr", "de", "es", "it", "jp", "br", "ca", "au"};

std::vector<KeywordRow> rows()
{
    std::vector<KeywordRow> all;
    std::int64_t id = 0;
    for (int k = 0; k < kKeywords; ++k) {
        for (const char* country : kCountries) {
            KeywordRow row;
            row.phraseID = ++id;
            row.keyword = "keyword " + std::to_string((k * 7919) % kKeywords);
            row.country = country;
            if (id % 5 != 0) {
                row.rank = (id * 37) % 250 + 1;
                row.status = ObservationStatus::measured(*row.rank);
            } else {
                row.status = ObservationStatus::notRanked(250);
            }
            if (id % 3 != 0) row.change = (id % 21) - 10;
            row.best = row.rank;
            if (id % 2 == 0) row.popularity = id % 100;
            if (id % 4 != 0)
                row.competition = Competition{(id * 13) % 20000, 10, Competition::Level::high};
            all.push_back(std::move(row));
        }
    }
    return all;
}

void BM_ShownRows(benchmark::State& state)
{
    const std::vector<KeywordRow> all = rows();
    KeywordRowsChoice choice;
    choice.sort = {static_cast<KeywordColumn>(state.range(0)), true};
    for (auto _ : state)
        benchmark::DoNotOptimize(KeywordRowOrder::shown(all, choice, nullptr));
}
BENCHMARK(BM_ShownRows)
    ->Arg(static_cast<int>(KeywordColumn::keyword))
    ->Arg(static_cast<int>(KeywordColumn::country))
    ->Arg(static_cast<int>(KeywordColumn::position))
    ->Unit(benchmark::kMillisecond);

// The same rows ordered by the row comparison itself, which works out the texts it compares in
// every one of the sort's comparisons: the order before its keys were worked out once per row.
void BM_SortedByComparison(benchmark::State& state)
{
    const std::vector<KeywordRow> all = rows();
    const KeywordSort sort{static_cast<KeywordColumn>(state.range(0)), true};
    for (auto _ : state) {
        std::vector<KeywordRow> sorted = all;
        std::stable_sort(sorted.begin(), sorted.end(), sort);
        benchmark::DoNotOptimize(sorted);
    }
}
BENCHMARK(BM_SortedByComparison)
    ->Arg(static_cast<int>(KeywordColumn::keyword))
    ->Arg(static_cast<int>(KeywordColumn::country))
    ->Unit(benchmark::kMillisecond);

void BM_PaintRows(benchmark::State& state)
{
    const std::vector<KeywordRow> all = rows();
    QImage canvas(1200, 46, QImage::Format_ARGB32_Premultiplied);
    const QFont keywordFont = Typeface::system(13.5, QFont::Medium);
    for (auto _ : state) {
        for (const KeywordRow& row : all) {
            canvas.fill(Qt::white);
            QPainter painter(&canvas);
            const std::vector<DrawnCell> cells{
                PositionCell{row.status, 250}.drawn(), ChangeCell{row.change}.drawn(),
                PopularityCell{row.popularity}.drawn(),
                row.competition ? DifficultyCell{*row.competition}.drawn() : DrawnCell{}};
            std::vector<double> heights(KeywordTableColumns::kColumnCount, 20);
            const auto frames =
                KeywordTableColumns::frames(QRectF(0, 0, canvas.width(), 46), heights);
            painter.setFont(keywordFont);
            painter.drawText(frames[0], Qt::AlignVCenter, QString::fromStdString(row.keyword));
            cells[0].paint(painter, frames[2], Appearance::light);
            cells[1].paint(painter, frames[3], Appearance::light);
            cells[2].paint(painter, frames[5], Appearance::light);
            cells[3].paint(painter, frames[6], Appearance::light);
        }
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintRows)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallisk::bench
