#pragma once

#include <QWidget>

#include <functional>

class QPushButton;

namespace tallisk {

class WrappedText;

// The settings panel that offers the first-run introduction again: what it covers, and a plain
// push button that calls `show` (the host starts the introduction over). It keeps nothing and
// reads nothing.
class IntroductionSection final : public QWidget {
public:
    explicit IntroductionSection(std::function<void()> show, QWidget* parent = nullptr);

    QPushButton& button() const { return *m_button; }
    WrappedText& note() const { return *m_note; }

private:
    QPushButton* m_button;
    WrappedText* m_note;
};

} // namespace tallisk
