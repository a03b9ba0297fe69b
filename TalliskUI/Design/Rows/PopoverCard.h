#pragma once

#include <QFrame>

namespace tallisk {

// A popover's card, opened from an anchor: the surface colour with a hairline, as the platform's
// popovers look. It closes on a click outside and deletes itself when closed; subclasses fill it.
class PopoverCard : public QFrame {
public:
    explicit PopoverCard(QWidget& anchor);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
