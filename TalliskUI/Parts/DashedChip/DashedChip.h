#pragma once

#include <QString>
#include <QWidget>

namespace tallisk {

// The dashed chip of a product not released yet: its text on the surface, in a dashed graphite
// outline (3 points on, 2 off). It keeps its natural size.
class DashedChip final : public QWidget {
public:
    DashedChip(const QString& text, double size, QWidget* parent = nullptr);
    QString text() const { return m_text; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
    double m_size;
};

} // namespace tallisk
