#pragma once

class QWidget;

namespace tallisk {

struct IdeasShown;

// The gallery page of the keyword-ideas page: nine ideas for "meditation" in the US, measured
// part way through a measure-all run, with store-ads figures, estimates and a tracked idea.
QWidget* ideasGalleryPage(QWidget* parent);

// The made-up page of that picture.
IdeasShown sampleIdeas();

} // namespace tallisk
