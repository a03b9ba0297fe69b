#pragma once

#include <QLayout>

#include <vector>

namespace tallisk {

// Columns side by side in widths proportional to their weights, `spacing` points apart. Columns
// beyond the weights weigh 1; weights beyond the columns are ignored. Weights summing below 1
// leave part of the width empty. Every column is offered the height of the tallest, so columns
// that stretch end at the same height.
class WeightedColumns final : public QLayout {
public:
    // The width the layout asks for when nothing bounds it.
    static constexpr int kOpenWidth = 1000;

    WeightedColumns(std::vector<double> weights, double spacing, QWidget* parent = nullptr);
    ~WeightedColumns() override;

    // The column widths for a total `width` and `count` columns.
    std::vector<double> widths(double width, int count) const;

    void addItem(QLayoutItem* item) override;
    int count() const override;
    QLayoutItem* itemAt(int index) const override;
    QLayoutItem* takeAt(int index) override;

    QSize sizeHint() const override;
    QSize minimumSize() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    Qt::Orientations expandingDirections() const override { return Qt::Horizontal; }
    void setGeometry(const QRect& rect) override;

private:
    std::vector<double> m_weights;
    double m_spacing;
    std::vector<QLayoutItem*> m_items;
};

} // namespace tallisk
