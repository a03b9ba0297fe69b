#pragma once

#include "Pages/NextSteps/ToDoPage.h"
#include "ToDoScreen/ToDoActions.h"

#include <QWidget>

#include <cstdint>
#include <optional>

namespace tallisk {

class AppModel;
class NextStepsModel;
class ToDoPageView;

// The to-do page in the window: the page of the shown product's app on the shown store, rebuilt
// from the to-do model whenever what it reads changes. Presses go to the window model's to-do
// answers and to the to-do model. Another app (a product or store switch) replaces the whole page
// at once, without animation.
class NextStepsScreen final : public QWidget {
public:
    NextStepsScreen(AppModel& app, NextStepsModel& model, bool scrolls, QWidget* parent = nullptr);
    // The window's page: the window model's own to-do model, scrolling.
    explicit NextStepsScreen(AppModel& app, QWidget* parent = nullptr);

    ToDoPageView* view() const { return m_view; }
    // The page as the models give it now.
    ToDoPage currentPage() const;
    ToDoActions actions();

private:
    void refresh();

    AppModel& m_app;
    NextStepsModel& m_model;
    bool m_scrolls;
    ToDoPageView* m_view = nullptr;
};

} // namespace tallisk
