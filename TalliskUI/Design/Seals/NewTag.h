#pragma once

#include <QWidget>

namespace tallisk {

// The small "New" tag of a fresh item: the word in the engraved face, upper case, inside a thin
// ink outline with rounded corners. Always at its own size, never squeezed or wrapped.
class NewTag final : public QWidget {
public:
    static constexpr double kHorizontalPadding = 5;
    static constexpr double kVerticalPadding = 1.5;
    static constexpr double kCornerRadius = 4;

    explicit NewTag(QWidget* parent = nullptr);

    QString text() const { return m_text; }
    // How far below the tag's top its word's baseline lies.
    double baseline() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_text;
};

} // namespace tallisk
