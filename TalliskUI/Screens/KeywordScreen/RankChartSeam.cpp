/*
 * Supplies the function that turns a read model into a rank chart; the clock is read when a chart
 * is made, not when maker() is called.
 */
#include "KeywordScreen/RankChartSeam.h"

#include "Charts/RankChartView.h"

namespace tallisk::RankChartSeam {

KeywordScreen::MakeChart maker()
{
    return [](const KeywordDetailModel& model, const Calendar& calendar,
              std::optional<std::int64_t> provisional, QWidget* parent) {
        return new RankChartView(RankChart{model.series, model.changes, calendar, provisional},
                                 RankChart::Clock::now(), parent);
    };
}

} // namespace tallisk::RankChartSeam
