#pragma once

#include <QWidget>

#include <optional>
#include <string>

class QLabel;
class QVBoxLayout;

namespace tallisk {

class AppModel;
class OutlineButton;
class ToneLabel;
class WaitingSpinner;

// What stands in a page's place while its read model is missing, or for a screen the window does
// not have yet: the model's problem text in the loss colour when there is one, else a waiting
// spinner (invisible for its first 0.15 s) while a read is on its way, or a still line saying the
// page is not available yet, centred on paper. A page that can never come must not look like one
// that is loading, nor keep a timer running for nothing. It follows the model's problem; each new
// wait gets a new spinner.
class PagePlaceholder final : public QWidget {
public:
    static constexpr double kSpinnerSize = 18;

    enum class Stand { waiting, notBuilt };

    explicit PagePlaceholder(AppModel& model, QWidget* parent = nullptr,
                             Stand stand = Stand::waiting);

    // The problem text shown; none while the spinner or the not-available line shows.
    std::optional<QString> problemText() const;
    // The still line of a page not built yet; none otherwise.
    std::optional<QString> notBuiltText() const;
    const WaitingSpinner* spinner() const { return m_spinner; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    AppModel& m_model;
    QVBoxLayout* m_column;
    Stand m_stand;
    std::optional<std::string> m_problem;
    ToneLabel* m_text = nullptr;
    WaitingSpinner* m_spinner = nullptr;
};

// The page area when the database is open and no page is chosen (no app tracked yet): a title, a
// hint and the secondary button that opens the apps page, centred on paper.
class NoAppView final : public QWidget {
public:
    explicit NoAppView(AppModel& model, QWidget* parent = nullptr);

    OutlineButton& addButton() const { return *m_add; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    OutlineButton* m_add;
};

} // namespace tallisk
