#pragma once

#include "NextSteps/NextStep.h"
#include "Records/Store.h"

#include <QEasingCurve>
#include <QGraphicsEffect>
#include <QPointF>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>

class QGraphicsOpacityEffect;
class QLayoutItem;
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

// Something small entering or leaving within a card or a row (a check, a row's detail, the
// headline's count): drawn faded to its progress, shifted by `from` and scaled about its centre
// from `fromScale`, both eased away as it comes in. Drawn, not laid out, so the neighbours never
// move. It runs with the page animation and removes itself once in.
class ToDoEntrance final : public QGraphicsEffect {
public:
    // Starts `widget` in; `from` is where it is drawn at the start, relative to its place.
    static ToDoEntrance* enter(QWidget& widget, QPointF from, double fromScale, bool reduceMotion);
    // Takes `widget` out the same way back, then hides it.
    static void leave(QWidget& widget, QPointF to, double toScale, bool reduceMotion);

    // 0 out, 1 in place.
    double progress() const { return m_progress; }
    void setProgress(double progress);
    // Where the content is drawn now, relative to its place.
    QPointF shift() const { return m_from * (1 - m_progress); }
    double scale() const { return m_fromScale + (1 - m_fromScale) * m_progress; }

    QRectF boundingRectFor(const QRectF& rect) const override;

protected:
    void draw(QPainter* painter) override;

private:
    ToDoEntrance(QPointF from, double fromScale, QObject* parent);

    QPointF m_from;
    double m_fromScale;
    double m_progress = 0;
};

// A card or a row as it enters and leaves the page. Folded, it takes no height and shows nothing;
// in between, its height shrinks from the bottom (the top edge stays) while it fades. With reduce
// motion it only fades, keeping its height until it goes.
//
// Shown, the fold cuts nothing within `shadowRoom` points of its place on every side, so a card's
// shadow stays whole; the room closes as it folds. The content keeps that room empty on its own
// edges, and the fold's widget reaches that far past the place its layout gives it: put it in a
// layout through `layoutItem`, and give it a parent wide enough to hold the room.
class ToDoFold final : public QWidget {
public:
    // Takes ownership of `content`.
    ToDoFold(QWidget* content, QWidget* parent = nullptr, int shadowRoom = 0);

    // The item that places this fold in a layout, its room around the place it is given.
    static QLayoutItem* layoutItem(ToDoFold& fold);
    // The room kept around the content now, in points.
    int shadowMargin() const;
    // The place the layout gives the fold, its room left out.
    QRect place() const;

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
    class Item;
    int contentHeight(int width) const;
    void apply();
    void setPlace(const QRect& place);
    void placeContent();

    QWidget* m_content;
    int m_shadowRoom;
    QRect m_place;
    QGraphicsOpacityEffect* m_fade;
    double m_folded = 0;
    bool m_fadeOnly = false; // reduce motion: the height stays until the item goes
};

} // namespace tallisk
