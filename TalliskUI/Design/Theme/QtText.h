#pragma once

#include <QString>

#include <string_view>

namespace tallisk {

// The core's UTF-8 text as a QString, at the edge between the two.
inline QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A tooltip that shows `text` exactly as written, markup and all: Qt would read a text with tags as
// rich text, so the text goes in escaped, inside a paragraph that keeps it one block.
QString plainToolTip(const QString& text);

} // namespace tallisk
