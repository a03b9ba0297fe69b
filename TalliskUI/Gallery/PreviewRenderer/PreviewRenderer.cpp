/*
 * Turns screens into PNG files and times how long they take to draw. Each preview builds a view
 * from a model or a sample, and both `write` overloads lead to one `render`, which sizes the view,
 * shows it off screen, lets its layout settle and paints it into an image. The benchmarks call the
 * same `render` but drop the image. Failures travel as exceptions: `noImage` for a bad size or an
 * encoding that fails, `write` for the file.
 */
#include "PreviewRenderer/PreviewRenderer.h"

#include "Attention/AttentionPanel.h"
#include "Instruments/Eyebrow.h"
#include "KeywordScreen/KeywordScreen.h"
#include "KeywordScreen/RankChartSeam.h"
#include "Layouts/BareLayout.h"
#include "MCP/MCPSetup.h"
#include "Motion/Motion.h"
#include "NameWatchScreen/NameWatchScreen.h"
#include "Pages/Proposer/ProposerModel.h"
#include "ProposerScreen/ProposerScreen.h"
#include "ReadModels/KeywordDetail.h"
#include "ReadModels/StoreHistory.h"
#include "ReadModels/Today.h"
#include "Pages/Settings/SettingsModel.h"
#include "SettingsScreen/MCPSetupView.h"
#include "SettingsScreen/StoreConnectionsSection.h"
#include "StoreHistoryScreen/StoreHistoryScreen.h"
#include "Strings/Language.h"
#include "Strings/Settings.h"
#include "Theme/Palette.h"
#include "Theme/Panel.h"
#include "Theme/QtText.h"
#include "Theme/ToneLabel.h"
#include "Theme/Typeface.h"
#include "TodayScreen/TodayScreen.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QVBoxLayout>

#include <cmath>

