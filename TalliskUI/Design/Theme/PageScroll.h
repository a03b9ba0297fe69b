#pragma once

#include <Qt>

class QBoxLayout;
class QScrollArea;
class QWidget;

namespace tallisk {

// Sets a page's content into its screen's column. In the window the page scrolls: a frameless area,
// vertical only, whose viewport lets the window's paper show through. In the gallery and the tests
// the whole page is pictured: the content sits at the top and the rest of the column stays empty.
// Gives the scroll area, or none when the page does not scroll.
QScrollArea* placePage(QBoxLayout& column, QWidget* content, bool scrolls,
                       Qt::ScrollBarPolicy vertical = Qt::ScrollBarAsNeeded);

} // namespace tallisk
