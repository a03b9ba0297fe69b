#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <optional>

class QFrame;

namespace tallisk {

class PhIcon;
class PlainHandButton;
class ToneLabel;

// A question mark that explains a figure: its tooltip is the explanation, and a click opens it in
// a popover 280 points wide above the mark (a second click, or a click elsewhere, closes it). The
// text is shown as plain text in both.
class HelpMark final : public QWidget {
public:
    static constexpr int kPopoverWidth = 280;
    static constexpr int kPopoverPadding = 16;
    static constexpr double kTextSize = 12.5;

    explicit HelpMark(const QString& text, QWidget* parent = nullptr);
    ~HelpMark() override;

    QString text() const { return m_text; }
    bool isOpen() const;
    // The popover while it is open, else null.
    QFrame* popover() const { return m_popover; }
    void toggle();

private:
    QString m_text;
    PlainHandButton* m_button;
    QPointer<QFrame> m_popover;
};

// How far something moved this week, in 12-point medium text: a rising or falling glyph and the
// signed change in the gain or loss colour, "same as a week ago" in graphite for no change, or
// the caller's `unknown` text in graphite when the change cannot be known.
class ChangeLabel final : public QWidget {
public:
    ChangeLabel(std::optional<std::int64_t> change, bool places, const QString& unknown,
                QWidget* parent = nullptr);

    QString text() const;
    // The glyph shown before the text, if any.
    std::optional<int> glyphDirection() const;

private:
    PhIcon* m_icon = nullptr;
    ToneLabel* m_text;
    std::optional<std::int64_t> m_change;
};

} // namespace tallisk
