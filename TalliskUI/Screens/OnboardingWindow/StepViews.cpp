#include "OnboardingWindow/StepViews.h"

#include "AppsViews/AppsViews.h"
#include "Controls/StepHeading.h"
#include "Glyphs/PhIcon.h"
#include "Layouts/BareLayout.h"
#include "Motion/Reveal.h"
#include "Seals/MeasuringRing.h"
#include "PanelRows/BaselineRow.h"
#include "Theme/Hairline.h"
#include "Theme/Panel.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

#include <algorithm>
#include <cmath>

namespace tallisk {

namespace {

// Claims Return and Enter for the field it watches: a shortcut override the field accepts is
// delivered to it as a key press instead of firing the window's shortcut.
class ReturnKeeper final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The keypad's Enter comes with the keypad modifier and means what Return means.
            const auto modifiers = key->modifiers() & ~Qt::KeypadModifier;
            if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
                modifiers == Qt::NoModifier) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace StepViews {

namespace {

// Hidden on purpose (taken off for its deletion, or an arrangement that does not fit), rather
// than not shown yet: a widget just added to a shown page shows at the next turn of the loop.
bool hiddenOnPurpose(const QWidget& widget)
{
    return widget.isHidden() && widget.testAttribute(Qt::WA_WState_ExplicitShowHide);
}

void collectStops(QWidget& parent, std::vector<QWidget*>& stops)
{
    for (QObject* object : parent.children()) {
        auto* child = qobject_cast<QWidget*>(object);
        if (child == nullptr || child->isWindow() || hiddenOnPurpose(*child)) continue;
        if (child->isEnabled() && (child->focusPolicy() & Qt::TabFocus) == Qt::TabFocus &&
            child->focusProxy() == nullptr)
            stops.push_back(child);
        collectStops(*child, stops);
    }
}

// Where a control stands on a page, in terms that outlive a rebuild of its contents: the nearest
// named widget and the control's place among that widget's tab stops.
struct StopPlace {
    QString name; // none: the page itself
    std::ptrdiff_t place = 0;
    bool anchorFocused = false; // the named widget is the control
};

// What held the focus on a page before it rebuilt its contents, until the focus goes back: where
// the control stood, and where the controls after it stood, in reading order.
class KeptFocus final : public QObject {
public:
    using QObject::QObject;
    StopPlace focused;
    std::vector<StopPlace> following;
    // The focused control changed a whole list: when it goes, its neighbour is most often a row
    // that list just changed, which a second press would change back.
    bool fromBulk = false;
    // Each rebuild queues the focus's return; only the last one's acts.
    int generation = 0;
};

KeptFocus* keptOn(QWidget& page)
{
    for (QObject* child : page.children()) {
        if (auto* kept = dynamic_cast<KeptFocus*>(child)) return kept;
    }
    return nullptr;
}

// The nearest widget from `widget` up to `page` (excluded) that has a name, or `page`.
QWidget& namedAnchor(QWidget& widget, QWidget& page)
{
    QWidget* at = &widget;
    while (at != &page && at->objectName().isEmpty())
        at = at->parentWidget();
    return *at;
}

StopPlace placeOf(QWidget& stop, QWidget& page)
{
    QWidget& anchor = namedAnchor(stop, page);
    StopPlace place;
    place.name = &anchor == &page ? QString() : anchor.objectName();
    const auto stops = tabStops(anchor);
    place.place = std::find(stops.begin(), stops.end(), &stop) - stops.begin();
    place.anchorFocused = &anchor == &stop;
    return place;
}

// The widget of `name` under `page` that is not hidden on the way up, or none; the page itself
// for no name.
QWidget* shownNamed(QWidget& page, const QString& name)
{
    if (name.isEmpty()) return &page;
    for (QWidget* candidate : page.findChildren<QWidget*>(name)) {
        bool shown = true;
        for (QWidget* at = candidate; at != &page && shown; at = at->parentWidget())
            shown = !at->isHidden();
        if (shown) return candidate;
    }
    return nullptr;
}

// The control standing at `place` in the new contents, none when it is gone.
QWidget* standingAt(QWidget& page, const StopPlace& place)
{
    QWidget* anchor = shownNamed(page, place.name);
    if (anchor == nullptr) return nullptr;
    if (place.anchorFocused) return anchor->isEnabled() ? anchor : nullptr;
    const auto stops = tabStops(*anchor);
    if (place.place < 0 || std::size_t(place.place) >= stops.size()) return nullptr;
    return stops[std::size_t(place.place)];
}

} // namespace

std::vector<QWidget*> tabStops(QWidget& root)
{
    std::vector<QWidget*> stops;
    collectStops(root, stops);
    return stops;
}

void markBulk(QWidget& control)
{
    control.setProperty("bulkChange", true);
}

bool isBulk(const QWidget& control)
{
    return control.property("bulkChange").toBool();
}

void keepingFocus(QWidget& page, const std::function<void()>& rebuild)
{
    QWidget* focused = QApplication::focusWidget();
    KeptFocus* kept = keptOn(page);
    // A rebuild that follows another before the focus went back keeps what the first noted.
    const bool waiting = kept != nullptr && focused == &page;
    if (!waiting) {
        if (focused == nullptr || !page.isAncestorOf(focused)) {
            rebuild();
            return;
        }
        if (kept == nullptr) kept = new KeptFocus(&page);
        kept->focused = placeOf(*focused, page);
        kept->fromBulk = isBulk(*focused);
        kept->following.clear();
        const auto stops = tabStops(page);
        if (const auto at = std::find(stops.begin(), stops.end(), focused); at != stops.end()) {
            for (auto next = std::next(at); next != stops.end(); ++next) {
                // A place counted from the page itself shifts with whatever the rebuild adds.
                if (StopPlace place = placeOf(**next, page); !place.name.isEmpty())
                    kept->following.push_back(std::move(place));
            }
        }
        // The focus waits on the page itself: a focused control that hides hands the focus to
        // the next one, and the page would scroll to it.
        page.setFocus(Qt::OtherFocusReason);
    }
    rebuild();
    // The new contents show at the next turn of the loop; the focus goes back once they do.
    const int generation = ++kept->generation;
    QMetaObject::invokeMethod(
        &page,
        [guard = QPointer<QWidget>(&page), generation] {
            if (!guard) return;
            KeptFocus* kept = keptOn(*guard);
            if (kept == nullptr || kept->generation != generation) return;
            const StopPlace focused = kept->focused;
            const std::vector<StopPlace> following = kept->following;
            const bool fromBulk = kept->fromBulk;
            delete kept;
            // The user moved the focus elsewhere meanwhile.
            if (!guard->hasFocus()) return;
            QWidget* target = nullptr;
            if (QWidget* anchor = shownNamed(*guard, focused.name)) {
                if (focused.anchorFocused && anchor != guard.data()) {
                    target = anchor;
                } else {
                    const auto stops = tabStops(*anchor);
                    if (!stops.empty())
                        target = stops[std::min<std::size_t>(
                            std::size_t(std::max<std::ptrdiff_t>(focused.place, 0)),
                            stops.size() - 1)];
                    // Another control in its place may not be one that changes a whole list.
                    if (target != nullptr && isBulk(*target)) target = nullptr;
                }
            }
            // The control went: the next one after it that still stands and changes one thing.
            // After a whole list's change the focus stays on the step, so that a second press of
            // the same key changes nothing.
            for (auto next = following.begin();
                 target == nullptr && !fromBulk && next != following.end(); ++next) {
                QWidget* standing = standingAt(*guard, *next);
                if (standing != nullptr && !isBulk(*standing)) target = standing;
            }
            if (target != nullptr && target->isEnabled()) target->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void keepReturn(QLineEdit& field)
{
    field.installEventFilter(new ReturnKeeper(&field));
}

QWidget* glyphLabel(const QString& text, Ph glyph, double glyphSize, PhWeight weight,
                    const QFont& font, Tone tone, bool wraps, QWidget* parent)
{
    auto* row = new BaselineRow(6, parent);
    auto* icon = new PhIcon(glyph, glyphSize, weight);
    icon->setTone(tone);
    row->addGlyph(icon, glyphSize, 3);
    row->addText(new WrappedText(text, font, tone), wraps);
    if (!wraps) row->addSpacer(0);
    row->setAccessibleName(text);
    return row;
}

QWidget* padded(QWidget* content, QMargins margins, QWidget* parent)
{
    auto* holder = new QWidget(parent);
    auto* column = BareLayout::column(holder, 0);
    column->setContentsMargins(margins);
    content->setParent(holder);
    column->addWidget(content);
    return holder;
}

WrappedText* wrapping(const QString& text, const QFont& font, Tone tone, QWidget* parent,
                      double lineSpacing)
{
    return new WrappedText(text, font, tone, lineSpacing, parent);
}

QWidget* waitingLine(const QString& text, double size, int side, QWidget* parent)
{
    auto* line = new QWidget(parent);
    auto* row = BareLayout::row(line, 10);
    auto* ring = new MeasuringRing(Palette::graphite, line);
    ring->setFixedSize(side, side);
    row->addWidget(ring);
    auto* label = new ToneLabel(text, Palette::graphite, line);
    label->setFont(Typeface::system(size));
    row->addWidget(label);
    row->addStretch(1);
    return line;
}

PanelPair headedPanels(QWidget* step, OnboardingStep which, const QString& lead, int sideWidth)
{
    auto* page = AppsViews::column(step, 24);
    page->addWidget(new StepHeading(which, lead, std::nullopt, StepHeading::kStepLeadWidth, step));
    auto* panels = new QWidget(step);
    auto* row = AppsViews::row(panels, 20);
    const PanelPair pair{new Panel(20, panels), new Panel(20, panels)};
    pair.side->setFixedWidth(sideWidth);
    row->addWidget(pair.main, 1);
    row->addWidget(pair.side, 0);
    page->addWidget(panels);
    page->addStretch(1);
    Reveal::apply(*pair.main, 0.08);
    Reveal::apply(*pair.side, 0.12);
    return pair;
}

} // namespace StepViews

GhostRows::GhostRows(Shape shape, double opacity, QWidget* parent)
    : QWidget(parent), m_shape(shape), m_opacity(opacity)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(QString());
    // Placeholders say nothing: they stay out of what assistive technologies read.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

int GhostRows::rowHeight() const
{
    // The capsules take 8 + 7 + 7 between them; the row is as tall as its taller part.
    const double capsules = 8 + 7 + 7;
    return int(std::ceil(std::max(m_shape.mark, capsules) + 2 * m_shape.verticalPadding));
}

QSize GhostRows::sizeHint() const
{
    double widest = 0;
    for (const auto& row : m_shape.widths)
        widest = std::max({widest, row[0], row[1]});
    return {int(std::ceil(m_shape.mark + 2 * m_shape.markInset + m_shape.spacing + widest)),
            3 * rowHeight()};
}

QSize GhostRows::minimumSizeHint() const
{
    return {0, 3 * rowHeight()};
}

void GhostRows::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setOpacity(m_opacity);
    painter.setPen(Qt::NoPen);
    const QColor rule = resolve(Palette::rule, *this);
    const auto filled = [&](double opacity) {
        QColor colour = rule;
        colour.setAlphaF(colour.alphaF() * opacity);
        return colour;
    };
    const int height = rowHeight();
    for (int i = 0; i < 3; ++i) {
        const double top = i * height;
        if (i > 0) {
            QColor hairline = rule;
            hairline.setAlphaF(hairline.alphaF() * Hairline::kOpacity);
            painter.fillRect(QRectF(0, top, width(), 1), hairline);
        }
        const double centre = top + height / 2.0;
        const QRectF mark(m_shape.markInset, centre - m_shape.mark / 2, m_shape.mark, m_shape.mark);
        painter.setBrush(filled(0.45));
        if (m_shape.circle) {
            painter.drawEllipse(mark);
        } else {
            const double radius = m_shape.mark * 0.2237;
            painter.drawRoundedRect(mark, radius, radius);
        }
        const double left = mark.right() + m_shape.markInset + m_shape.spacing;
        const double first = centre - (8 + 7 + 7) / 2.0;
        painter.setBrush(filled(0.7));
        painter.drawRoundedRect(QRectF(left, first, m_shape.widths[i][0], 8), 4, 4);
        painter.setBrush(filled(0.45));
        painter.drawRoundedRect(QRectF(left, first + 15, m_shape.widths[i][1], 7), 3.5, 3.5);
    }
}

void SurfaceStrip::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), resolve(Palette::surface, *this));
}

} // namespace tallisk
