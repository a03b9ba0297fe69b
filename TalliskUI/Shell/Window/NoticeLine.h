#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QAbstractButton;

namespace tallisk {

// One message of the notice line: a floating capsule on the surface colour with a soft shadow.
// A failure carries a warning glyph and a close button and is as wide as the space allows up to
// 640 points; a notice is its text alone at its own width. The pill's widget reaches past the
// capsule by `kShadowMargin` on every side, where its shadow falls.
class NoticePill final : public QWidget {
public:
    enum class Kind { notice, failure };
    static constexpr int kShadowMargin = 14;
    static constexpr int kFailureWidth = 640;
    static constexpr int kBottomGap = 20;

    NoticePill(Kind kind, const QString& text, std::function<void()> close,
               QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }
    QString text() const;
    // The failure's close button; none on a notice.
    QAbstractButton* closeButton() const { return m_close; }
    // The capsule's rectangle inside the widget.
    QRect capsule() const;
    // The widget's size when `available` points of width are offered to its capsule.
    QSize sizeFor(int available) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Kind m_kind;
    QLabel* m_text;
    QAbstractButton* m_close = nullptr;
};

// The notice line of the page area: the failure pill while a failure is set, else the notice pill
// while a notice is set, else nothing, floating 20 points above the bottom edge of `host`,
// centred. A pill enters rising from the bottom edge while fading in, and leaves the same way
// back, over 0.3 s; the same message set again changes nothing on screen.
class NoticeLine final : public QObject {
public:
    static constexpr int kMoveMilliseconds = 300;

    NoticeLine(QWidget& host, std::function<void()> dismissFailure);

    void show(const std::optional<std::string>& failure, const std::optional<std::string>& notice);
    // The pill on screen (not one that is leaving); none when the line is empty.
    NoticePill* pill() const { return m_pill; }
    // Puts the pill back on top of whatever the host raised over its content.
    void raisePill();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place(NoticePill& pill, double progress);
    void leave(NoticePill* pill);

    QWidget& m_host;
    std::function<void()> m_dismissFailure;
    QPointer<NoticePill> m_pill;
};

} // namespace tallisk
