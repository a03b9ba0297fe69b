#include "ToDoScreen/ToDoActions.h"

#include "Motion/Motion.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLayout>
#include <QLayoutItem>
#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QResizeEvent>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <utility>

namespace tallisk {

ToDoAnimation toDoAnimation(bool reduceMotion)
{
    if (reduceMotion) return {150, Motion::easeOut()};
    return {Motion::springMilliseconds(), Motion::springCurve()};
}

ToDoEntrance::ToDoEntrance(QPointF from, double fromScale, QObject* parent)
    : QGraphicsEffect(parent), m_from(from), m_fromScale(fromScale)
{
}

ToDoEntrance* ToDoEntrance::enter(QWidget& widget, QPointF from, double fromScale,
                                  bool reduceMotion)
{
    auto* effect = new ToDoEntrance(from, fromScale, &widget);
    widget.setGraphicsEffect(effect);
    const auto animation = toDoAnimation(reduceMotion);
    QPointer<ToDoEntrance> guarded = effect;
    auto* run = Motion::animate(
        *effect, 0, animation.milliseconds,
        [guarded](double t) {
            if (guarded) guarded->setProgress(t);
        },
        animation.curve);
    QObject::connect(run, &QVariantAnimation::finished, &widget, [&widget, guarded] {
        if (guarded && widget.graphicsEffect() == guarded) widget.setGraphicsEffect(nullptr);
    });
    return effect;
}

void ToDoEntrance::leave(QWidget& widget, QPointF to, double toScale, bool reduceMotion)
{
    auto* effect = new ToDoEntrance(to, toScale, &widget);
    effect->setProgress(1);
    widget.setGraphicsEffect(effect);
    const auto animation = toDoAnimation(reduceMotion);
    QPointer<ToDoEntrance> guarded = effect;
    auto* run = Motion::animate(
        *effect, 0, animation.milliseconds,
        [guarded](double t) {
            if (guarded) guarded->setProgress(1 - t);
        },
        animation.curve);
    QObject::connect(run, &QVariantAnimation::finished, &widget, [&widget, guarded] {
        // Another entrance that began meanwhile owns the widget now.
        if (!guarded || widget.graphicsEffect() != guarded) return;
        widget.hide();
        widget.setGraphicsEffect(nullptr);
    });
}

void ToDoEntrance::setProgress(double progress)
{
    m_progress = std::clamp(progress, 0.0, 1.0);
    update();
}

QRectF ToDoEntrance::boundingRectFor(const QRectF& rect) const
{
    // Room for the shift; a scale below 1 stays inside.
    return rect.united(rect.translated(m_from));
}

void ToDoEntrance::draw(QPainter* painter)
{
    if (m_progress >= 1) {
        drawSource(painter);
        return;
    }
    QPoint origin;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &origin, NoPad);
    const QPointF centre = QRectF(origin, pixmap.deviceIndependentSize()).center();
    painter->save();
    painter->setOpacity(painter->opacity() * m_progress);
    painter->translate(shift());
    painter->translate(centre);
    painter->scale(scale(), scale());
    painter->translate(-centre);
    painter->drawPixmap(origin, pixmap);
    painter->restore();
}

// Places the fold's widget past the rectangle the layout gives it by the fold's shadow margin,
// while the layout counts only that rectangle.
class ToDoFold::Item final : public QWidgetItem {
public:
    explicit Item(ToDoFold& fold) : QWidgetItem(&fold), m_fold(fold) {}
    void setGeometry(const QRect& rect) override { m_fold.setPlace(rect); }
    QRect geometry() const override { return m_fold.place(); }

private:
    ToDoFold& m_fold;
};

ToDoFold::ToDoFold(QWidget* content, QWidget* parent, int shadowRoom)
    : QWidget(parent), m_content(content), m_shadowRoom(shadowRoom),
      m_fade(new QGraphicsOpacityEffect(this))
{
    m_content->setParent(this);
    m_content->show();
    m_fade->setOpacity(1);
    m_fade->setEnabled(false);
    setGraphicsEffect(m_fade);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

QLayoutItem* ToDoFold::layoutItem(ToDoFold& fold)
{
    return new Item(fold);
}

int ToDoFold::shadowMargin() const
{
    if (m_fadeOnly) return m_folded >= 1 ? 0 : m_shadowRoom;
    return static_cast<int>(std::lround(m_shadowRoom * (1 - m_folded)));
}

QRect ToDoFold::place() const
{
    if (m_place.isValid()) return m_place;
    const int margin = shadowMargin();
    return geometry().adjusted(margin, margin, -margin, -margin);
}

void ToDoFold::setPlace(const QRect& place)
{
    m_place = place;
    const int margin = shadowMargin();
    setGeometry(place.adjusted(-margin, -margin, margin, margin));
}

int ToDoFold::contentHeight(int width) const
{
    if (m_content->hasHeightForWidth()) return m_content->heightForWidth(width);
    return m_content->sizeHint().height();
}

int ToDoFold::heightForWidth(int width) const
{
    // The content holds the room on its edges; the place counts only what is inside.
    const int own = std::max(0, contentHeight(width + 2 * m_shadowRoom) - 2 * m_shadowRoom);
    if (m_fadeOnly) return m_folded >= 1 ? 0 : own;
    return static_cast<int>(std::lround(own * (1 - m_folded)));
}

QSize ToDoFold::sizeHint() const
{
    const QSize content = m_content->sizeHint();
    const int width = place().width() > 0 ? place().width() : content.width();
    return {content.width(), heightForWidth(width)};
}

QSize ToDoFold::minimumSizeHint() const
{
    return {0, 0};
}

void ToDoFold::setFolded(double folded)
{
    m_folded = std::clamp(folded, 0.0, 1.0);
    apply();
}

void ToDoFold::apply()
{
    m_fade->setOpacity(1 - m_folded);
    m_fade->setEnabled(m_folded > 0);
    // The room narrows as the fold closes, even where its place stays the same.
    if (m_place.isValid()) setPlace(m_place);
    updateGeometry();
    if (auto* above = parentWidget(); above && above->layout()) above->layout()->activate();
}

void ToDoFold::placeContent()
{
    // The content stays where its place is; the fold's edges close in on it as it folds.
    const int margin = shadowMargin();
    const int width = std::max(0, this->width() - 2 * margin) + 2 * m_shadowRoom;
    m_content->setGeometry(margin - m_shadowRoom, margin - m_shadowRoom, width,
                           contentHeight(width));
}

void ToDoFold::foldTo(double folded, bool reduceMotion, std::function<void()> done)
{
    m_fadeOnly = reduceMotion;
    const auto animation = toDoAnimation(reduceMotion);
    const double from = m_folded;
    auto* run = Motion::animate(
        *this, 0, animation.milliseconds,
        [this, from, folded](double progress) { setFolded(from + (folded - from) * progress); },
        animation.curve);
    // The spring's curve stops within a thousandth of its end: land on the end exactly.
    connect(run, &QVariantAnimation::finished, this, [this, folded, done = std::move(done)] {
        setFolded(folded);
        if (done) done();
    });
}

bool ToDoFold::event(QEvent* event)
{
    // The content asks for another height (a row opened, a card's figures changed): the fold
    // follows it, keeping its own share of it while it folds.
    if (event->type() == QEvent::LayoutRequest) {
        placeContent();
        updateGeometry();
    }
    return QWidget::event(event);
}

void ToDoFold::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The content keeps its own height; the fold cuts it from the bottom.
    placeContent();
}

} // namespace tallisk
