#pragma once

#include "KeywordsScreen/KeywordsScreen.h"

namespace tallisk::KeywordGrid {

// How the keywords page makes its keyword-by-country grid (rows 52 high, a header 32 high, inset
// 20), the same grid the today page shows.
// TODO: answer the grid view once it exists; until then this is empty, and the keywords page
// shows its table with no layout switch.
KeywordsScreen::MakeGrid maker();

} // namespace tallisk::KeywordGrid
