#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of planning: the launch plan page of an app half way to its launch, the plan
// without keywords beside its placeholder, and the plan-an-app sheet with a brief past its limit.
QWidget* launchPlanGalleryPage(QWidget* parent);
QWidget* launchPlanEmptyGalleryPage(QWidget* parent);
QWidget* planSheetGalleryPage(QWidget* parent);

} // namespace tallisk
