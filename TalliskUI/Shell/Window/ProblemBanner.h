#pragma once

#include <QWidget>

#include <functional>

class QLabel;

namespace tallisk {

class OutlineButton;

// The amber strip across the top of the page area while the database, the page on screen or
// another part of the window model could not be read or set up: a warning glyph, the problem's
// text as stored, and "Try Again" when a retry can help.
class ProblemBanner final : public QWidget {
public:
    static constexpr int kHorizontalPadding = 32;
    static constexpr int kVerticalPadding = 10;
    static constexpr int kSpacing = 12;
    static constexpr int kTextMinWidth = 260;

    ProblemBanner(const QString& text, bool canRetry, std::function<void()> retry,
                  QWidget* parent = nullptr);

    const QLabel& text() const { return *m_text; }
    // None when no retry is offered.
    OutlineButton* retryButton() const { return m_retry; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    OutlineButton* m_retry = nullptr;
    std::function<void()> m_onRetry;
};

} // namespace tallisk