namespace tallisk::PreviewRenderer {

namespace {

// Pixels per point each way: the keyword bench of 1180 by 1600 points becomes an image of 2360 by
// 3200 pixels.
constexpr double kPreviewScale = 2;
constexpr double kTodayBenchWidth = 1180;
constexpr double kTodayBenchHeight = 3200;
constexpr double kKeywordBenchWidth = 1180;
constexpr double kKeywordBenchHeight = 1600;
constexpr int kKeywordDays = 30;

// The page colour under whatever the view leaves bare.
class PreviewPaper final : public QWidget {
public:
    PreviewPaper() = default;

protected:
    void paintEvent(QPaintEvent*) override
    {
        // The colour is resolved against this widget, so it follows the palette that `render` sets
        // for the light or dark appearance.
        QPainter(this).fillRect(rect(), resolve(Palette::paper, *this));
    }
};

} // namespace

// Private, so a failure is made through the two factories below and its case always matches its
// text.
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

namespace {

// Lays the view out at the frame's size in the appearance and the interface's locale, then
// renders it at two pixels per point. Fails with `noImage` for an empty frame.
QImage render(QWidget& view, bool dark, double width, double height)
{
    // Comes before the layout, because text measured in a fallback font would give other widths
    // and line breaks.
    Typeface::registerBundledFonts();
    // Infinity and NaN become 0 and are refused with the empty sizes below. Rounding comes first,
    // so a width of 0.4 counts as empty and 0.5 as one point.
    const double wide = std::isfinite(width) ? std::round(width) : 0;
    const double high = std::isfinite(height) ? std::round(height) : 0;
    // Far beyond any screen: an image that large could not be allocated anyway.
    constexpr double kLargest = 16384;
    // Checked while the sizes are still doubles: converting a value too large for an int is
    // undefined.
    if (wide <= 0 || high <= 0 || wide > kLargest || high > kLargest) throw Failure::noImage();
    const int pointsWide = static_cast<int>(wide);
    const int pointsHigh = static_cast<int>(high);

    // Palette and locale go in before the view is shown, so that the first layout already uses the
    // right colours and number formats.
    view.setPalette(qtPalette(dark ? Appearance::dark : Appearance::light));
    view.setLocale(QLocale(QString::fromUtf8(Strings::locale().data(),
                                             static_cast<qsizetype>(Strings::locale().size()))));
    Motion::setRevealsAtOnce(view, true);
    // Must be set before show(): the view is then laid out and polished as if visible, without a
    // window appearing on the screen.
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.setFixedSize(pointsWide, pointsHigh);
    view.show();
    // Layouts settle through posted events: let them run before the picture is taken.
    QApplication::processEvents();
    // A second pass picks up what the first one's handlers posted. Both passes run the whole
    // application's pending events, not just this view's.
    QApplication::processEvents();

    QImage image(static_cast<int>(pointsWide * kPreviewScale),
                 static_cast<int>(pointsHigh * kPreviewScale), QImage::Format_ARGB32_Premultiplied);
    // A null image means that the memory could not be had; painting into it would draw nothing.
    if (image.isNull()) throw Failure::noImage();
    // Lets the view paint in points on the doubled image. Without it the drawing would fill only
    // the top left quarter.
    image.setDevicePixelRatio(kPreviewScale);
    // A new image holds undefined pixels, so it is filled before painting; views that leave parts
    // bare then show the page colour.
    image.fill(resolve(Palette::paper, view));
    view.render(&image);
    // Hidden again so that a later render of the same view goes through show() afresh, as the
    // benchmark's repeated runs do.
    view.hide();
    return image;
}

std::unique_ptr<QWidget> todayView(const TodayModel& model)
{
    return std::make_unique<TodayScreen>(model, false, TodayInputs{});
}

std::unique_ptr<QWidget> keywordView(const KeywordDetailModel& model, const Calendar& calendar)
{
    KeywordScreen::Inputs inputs;
    // The screen gets a shared copy of the model, so it does not depend on how long the caller's
    // reference lives.
    inputs.model = std::make_shared<const KeywordDetailModel>(model);
    inputs.days = kKeywordDays;
    inputs.calendar = calendar;
    inputs.scrolls = false;
    inputs.makeChart = RankChartSeam::maker();
    return std::make_unique<KeywordScreen>(std::move(inputs));
}

} // namespace

void write(QWidget& view, bool dark, double width, double height, const std::filesystem::path& to)
{
    // The picture is rendered and encoded in memory before the file is touched: if either step
    // throws, an existing file keeps its content.
    const QImage image = render(view, dark, width, height);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) throw Failure::noImage();
    QFile file(QString::fromStdString(to.string()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Failure::write(to, file.errorString().toStdString());
    if (file.write(png) != png.size()) {
        // The reason is read first, because closing and removing the file can reset its error
        // text. Removing it leaves no half-written picture behind.
        const std::string why = file.errorString().toStdString();
        file.close();
        file.remove();
        throw Failure::write(to, why);
    }
}

void write(QWidget& view, double width, double height, const std::filesystem::path& to)
{
    write(view, false, width, height, to);
}

void today(const TodayModel& model, double width, double height, const std::filesystem::path& to)
{
    const auto view = todayView(model);
    write(*view, width, height, to);
}

void keyword(const KeywordDetailModel& model, const Calendar& calendar, double width, double height,
             const std::filesystem::path& to)
{
    const auto view = keywordView(model, calendar);
    write(*view, width, height, to);
}

void storeHistory(const StoreHistoryModel& model, double width, double height,
                  const std::filesystem::path& to)
{
    StoreHistoryScreen screen(model, false, std::nullopt);
    write(screen, width, height, to);
}

void proposer(const ProposerModel& model, double width, double height,
              const std::filesystem::path& to)
{
    ProposerScreen screen(ProposerScreenState::of(model, model.app()), ProposerAsks{}, false);
    write(screen, width, height, to);
}

void storeConnections(double width, double height, const std::filesystem::path& to)
{
    PreviewPaper frame;
    // Declared after the frame, its parent, so that it is destroyed first; in the other order the
    // frame would try to delete an object on the stack.
    SettingsModel keys(SettingsModel::Services{}, &frame);
    auto* column = BareLayout::column(&frame, 0);
    column->setContentsMargins(24, 24, 24, 24);
    column->addWidget(new StoreConnectionsSection(
        keys, [](ConnectionGuide::Service) {}, &frame));
    write(frame, width, height, to);
}

void aiAssistant(double width, double height, const std::filesystem::path& to)
{
    PreviewPaper frame;
    auto* column = BareLayout::column(&frame, 0);
    column->setContentsMargins(24, 24, 24, 24);
    auto* panel = new Panel(20, &frame);
    auto* content = new QWidget(panel);
    auto* inner = new QVBoxLayout(content);
    inner->setContentsMargins(0, 0, 0, 0);
    inner->setSpacing(12);
    inner->addWidget(makeEyebrow(Strings::Settings::aiAssistant(), content));
    inner->addWidget(new MCPSetupView(
        toQString(MCPSetup::config(std::filesystem::path(kSampleInstall))), content));
    panel->setContent(content);
    column->addWidget(panel);
    // Pushes the panel to the top at its own height; without the stretch it would grow to fill the
    // frame.
    column->addStretch(1);
    write(frame, width, height, to);
}

Timing benchmark(const MakeView& make, double width, double height, int runs)
{
    Timing timing;
    for (int run = 0; run < runs; ++run) {
        // The clock starts before the view is built and is read before the view is destroyed, so a
        // fresh run counts building and rendering but not tearing down.
        const auto start = std::chrono::steady_clock::now();
        const auto view = make();
        static_cast<void>(render(*view, false, width, height));
        timing.fresh.push_back(milliseconds(start));
    }
    const auto view = make();
    // The first render pays for one-time work such as polishing and first layout, so it is left
    // out of the repeated timings.
    static_cast<void>(render(*view, false, width, height));
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        static_cast<void>(render(*view, false, width, height));
        timing.again.push_back(milliseconds(start));
    }
    return timing;
}

Timing benchmarkToday(const TodayModel& model, int runs)
{
    // Capturing by reference is enough, since the benchmark makes its last call before it returns.
    return benchmark([&model] { return todayView(model); }, kTodayBenchWidth, kTodayBenchHeight,
                     runs);
}

Timing benchmarkKeyword(const KeywordDetailModel& model, const Calendar& calendar, int runs)
{
    return benchmark([&model, &calendar] { return keywordView(model, calendar); },
                     kKeywordBenchWidth, kKeywordBenchHeight, runs);
}

double milliseconds(std::chrono::steady_clock::duration elapsed)
{
    // Dividing into a double keeps the fraction: 1500 microseconds give 1.5, where whole
    // milliseconds would give 1.
    return std::chrono::duration<double, std::milli>(elapsed).count();
}

double milliseconds(std::chrono::steady_clock::time_point since)
{
    return milliseconds(std::chrono::steady_clock::now() - since);
}

void nameWatch(const NameWatchDetail& detail, const std::optional<std::string>& outside, bool dark,
               double width, double height, const std::filesystem::path& to)
{
    NameWatchInputs inputs;
    inputs.scrolls = false;
    inputs.animates = false;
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
    // The lookup gives id 1 for any phrase that is not empty, so the rows do not depend on a real
    // keyword list; the other callbacks do nothing.
    panel->setContent(new AttentionPanel(
        model,
        [](std::string_view phrase, std::string_view) {
            return phrase.empty() ? std::nullopt : std::optional<std::int64_t>(1);
        },
        [](std::int64_t) {}, [](const std::string&) {}, limit));
    column->addWidget(panel);
    column->addStretch(1);
    write(frame, dark, width, height, to);
}

} // namespace tallisk::PreviewRenderer
