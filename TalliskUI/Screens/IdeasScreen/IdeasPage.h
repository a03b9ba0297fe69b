#pragma once

#include <QWidget>

namespace tallisk {

class AppModel;
class IdeasScreen;
struct IdeasShown;

// The keyword-ideas page in the window: the view over the window model's ideas slot of the app on
// screen, shown afresh whenever the model changes, its actions started as the model's own.
class IdeasPage final : public QWidget {
public:
    explicit IdeasPage(AppModel& model, QWidget* parent = nullptr);

    IdeasScreen& screen() const { return *m_screen; }
    // What the page shows of the model now.
    static IdeasShown shown(const AppModel& model);

private:
    AppModel& m_model;
    IdeasScreen* m_screen = nullptr;
};

} // namespace tallisk
