#pragma once

#include "Theme/Typeface.h"

#include <QFont>

namespace tallisk {

// The settings' monospaced text (key IDs, addresses, paths, the assistant's configuration) at a
// size in points, in the system's monospaced face.
inline QFont settingsMonospaced(double size)
{
    QFont font = Typeface::system(size);
    font.setFamilies({"monospace"});
    font.setStyleHint(QFont::Monospace);
    return font;
}

} // namespace tallisk
