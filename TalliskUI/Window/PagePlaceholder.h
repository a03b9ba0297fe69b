#pragma once

#include <QWidget>

namespace tallisk {

class AppModel;
class ToneLabel;
class WaitingSpinner;

// What stands in the page area while a page has nothing to show (it is loading, its read failed,
// or its screen is not there): the problem of the window model in the loss colour when there is
// one, else a waiting spinner that shows only after 0.15 s, centred on the paper colour.
class PagePlaceholder final : public QWidget {
public:
    static constexpr double kSpinnerSize = 18;

    explicit PagePlaceholder(AppModel& model, QWidget* parent = nullptr);

    // The problem's label while one shows; none otherwise.
    const ToneLabel* problem() const;
    const WaitingSpinner* spinner() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();

    AppModel& m_model;
    ToneLabel* m_problem;
    WaitingSpinner* m_spinner = nullptr;
};

} // namespace tallisk
