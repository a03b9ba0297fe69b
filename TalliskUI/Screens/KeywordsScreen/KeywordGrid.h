#pragma once

#include "KeywordsScreen/KeywordsScreen.h"

namespace tallisk::KeywordGrid {

// How the keywords page makes its keyword-by-country grid (rows 52 high, a header 32 high, inset
// 20), the same grid the today page shows.
KeywordsScreen::MakeGrid maker();

} // namespace tallisk::KeywordGrid
