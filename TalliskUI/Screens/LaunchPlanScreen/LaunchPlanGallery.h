#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of planning: the launch plan page of an app half way to its launch (its top,
// its keyword table with every row, and the compact table of a narrow window), the plan without
// keywords beside its placeholder, the brief editor and the link field with their failures, and the
// plan-an-app sheet with a brief past its limit (its top and its footer).
QWidget* launchPlanGalleryPage(QWidget* parent);
QWidget* launchPlanLowerGalleryPage(QWidget* parent);
QWidget* launchPlanNarrowGalleryPage(QWidget* parent);
QWidget* launchPlanEmptyGalleryPage(QWidget* parent);
QWidget* launchPlanEditorsGalleryPage(QWidget* parent);
QWidget* planSheetGalleryPage(QWidget* parent);
QWidget* planSheetFooterGalleryPage(QWidget* parent);

} // namespace tallisk
