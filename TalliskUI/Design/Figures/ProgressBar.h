#pragma once

#include <QWidget>

namespace tallisk {

// A thin bar, 4 points high and as wide as it is given: a rule-coloured track with the done share
// in the gain colour over it. The fill is never shorter than 4 points, so an empty bar still shows
// a green dot at its start.
class ProgressBar final : public QWidget {
public:
    static constexpr int kHeight = 4;

    explicit ProgressBar(double value, QWidget* parent = nullptr);

    double value() const { return m_value; }
    void setValue(double value);

    // The fill's length for a share `value` of a track `width` points long. A share that is not a
    // number fills the least.
    static double fillWidth(double value, double width);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
};

} // namespace tallisk
