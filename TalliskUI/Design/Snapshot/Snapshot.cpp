/*
 * Inspects and pictures the program's own widgets from inside the process. One recursive walk
 * serves both the text tree and the search for the area to scroll. A picture comes by one of two
 * routes: composited asks the screen for the window's pixels and throws a Failure unless they have
 * the expected size, while layers makes the widgets paint themselves and so does not need the
 * window on display. windowsOver lists the other windows bottom first, ready to be laid over such
 * a picture. Nothing is remembered here between calls; what scroll and looksActive change stays in
 * the widgets.
 */
#include "Snapshot/Snapshot.h"

#include "Theme/WrappedText.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTableView>
#include <QWindow>

#include <cxxabi.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <typeinfo>

namespace tallisk::Snapshot {

namespace {

// The dynamic type's name, as the compiler reports it: views of ours that declare no meta-object
// still show their own class.
QString className(const QWidget& widget)
{
    // Through a reference to a polymorphic class, typeid gives the object's real class, not
    // QWidget.
    const char* mangled = typeid(widget).name();
    int status = 0;
    // The demangler allocates its result with malloc, so the pointer must be released with free
    // and not delete.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
    // A status other than 0 means there is no demangled text, and the raw name is used instead.
    const QString name = QString::fromLatin1(status == 0 ? demangled.get() : mangled);
    // Cutting after the last "::" turns "tallisk::StoreSwitch::Segment" into "Segment".
    const auto separator = name.lastIndexOf(QLatin1String("::"));
    return separator < 0 ? name : name.mid(separator + 2);
}

// Direct child widgets in stacking order, bottom first.
QList<QWidget*> childWidgets(const QWidget& widget)
{
    QList<QWidget*> children;
    // The list of children also holds layouts, animations and other plain objects, so the type
    // check must come before the static cast.
    for (QObject* child : widget.children()) {
        if (child->isWidgetType()) children.append(static_cast<QWidget*>(child));
    }
    return children;
}

// Visits a widget before its children, each level one deeper. The visitor must not add or remove
// widgets that the walk has yet to reach, since the child lists hold bare pointers.
void walk(QWidget& widget, int depth, const std::function<void(QWidget&, int)>& visit)
{
    visit(widget, depth);
    for (QWidget* child : childWidgets(widget))
        walk(*child, depth + 1, visit);
}

QString line(const QWidget& widget, int depth)
{
    QString text = QString(depth * 2, QLatin1Char(' ')) + className(widget) + QLatin1Char(' ') +
                   QString::number(widget.width()) + QLatin1Char('x') +
                   QString::number(widget.height());
    if (const auto* table = qobject_cast<const QTableView*>(&widget)) {
        // A table has no model until one is set, and then counts as having 0 rows.
        const int rows = table->model() != nullptr ? table->model()->rowCount() : 0;
        text += QStringLiteral(" rows=") + QString::number(rows);
    }
    const auto quoted = [&text](const QString& value) {
        text += QStringLiteral(" \u00AB") + value + QStringLiteral("\u00BB");
    };
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) quoted(label->text());
    if (const auto* field = qobject_cast<const QLineEdit*>(&widget)) quoted(field->text());
    if (const auto* wrapped = dynamic_cast<const WrappedText*>(&widget)) quoted(wrapped->text());
    return text;
}

// Fixed notation without trailing zeros, but with at least one decimal: 640 becomes "640.000000"
// and is cut to "640.0", while 1.25 keeps "1.25".
QString decimal(double value)
{
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')) && !text.endsWith(QLatin1String(".0")))
        text.chop(1);
    return text;
}

} // namespace

Failure::Failure(Case failureCase, std::string text)
    : TalliskError(std::move(text)), m_case(failureCase)
{
}

Failure Failure::capture(std::string message)
{
    return Failure(Case::capture, std::move(message));
}

Failure Failure::windowNotShared()
{
    return Failure(Case::windowNotShared, "the window is not in the process's shareable content");
}

Failure Failure::noContext()
{
    return Failure(Case::noContext, "no bitmap context");
}

QStringList viewTree(const QWidget& window)
{
    QStringList lines;
    // The cast only satisfies the signature of walk, which scroll needs for widgets it can change;
    // the visitor here just reads.
    walk(const_cast<QWidget&>(window), 0,
         [&lines](QWidget& widget, int depth) { lines.append(line(widget, depth)); });
    return lines;
}

