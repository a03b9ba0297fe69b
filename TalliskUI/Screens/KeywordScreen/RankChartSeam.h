#pragma once

#include "KeywordScreen/KeywordScreen.h"

namespace tallisk::RankChartSeam {

// Where the keyword's page gets its rank chart (the series, the listing changes as dotted rules,
// today's provisional point), drawn in from the left.
KeywordScreen::MakeChart maker();

} // namespace tallisk::RankChartSeam
