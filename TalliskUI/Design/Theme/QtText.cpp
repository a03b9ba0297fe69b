/*
 * Escapes non-empty text for a tooltip; an empty one stays empty.
 */
#include "Theme/QtText.h"

#include <QTextDocument>

namespace tallisk {

QString plainToolTip(const QString& text)
{
    if (text.isEmpty()) return {};
    return Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal);
}

} // namespace tallisk
