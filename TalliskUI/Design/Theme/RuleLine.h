#pragma once

#include <QWidget>

namespace tallisk {

// One point of the rule colour across the width it is given, following the appearance: the rule
// under a table's header, between a panel's sections. (Hairline is the lighter rule between rows.)
class RuleLine final : public QWidget {
public:
    explicit RuleLine(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
