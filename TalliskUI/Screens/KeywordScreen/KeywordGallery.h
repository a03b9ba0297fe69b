#pragma once

class QWidget;

namespace tallisk {

struct KeywordDetailModel;

// The gallery page of a keyword's page: a measured App Store keyword with its top results (the
// user's app among them), a listing experiment under watch, its provenance and a note with tags.
QWidget* keywordGalleryPage(QWidget* parent);

// The gallery's keyword: "habit tracker" in the United States, 14th today.
KeywordDetailModel keywordGalleryModel();

} // namespace tallisk
