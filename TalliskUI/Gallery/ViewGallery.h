#pragma once

#include <QString>
#include <QStringList>
#include <QWidget>

namespace tallisk {

// Named sample pages of the design system's views, for pictures (`make shots`) and for anyone who
// wants to look at the palette, the faces, the card, the buttons and the motion in both
// appearances and both languages. Their words come from the text catalogue; the colour names are
// the palette's own identifiers.
namespace ViewGallery {

QStringList names();
// A new page for the name, or null for a name the gallery does not know. Texts are in the
// language in force when it is built.
QWidget* make(const QString& name, QWidget* parent = nullptr);

} // namespace ViewGallery

} // namespace tallisk
