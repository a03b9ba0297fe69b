#pragma once

#include <QMargins>
#include <QWidget>

namespace tallisk {

// Paper in a rounded frame of radius 8 with a one-point rule inside its edge, around a content
// widget padded by `margins`: the boxes the brief and the proposed fields are written in.
class PaperBox final : public QWidget {
public:
    static constexpr double kRadius = 8;

    explicit PaperBox(QMargins margins, QWidget* parent = nullptr);

    // Where the caller lays its own widgets.
    QWidget* content() const { return m_content; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QWidget* m_content;
};

} // namespace tallisk
