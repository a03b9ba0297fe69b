#pragma once

class QWidget;

namespace tallisk {

// The gallery page of the local-words sheet: a keyword waiting in four countries (one group shown
// folded), with suggested, refused and unchecked words, the user's own word, a kept and a used
// row; a foreign-letters keyword not asked yet; and a check pass under way.
QWidget* localWordsGalleryPage(QWidget* parent);

} // namespace tallisk
