#include "Snapshot/ScreenshotMode.h"

#include "Platform/AtomicWrite.h"
#include "Snapshot/Snapshot.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include <charconv>
#include <cmath>

namespace tallisk {

namespace {

constexpr int kCaptureMinimumWidth = 600;

std::optional<std::string> value(const Environment& environment, std::string_view name)
{
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
}

std::chrono::milliseconds milliseconds(double seconds)
{
    // A day is far beyond any wait the mode needs and keeps the timer's integer in range.
    const double clamped = std::clamp(seconds, 0.0, 86400.0);
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::llround(clamped * 1000)));
}

} // namespace

std::optional<double> harnessNumber(std::string_view text)
{
    if (text.empty()) return std::nullopt;
    // from_chars takes a minus sign but no plus sign; both are allowed here.
    if (text.front() == '+') {
        text.remove_prefix(1);
        if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
    }
    double number = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), number, std::chars_format::general);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(number)) {
        return std::nullopt;
    }
    return number;
}

std::optional<SnapshotSize> snapshotSize(std::string_view text)
{
    std::vector<double> numbers;
    std::size_t start = 0;
    while (start <= text.size()) {
        const auto cut = text.find('x', start);
        const auto piece =
            text.substr(start, cut == std::string_view::npos ? text.npos : cut - start);
        if (const auto number = harnessNumber(piece)) numbers.push_back(*number);
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    if (numbers.size() != 2) return std::nullopt;
    return SnapshotSize{numbers[0], numbers[1]};
}

std::optional<ScreenshotSettings> ScreenshotSettings::from(const Environment& environment)
{
    const auto picture = value(environment, "TALLISK_SNAPSHOT");
    if (!picture) return std::nullopt;
    ScreenshotSettings settings;
    settings.picture = *picture;
    if (const auto delay = value(environment, "TALLISK_SNAPSHOT_DELAY")) {
        settings.delay = harnessNumber(*delay).value_or(kDefaultDelay);
    }
    if (const auto appearance = value(environment, "TALLISK_APPEARANCE")) {
        settings.appearance = *appearance == "dark" ? Appearance::dark : Appearance::light;
    }
    if (const auto size = value(environment, "TALLISK_SNAPSHOT_SIZE")) {
        settings.size = snapshotSize(*size);
    }
    if (const auto scroll = value(environment, "TALLISK_SNAPSHOT_SCROLL")) {
        settings.scroll = harnessNumber(*scroll);
    }
    settings.page = value(environment, "TALLISK_SNAPSHOT_PAGE");
    settings.copyTable = value(environment, "TALLISK_SNAPSHOT_ACTION") == "copy";
    settings.quit = value(environment, "TALLISK_SNAPSHOT_QUIT") == "1";
    return settings;
}

std::filesystem::path ScreenshotSettings::report() const
{
    std::filesystem::path path = picture;
    path += ".txt";
    return path;
}

ScreenshotMode* ScreenshotMode::startIfAsked(const Environment& environment, Hooks hooks,
                                             Waits waits)
{
    auto settings = ScreenshotSettings::from(environment);
    if (!settings) return nullptr;
    if (settings->appearance) applyAppearance(*settings->appearance);
    auto* mode = new ScreenshotMode(std::move(*settings), std::move(hooks), waits);
    QTimer::singleShot(0, mode, [mode] { mode->sizeWindow(); });
    return mode;
}

ScreenshotMode::ScreenshotMode(ScreenshotSettings settings, Hooks hooks, Waits waits)
    : m_settings(std::move(settings)), m_hooks(std::move(hooks)), m_waits(waits),
      m_waitsForPage(m_settings.page.has_value())
{
}

void ScreenshotMode::pageApplied()
{
    if (!m_waitsForPage) return;
    m_waitsForPage = false;
    if (m_sized) mainWait();
}

QWidget* ScreenshotMode::captureWindow()
{
    // A sheet or a dialog is a top-level window too, and may be as wide: the picture is of the
    // main window, which lays what stands over it on top (`capture`). The order of the top-level
    // list is no guide to which is which.
    QWidget* wide = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || window->frameGeometry().width() <= kCaptureMinimumWidth)
            continue;
        const Qt::WindowType type = window->windowType();
        if (type == Qt::Window && window->parentWidget() == nullptr) return window;
        if (wide == nullptr && type != Qt::Popup && type != Qt::Dialog && type != Qt::Sheet)
            wide = window;
    }
    return wide;
}

