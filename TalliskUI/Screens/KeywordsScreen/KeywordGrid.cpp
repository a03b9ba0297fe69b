#include "KeywordsScreen/KeywordGrid.h"

#include "Grid/GridView.h"

namespace tallisk::KeywordGrid {

namespace {

// The keywords page's grid: its rows as tall as the table's.
constexpr double kRowHeight = 52;
constexpr double kHeaderHeight = 32;
constexpr double kInset = 20;

} // namespace

KeywordsScreen::MakeGrid maker()
{
    return [](const TodayModel& today, std::function<void(std::int64_t)> open, QWidget* parent) {
        return new GridView(today.grid, today.app.store, today.day, std::move(open), kRowHeight,
                            kHeaderHeight, kInset, parent);
    };
}

} // namespace tallisk::KeywordGrid
