#include "KeywordsScreen/KeywordGrid.h"

namespace tallisk::KeywordGrid {

KeywordsScreen::MakeGrid maker()
{
    return {};
}

} // namespace tallisk::KeywordGrid
