#pragma once

#include <QWidget>

namespace tallisk {

// The thin rule between list rows: one point of the rule colour at 70 %, as wide as it is given.
class Hairline final : public QWidget {
public:
    static constexpr double kOpacity = 0.7;

    explicit Hairline(QWidget* parent = nullptr);

    // Lays a hairline along the top edge of `row`, over its content, following its width less
    // `inset` on either side (a row whose hover wash bleeds past its text).
    static Hairline* over(QWidget& row, int inset = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();

    int m_inset = 0;
};

} // namespace tallisk
