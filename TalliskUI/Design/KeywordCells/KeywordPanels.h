#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace tallisk {

class OutlineButton;
class Panel;

// The banner that invites the user to connect Apple Ads while no popularity figure is known: a
// chart glyph, the caller's sentence (wrapping as the width needs) and a compact connect button
// that keeps its size at the right end. Clicking the button emits nothing of its own: the caller
// connects `button().clicked`.
class PopularityHint final : public QWidget {
public:
    static constexpr double kCornerRadius = 12;

    // `text` is shown as given, as plain text.
    explicit PopularityHint(const QString& text, QWidget* parent = nullptr);

    OutlineButton& button() const { return *m_button; }
    QLabel& sentence() const { return *m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* m_text;
    OutlineButton* m_button;
};

// A key-figure card of a keyword's page: a small upper-case caption (two lines at most) over any
// content, pushed to the bottom when the card is taller, on a panel. Cards of one row share
// their height. At least 72 points tall.
class Dial final : public QWidget {
public:
    static constexpr int kLeastInnerHeight = 44;
    static constexpr int kLeastGap = 8;

    // Takes ownership of `content`. The label is shown as given, not looked up.
    Dial(const QString& label, QWidget* content, QWidget* parent = nullptr);

    QLabel& caption() const { return *m_caption; }
    QWidget* content() const { return m_content; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QLabel* m_caption;
    QWidget* m_content;
};

} // namespace tallisk