void scroll(QWidget& window, double offset)
{
    QAbstractScrollArea* chosen = nullptr;
    // Starting below zero lets even an area of size 0 be chosen when it is the only candidate.
    qint64 chosenArea = -1;
    walk(window, 0, [&](QWidget& widget, int) {
        auto* area = qobject_cast<QAbstractScrollArea*>(&widget);
        // The scroll bar's maximum is the document's height less the visible height. A page kept
        // under the one on screen (the day page under a keyword's) is not what the picture shows.
        if (area == nullptr || area->verticalScrollBar()->maximum() <= 1) return;
        // Asks about visibility relative to the window, so the search also works while the window
        // itself is hidden.
        if (!area->isVisibleTo(&window)) return;
        // Widened before multiplying, so that large sizes cannot overflow int.
        const qint64 size = qint64(area->width()) * area->height();
        // The strict comparison keeps the first area met in the walk when two are equally large.
        if (size > chosenArea) {
            chosen = area;
            chosenArea = size;
        }
    });
    if (chosen == nullptr) return;
    const int largest = chosen->verticalScrollBar()->maximum();
    // With a maximum of 800, an offset of 1000 becomes 800 and one of -5 becomes 0; 120.6 passes
    // and is rounded to 121 below.
    const double target = std::min<double>(largest, std::max(0.0, offset));
    chosen->verticalScrollBar()->setValue(static_cast<int>(std::lround(target)));
    chosen->horizontalScrollBar()->setValue(chosen->horizontalScrollBar()->minimum());
}

QList<QWidget*> windowsOver(const QWidget& window)
{
    QList<QWidget*> dialogs;
    QList<QWidget*> popups;
    for (QWidget* other : QApplication::topLevelWidgets()) {
        if (other == &window || !other->isVisible()) continue;
        const Qt::WindowType type = other->windowType();
        const bool popup = type == Qt::Popup;
        // A dialog without a parent counts as standing over any window; one whose parent lies in
        // another window is left out.
        const bool dialog =
            (type == Qt::Dialog || type == Qt::Sheet) &&
            (other->parentWidget() == nullptr || other->parentWidget()->window() == &window);
        // Both rectangles are in screen coordinates, because both widgets are top-level.
        if (!other->geometry().intersects(window.geometry())) continue;
        if (popup) popups.append(other);
        if (dialog) dialogs.append(other);
    }
    return dialogs + popups;
}

void looksActive(QWidget& window)
{
    QPalette palette = window.palette();
    // Copies the Active brush of every role into the Inactive group; the Disabled group stays as
    // it was.
    for (int role = 0; role < QPalette::NColorRoles; ++role) {
        const auto colorRole = static_cast<QPalette::ColorRole>(role);
        palette.setBrush(QPalette::Inactive, colorRole, palette.brush(QPalette::Active, colorRole));
    }
    window.setPalette(palette);
    window.activateWindow();
    window.raise();
    window.update();
}

QImage composited(QWidget& window)
{
    QWindow* handle = window.windowHandle();
    // The null test must stay first, since the later conditions use the handle.
    if (handle == nullptr || !window.isVisible() || !window.isWindow() ||
        !QGuiApplication::topLevelWindows().contains(handle) || handle->screen() == nullptr) {
        throw Failure::windowNotShared();
    }
    QScreen* screen = handle->screen();
    const QPixmap pixmap = screen->grabWindow(window.winId());
    const QRect rect = window.geometry();
    const double scale = handle->devicePixelRatio();
    // Fractions are cut off, not rounded: 333 points at scale 1.5 give 499 pixels. The size check
    // relies on this.
    const auto pixels = [scale](int points) { return static_cast<qint64>(points * scale); };
    // Some platforms crop a scaled window to its size in points: such a picture is no capture.
    if (!pixmap.isNull() && pixmap.width() == pixels(rect.width()) &&
        pixmap.height() == pixels(rect.height())) {
        return pixmap.toImage();
    }
    // The message carries the request along with the reason: a 640 by 480 window at scale 2 adds
    // "scale 2.0" and "1280x960".
    const std::string error = pixmap.isNull() ? "the screen gave no picture of the window"
                                              : "the screen gave a picture of another size";
    throw Failure::capture(
        error + " · rect (" + decimal(rect.x()).toStdString() + ", " +
        decimal(rect.y()).toStdString() + ", " + decimal(rect.width()).toStdString() + ", " +
        decimal(rect.height()).toStdString() + ") · scale " + decimal(scale).toStdString() + " · " +
        std::to_string(pixels(rect.width())) + "x" + std::to_string(pixels(rect.height())) +
        " · onScreen " + (handle->isExposed() ? "true" : "false") + " · active " +
        (handle->isActive() ? "true" : "false"));
}

QImage layers(QWidget& window, std::optional<double> scale)
{
    const double s = scale.value_or(window.devicePixelRatioF());
    const QSize pixels(static_cast<int>(window.width() * s), static_cast<int>(window.height() * s));
    // An empty size covers a window without width or height as well as a scale of zero or less.
    if (pixels.isEmpty() || !std::isfinite(s)) throw Failure::noContext();
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    // QImage reports a failed allocation by being null, not by throwing.
    if (image.isNull()) throw Failure::noContext();
    // Set before painting, so that the painter works in points and the widgets fill the larger
    // pixel grid.
    image.setDevicePixelRatio(s);
    // A new QImage holds uninitialised pixels, which would show wherever no widget paints.
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image is returned.
        QPainter painter(&image);
        window.render(&painter, QPoint(), QRegion(),
                      QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }
    return image;
}

} // namespace tallisk::Snapshot
