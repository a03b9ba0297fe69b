#pragma once

class QWidget;

namespace tallisk {

// The gallery pages of the launch plan: the page of an app half way to its launch (its top, its
// keyword table with every row, and the compact table of a narrow window), the plan without
// keywords beside its placeholder, and the brief editor and the link field with their failures.
QWidget* launchPlanGalleryPage(QWidget* parent);
QWidget* launchPlanLowerGalleryPage(QWidget* parent);
QWidget* launchPlanNarrowGalleryPage(QWidget* parent);
QWidget* launchPlanEmptyGalleryPage(QWidget* parent);
QWidget* launchPlanEditorsGalleryPage(QWidget* parent);

} // namespace tallisk
