#pragma once

class QWidget;

namespace tallisk {

struct KeywordNotes;
struct OverviewModel;

// The gallery pages of the keywords page: an App Store app's keywords with notes, tags, estimates
// and the readings a day can hold; and the same opened on a rank band from the overview.
QWidget* keywordsGalleryPage(QWidget* parent);
QWidget* keywordsBandGalleryPage(QWidget* parent);

// The gallery's keywords: five rows of an App Store app (two in the top ten, four ranked, one
// not), one keyword noted and tagged, another tagged only.
OverviewModel keywordsGalleryOverview();
KeywordNotes keywordsGalleryNotes();

} // namespace tallisk