std::string ScreenshotMode::report(const std::string& method, const QWidget* window)
{
    std::string text = "capture: " + method;
    if (window != nullptr) {
        for (const QString& line : Snapshot::viewTree(*window))
            text += "\n" + line.toStdString();
    }
    return text;
}

void ScreenshotMode::after(std::chrono::milliseconds wait, void (ScreenshotMode::*step)())
{
    QTimer::singleShot(wait, this, [this, step] { (this->*step)(); });
}

void ScreenshotMode::sizeWindow()
{
    if (!m_settings.size) {
        mainWait();
        return;
    }
    QTimer::singleShot(m_waits.afterSize, this, [this] {
        // The window keeps its top-left corner. The size asked is the picture's: the window
        // manager's title bar is never in it, so the window's own area takes the whole size.
        if (QWidget* window = captureWindow())
            window->resize(static_cast<int>(m_settings.size->width),
                           static_cast<int>(m_settings.size->height));
        mainWait();
    });
}

void ScreenshotMode::mainWait()
{
    m_sized = true;
    // A slow start-up would otherwise picture the first page instead of the one asked.
    if (m_waitsForPage) return;
    after(milliseconds(m_settings.delay), &ScreenshotMode::scrollPage);
}

void ScreenshotMode::scrollPage()
{
    QWidget* window = captureWindow();
    if (window == nullptr) {
        deleteLater();
        return;
    }
    if (!m_settings.scroll) {
        copyTable();
        return;
    }
    Snapshot::scroll(*window, *m_settings.scroll);
    after(m_waits.afterScroll, &ScreenshotMode::copyTable);
}

void ScreenshotMode::copyTable()
{
    if (!m_settings.copyTable) {
        capture();
        return;
    }
    if (m_hooks.copyTable) m_hooks.copyTable();
    after(m_waits.afterCopy, &ScreenshotMode::capture);
}

void ScreenshotMode::capture()
{
    QWidget* window = captureWindow();
    if (window == nullptr) {
        deleteLater();
        return;
    }
    std::string method = "screen";
    QImage image = picture(*window, &method);
    if (!image.isNull()) {
        // A popup or a sheet open over the window is a window of its own: laid over the picture
        // where it stands, as the screen shows it.
        QPainter painter(&image);
        for (QWidget* above : Snapshot::windowsOver(*window)) {
            const QImage layer = picture(*above, nullptr);
            if (layer.isNull()) continue;
            painter.drawImage(above->geometry().topLeft() - window->geometry().topLeft(), layer);
        }
    }
    if (!image.isNull()) image.save(QString::fromStdString(m_settings.picture.string()), "PNG");
    try {
        writeAtomically(m_settings.report(), report(method, window));
    } catch (const std::exception&) {
        // A report that cannot be written is left out; the run still ends as asked.
    }
    finish();
}

QImage ScreenshotMode::picture(QWidget& window, std::string* method)
{
    try {
        return Snapshot::composited(window);
    } catch (const std::exception& failure) {
        if (method != nullptr) *method = std::string("render (screen: ") + failure.what() + ")";
    }
    try {
        return Snapshot::layers(window);
    } catch (const Snapshot::Failure&) {
        return {};
    }
}

void ScreenshotMode::finish()
{
    if (m_settings.quit) {
        if (m_hooks.quit) {
            m_hooks.quit();
        } else {
            QCoreApplication::quit();
        }
    }
    deleteLater();
}

} // namespace tallisk
