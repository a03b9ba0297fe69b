#pragma once

#include <QWidget>

namespace tallisk {

class PhIcon;
class ToneLabel;

// How an action ended, one line under the control that started it: the message in ink with a
// check in the gain colour, or in the loss colour with a warning glyph when it failed. The message
// wraps onto more lines rather than being cut, and is shown as plain text.
class OutcomeLine final : public QWidget {
public:
    static constexpr double kIconSize = 15;
    static constexpr double kTextSize = 12;

    OutcomeLine(const QString& message, bool succeeded, QWidget* parent = nullptr);

    const PhIcon& icon() const { return *m_icon; }
    const ToneLabel& message() const { return *m_message; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    PhIcon* m_icon;
    ToneLabel* m_message;
};

} // namespace tallisk
