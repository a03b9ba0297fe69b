/*
 * Derives the heading font from the title face, with absolute spacing computed from the size.
 */
#include "Theme/PageTitle.h"

#include "Theme/Typeface.h"

namespace tallisk {

QFont pageTitleFont(double size)
{
    QFont font = Typeface::title(size);
    font.setLetterSpacing(QFont::AbsoluteSpacing, -0.024 * size);
    return font;
}

} // namespace tallisk
