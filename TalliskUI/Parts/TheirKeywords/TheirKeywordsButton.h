#pragma once

#include "Controls/ButtonBase.h"

#include <functional>

namespace tallisk {

// The capsule button of a competitor's row that opens the sheet of its keywords: binoculars and
// "Their Keywords", 26 points high, washed and darker-edged while hovered. The competitor's name
// shows only in its help.
class TheirKeywordsButton final : public ButtonBase {
public:
    static constexpr int kHeight = 26;

    TheirKeywordsButton(const QString& name, std::function<void()> action,
                        QWidget* parent = nullptr);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
