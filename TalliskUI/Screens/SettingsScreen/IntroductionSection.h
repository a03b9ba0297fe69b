#pragma once

#include <QWidget>

#include <functional>

namespace tallisk {

class OutlineButton;

class WrappedText;

// The settings panel that offers the first-run introduction again: what it covers, and a plain
// push button that calls `show` (the host starts the introduction over). It keeps nothing and
// reads nothing.
class IntroductionSection final : public QWidget {
public:
    explicit IntroductionSection(std::function<void()> show, QWidget* parent = nullptr);

    OutlineButton& button() const { return *m_button; }
    WrappedText& note() const { return *m_note; }

private:
    OutlineButton* m_button;
    WrappedText* m_note;
};

} // namespace tallisk
