/*
 * Draws a widget into a PNG file without putting a window on the screen. The two named previews
 * build their view on the stack and hand it to write(), which sets its appearance and fixed size,
 * shows it hidden, lets pending events run and renders it. The picture is encoded in memory before
 * the file is opened, so a failure to encode leaves an existing file as it was.
 */
#include "NameWatchScreen/PreviewRenderer.h"

#include "Attention/AttentionPanel.h"
#include "Layouts/BareLayout.h"
#include "Motion/Motion.h"
#include "NameWatchScreen/NameWatchScreen.h"
#include "ReadModels/Today.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/Typeface.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>

#include <cmath>

namespace tallisk::PreviewRenderer {

namespace {

// Pixels per point each way: a view of 400 by 300 points becomes 800 by 600 pixels.
constexpr double kPreviewScale = 2;

// The page colour under whatever the view leaves bare.
class PreviewPaper final : public QWidget {
public:
    PreviewPaper() = default;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
    }
};

} // namespace

Failure::Failure(Case failureCase, std::string text)
    : TalliskError(std::move(text)), m_case(failureCase)
{
}

Failure Failure::noImage()
{
    return {Case::noImage, "The view gave no picture."};
}

Failure Failure::write(const std::filesystem::path& file, const std::string& message)
{
    return {Case::write, "Could not write " + file.string() + ": " + message};
}

void write(QWidget& view, bool dark, double width, double height, const std::filesystem::path& to)
{
    Typeface::registerBundledFonts();
    const int pointsWide = static_cast<int>(std::lround(width));
    const int pointsHigh = static_cast<int>(std::lround(height));
    // Tested after rounding, so a width of 0.4 counts as 0 and throws before the view is touched.
    if (pointsWide <= 0 || pointsHigh <= 0) throw Failure::noImage();

    view.setPalette(qtPalette(dark ? Appearance::dark : Appearance::light));
    Motion::setRevealsAtOnce(view, true);
    // Must come before show(): the view then gets its show events and layout as usual, but no
    // window appears.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFixedSize(pointsWide, pointsHigh);
    view.show();
    // Layouts settle through posted events: let them run before the picture is taken.
    QApplication::processEvents();
    // Handling the first batch can post more events, so a second pass gives those a turn.
    QApplication::processEvents();

    QImage image(static_cast<int>(pointsWide * kPreviewScale),
                 static_cast<int>(pointsHigh * kPreviewScale), QImage::Format_ARGB32_Premultiplied);
    // Makes the painter work in points. Without it the view would cover only the top left quarter
    // of the image.
    image.setDevicePixelRatio(kPreviewScale);
    // A new image holds undefined pixels, so it needs a fill before the view is drawn over it.
    image.fill(resolve(Palette::paper, view));
    view.render(&image);
    view.hide();

    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (image.isNull() || !image.save(&buffer, "PNG")) throw Failure::noImage();
    QFile file(QString::fromStdString(to.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failure::write(to, file.errorString().toStdString());
    if (file.write(png) != png.size()) {
        // The reason is read first, because closing and removing the file can change the error it
        // reports.
        const std::string why = file.errorString().toStdString();
        file.close();
        file.remove();
        throw Failure::write(to, why);
    }
}

void nameWatch(const NameWatchDetail& detail, const std::optional<std::string>& outside, bool dark,
               double width, double height, const std::filesystem::path& to)
{
    NameWatchInputs inputs;
    inputs.scrolls = false;
    inputs.animates = false;
    // The default would hand the address to the desktop, so it is replaced; the other actions are
    // empty already.
    inputs.open = [](const QUrl&) {};
    NameWatchScreen screen(NameWatchPage::make(detail, outside), std::move(inputs));
    write(screen, dark, width, height, to);
}

void toWatch(const TodayModel& model, std::optional<int> limit, bool dark, double width,
             double height, const std::filesystem::path& to)
{
    PreviewPaper frame;
    auto* column = BareLayout::column(&frame, 0);
    column->setContentsMargins(24, 24, 24, 24);
    auto* panel = new Panel(20, &frame);
    panel->setContent(new AttentionPanel(
        model,
        [](std::string_view phrase, std::string_view) {
            // A fixed answer in place of a lookup: an empty phrase has no id, and any other phrase
            // gets 1.
            return phrase.empty() ? std::nullopt : std::optional<std::int64_t>(1);
        },
        [](std::int64_t) {}, [](const std::string&) {}, limit));
    column->addWidget(panel);
    column->addStretch(1);
    write(frame, dark, width, height, to);
}

} // namespace tallisk::PreviewRenderer
