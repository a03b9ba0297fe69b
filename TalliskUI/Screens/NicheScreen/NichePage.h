#pragma once

#include <QWidget>

namespace tallisk {

class AppModel;
class NicheScreen;

// The find-a-niche page in the window: the screen over the window's niche model, planning an app
// through the plan-an-app sheet and finding keywords on the keyword-ideas page. Built only while
// the window model has a niche model.
class NichePage final : public QWidget {
public:
    explicit NichePage(AppModel& model, QWidget* parent = nullptr);

    NicheScreen& screen() const { return *m_screen; }

private:
    NicheScreen* m_screen;
};

} // namespace tallisk
