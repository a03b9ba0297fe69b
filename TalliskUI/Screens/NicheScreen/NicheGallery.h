#pragma once

#include <memory>

class QWidget;

namespace tallisk {

class NicheModel;

// A niche page model over a database in memory holding one finished reading of Health & Fitness
// in the US, with three kept app ideas when `withIdeas`; loaded before it returns.
std::unique_ptr<NicheModel> sampleNicheModel(bool withIdeas = true);

// The map panel of that reading, and beside it an empty map inviting the first reading.
QWidget* nicheMapGalleryPage(QWidget* parent);
// The openings and the ideas panels of that reading.
QWidget* nichePanelsGalleryPage(QWidget* parent);
// The whole page over that reading, as wide as the window it is pictured in.
QWidget* nicheScreenGalleryPage(QWidget* parent);

} // namespace tallisk
