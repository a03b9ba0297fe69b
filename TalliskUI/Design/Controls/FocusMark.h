#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>

class QWidget;

namespace tallisk {

// The keyboard focus drawn around the controls of a window that paint themselves: a ring of ink
// at 75 %, two points wide, three points outside the control's edge, moving with it. A text field
// shows it whenever it holds the focus, any other control when the focus came there other than by
// a click while a key was the user's last press (Tab, Backtab, a shortcut, Return). A frameless
// field set in a box of its own rings the box; a field that draws its own focused border is left
// to it.
class FocusMark final : public QObject {
public:
    static constexpr int kOutset = 3;
    static constexpr double kWidth = 2;
    static constexpr double kInkOpacity = 0.75;

    // Marks the focus among `root`'s widgets from now on, for as long as `root` lives.
    static FocusMark& follow(QWidget& root);
    // Leaves the control to show its focus itself, as a field in a box that darkens its border.
    static void leaveToItself(QWidget& control);
    // Stands the ring further out around a control whose letters reach its edges (a text-only
    // button), so that the ring never touches them.
    static void giveRoom(QWidget& control, QMargins room);
    // How much further out than around other controls the ring stands beside the letters of a
    // text-only control.
    static constexpr int kTextRoom = 5;
    // The room the ring keeps around the control beyond `kOutset`.
    static QMargins roomOf(const QWidget& control);
    // A ring of the same look for a part a widget draws itself, to be placed by the caller over
    // `host` (which must have room for it all around the part).
    static QWidget* makeRing(QWidget& host);

    // The widget the ring stands around, if it shows.
    QWidget* marked() const;
    // The ring itself, if it shows: a sibling of the marked widget, drawn over it.
    QWidget* ring() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit FocusMark(QWidget& root);
    void focusMoved(QWidget& now, Qt::FocusReason reason);
    void mark(QWidget* target);
    void place();
    // The ring's rectangle in `host`'s coordinates.
    QRect ringRect(const QWidget& host) const;
    void clear();

    QWidget& m_root;
    QPointer<QWidget> m_target;
    QPointer<QWidget> m_ring;
    // Whether the user's last press was a key rather than a click or a touch.
    bool m_keysLast = false;
};

} // namespace tallisk
