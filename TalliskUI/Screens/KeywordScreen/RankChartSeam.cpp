#include "KeywordScreen/RankChartSeam.h"

namespace tallisk::RankChartSeam {

KeywordScreen::MakeChart maker()
{
    return {};
}

} // namespace tallisk::RankChartSeam
