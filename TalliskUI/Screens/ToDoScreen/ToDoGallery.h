#pragma once

#include "NextSteps/NextStep.h"
#include "Records/TrackedApp.h"

class QWidget;

namespace tallisk {

// Photo Lab's week, made up for pictures and tests: a better keyword found in France and Belgium,
// a keyword near the top 10 with its week of ranks, a search the store corrects and a verdict.
TrackedApp toDoGalleryApp();
NextStepsReport toDoGalleryReport();

// The to-do page of Photo Lab as the window shows it, with one row open.
QWidget* toDoGalleryPage(QWidget* parent);
// The same page just after Track on its card, with the undo notice.
QWidget* toDoAnsweredGalleryPage(QWidget* parent);

} // namespace tallisk
