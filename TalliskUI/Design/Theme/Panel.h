#pragma once

#include <QPointer>
#include <QWidget>

namespace tallisk {

class PanelShadow;

// The card of every page: pads its content, lays a rounded surface with a very soft shadow under
// it and outlines it with a hairline. Its size is the content's plus the padding on each edge; the
// shadow falls outside that size and takes no part in layout.
class Panel final : public QWidget {
public:
    static constexpr double kCornerRadius = 14;
    static constexpr double kBorderWidth = 1;
    static constexpr double kBorderOpacity = 0.9;
    static constexpr double kShadowOpacity = 0.045;
    static constexpr double kShadowBlur = 12;
    static constexpr double kShadowDrop = 3;

    explicit Panel(int padding, QWidget* parent = nullptr);
    ~Panel() override;

    // Takes ownership of `content`; a panel holds one content widget, and a second replaces it.
    void setContent(QWidget* content);
    QWidget* content() const { return m_content; }
    // Lets the content reach `points` into the padding on the left and right: rows whose hover
    // wash bleeds past their text, which the content insets by as much.
    void setBleed(int points);
    int padding() const { return m_padding; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int m_padding;
    QWidget* m_content = nullptr;
    // Owned by the parent, beside this panel; none while the panel has no parent.
    QPointer<PanelShadow> m_shadow;
    bool m_following = false;
};

} // namespace tallisk
