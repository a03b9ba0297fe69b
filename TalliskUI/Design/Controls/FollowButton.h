#pragma once

#include "Controls/ButtonBase.h"

#include <functional>

class QGraphicsOpacityEffect;
class QLabel;

namespace tallisk {

class PhIcon;
class Spinner;

// The capsule button that makes an app a followed competitor. Followed, it is a plain mark
// ("Following" with a check, graphite) that ignores clicks. Otherwise "Follow" with a plus in a
// 26-point capsule, washed and darker-edged while hovered; while its follow runs ("Adding…" with a
// spinner) it stays at full strength but ignores clicks; while it must wait it is disabled and
// dimmed to 40 %. The caller starts the work and sets `adding` while it runs.
class FollowButton final : public ButtonBase {
public:
    static constexpr int kHeight = 26;
    static constexpr double kWaitingOpacity = 0.4;

    FollowButton(bool following, bool adding, bool waiting, const QString& name,
                 std::function<void()> action, QWidget* parent = nullptr);

    void setState(bool following, bool adding, bool waiting);
    bool following() const { return m_following; }
    bool adding() const { return m_adding; }
    bool waiting() const { return m_waiting; }
    // 0 at rest, 1 hovered: how far the hover look has eased in.
    double hoverProgress() const { return hoverLevel(); }
    QString title() const;
    double drawnOpacity() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    // The hand only while a click would follow; the hover look while not followed or adding.
    bool points() const override { return !m_following && !m_adding && !m_waiting; }
    bool hoverable() const override { return !m_following && !m_adding; }

private:
    void refresh();
    void recolour();

    bool m_following;
    bool m_adding;
    bool m_waiting;
    QString m_name;
    std::function<void()> m_action;
    PhIcon* m_check;
    PhIcon* m_plus;
    Spinner* m_spinner;
    QLabel* m_text;
    QGraphicsOpacityEffect* m_dim;
};

} // namespace tallisk
