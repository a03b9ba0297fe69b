#pragma once

#include "NextSteps/NextStep.h"
#include "Records/Store.h"

#include <QEasingCurve>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QGraphicsOpacityEffect;
class QVariantAnimation;

namespace tallisk {

// Where every card and row of the to-do page reports a press. Built once per drawing of the page
// and copied into each card and row; the views call only these, never a model. All run on the
// window's thread.
struct ToDoActions {
    std::function<void(const NextStep&)> trackCard;
    std::function<void(const NextStep&)> trackRow;
    std::function<void(const NextStep&)> notNow;
    std::function<void()> undo;
    std::function<void(const NextStep&)> prepare;
    std::function<void(std::int64_t phraseID, const NextStep&)> openKeyword;
    std::function<void()> openLocalWords;
    std::function<void(const std::string& rowID)> toggle;
    std::function<void(const std::string& country, const std::string& cardID)> choose;
    std::function<void()> showMore;
    std::function<void()> showHidden;
    std::function<void(Store)> switchStore;
};

// The one animation of the to-do views: with reduce motion a 0.15 s ease-out, otherwise the kit's
// critically damped spring (response 0.35 s).
struct ToDoAnimation {
    int milliseconds = 0;
    QEasingCurve curve;
};
ToDoAnimation toDoAnimation(bool reduceMotion);

// A card or a row as it enters and leaves the page. Folded, it takes no height and shows nothing;
// in between, its height shrinks from the bottom (the top edge stays) while it fades. With reduce
// motion it only fades, keeping its height until it goes.
class ToDoFold final : public QWidget {
public:
    // Takes ownership of `content`.
    ToDoFold(QWidget* content, QWidget* parent = nullptr);

    QWidget* content() const { return m_content; }
    // 0 shown, 1 folded.
    double folded() const { return m_folded; }
    void setFolded(double folded);
    // Runs from the present state to `folded` (0 or 1) with the page animation; `done` runs at
    // the end. Reduce motion only fades.
    void foldTo(double folded, bool reduceMotion, std::function<void()> done = {});

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    int contentHeight(int width) const;
    void apply();

    QWidget* m_content;
    QGraphicsOpacityEffect* m_fade;
    double m_folded = 0;
    bool m_fadeOnly = false; // reduce motion: the height stays until the item goes
};

} // namespace tallisk
