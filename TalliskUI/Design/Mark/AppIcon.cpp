/*
 * Draws the app icon in code and writes it out as PNG files. The widget, the iconset and the
 * desktop icons all go through draw, which takes its proportions from measures and lays down
 * shadow, body, border and mark in that order. The separate layers skip draw and paint the mark
 * alone. File writing goes through writePNG, which throws on failure, so a run stops at the first
 * file that cannot be saved and leaves the earlier ones in place.
 */
#include "Mark/AppIcon.h"

#include <QPainter>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <string>
#include <system_error>

namespace tallisk {

namespace fs = std::filesystem;

const QColor AppIcon::paper = QColor(244, 246, 246);
const QColor AppIcon::ink = QColor(15, 19, 24);
const QColor AppIcon::cobalt = QColor(40, 71, 240);

namespace {

// The body's side as a share of the icon's: 824 of 1024, which leaves 100 free on each side.
constexpr double kBodyShare = 824.0 / 1024.0;
constexpr double kCornerShare = 0.2237;
constexpr double kBorderOpacity = 0.08;
constexpr double kShadowOpacity = 0.18;
constexpr int kLayerPixels = 1024;
// The mark's size for a half side of 512: 512 × 32 ÷ 24.75.
constexpr double kLayerMark = 16384.0 / 24.75;

// One pass of a running-sum box blur along rows (`horizontal`) or columns, on the alpha channel.
void boxBlur(std::vector<float>& alpha, int width, int height, int radius, bool horizontal)
{
    // A radius of 0 would average each pixel with itself, so the pass is skipped.
    if (radius < 1) return;
    std::vector<float> line(static_cast<std::size_t>(horizontal ? width : height));
    const int lines = horizontal ? height : width;
    const int length = horizontal ? width : height;
    const auto at = [&](int lineIndex, int i) -> float& {
        const int x = horizontal ? i : lineIndex;
        const int y = horizontal ? lineIndex : i;
        return alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(x)];
    };
    const float span = float(2 * radius + 1);
    for (int l = 0; l < lines; ++l) {
        float sum = 0;
        // The first window is centred on pixel 0. Positions outside the image count as 0, so the
        // blur fades towards the edges.
        for (int i = -radius; i <= radius; ++i)
            sum += (i >= 0 && i < length) ? at(l, i) : 0.0f;
        for (int i = 0; i < length; ++i) {
            // Results wait in `line` because the sum must still subtract original values after the
            // window moves past them. Each step drops one value and adds one, so the cost does not
            // grow with the radius.
            line[static_cast<std::size_t>(i)] = sum / span;
            const int leaving = i - radius;
            const int entering = i + radius + 1;
            if (leaving >= 0) sum -= at(l, leaving);
            if (entering < length) sum += at(l, entering);
        }
        for (int i = 0; i < length; ++i)
            at(l, i) = line[static_cast<std::size_t>(i)];
    }
}

// The shadow of `shape` (in `size` coordinates): black at `opacity`, blurred to a Gaussian of
// about radius ÷ 2 by three box passes each way.
QImage shadowOf(const QPainterPath& shape, QSize size, double radius, double opacity)
{
    QImage mask(size, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    {
        // The inner block ends the painter before the mask's pixels are read.
        QPainter painter(&mask);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.fillPath(shape, Qt::black);
    }
    const int width = size.width();
    const int height = size.height();
    std::vector<float> alpha(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < width; ++x)
            alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(x)] = float(qAlpha(row[x]));
    }
    // Three boxes of width w approach a Gaussian of sigma² = 3 (w² - 1) / 12.
    const double sigma = radius / 2;
    // A box of radius r is w = 2r + 1 wide, so sigma² = (w² - 1) / 4 gives w = sqrt(4 sigma² + 1).
    // For a 1024-pixel icon the shadow radius is 16.48, sigma 8.24 and w about 16.5, so r rounds
    // to 8. At 64 pixels r rounds to 0 and the shadow stays unblurred.
    const int box = static_cast<int>(std::lround((std::sqrt(4 * sigma * sigma + 1) - 1) / 2));
    for (int pass = 0; pass < 3; ++pass) {
        boxBlur(alpha, width, height, box, true);
        boxBlur(alpha, width, height, box, false);
    }
    QImage shadow(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(shadow.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const float value =
                alpha[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
            // Black has zero in its colour channels at any alpha, so the pixel is already valid in
            // the premultiplied format.
            row[x] = qRgba(0, 0, 0, std::clamp(int(std::lround(value * opacity)), 0, 255));
        }
    }
    return shadow;
}

void writePNG(const QImage& image, const fs::path& file)
{
    if (image.isNull() || !image.save(QString::fromStdString(file.string()), "PNG")) {
        throw fs::filesystem_error("the icon could not be written", file,
                                   std::make_error_code(std::errc::io_error));
    }
}

QImage transparentImage(int pixels)
{
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it must be cleared before anything is painted
    // over it.
    image.fill(Qt::transparent);
    return image;
}

} // namespace

AppIcon::Measures AppIcon::measures(double width)
{
    Measures m;
    m.side = width * kBodyShare;
    const double half = m.side / 2;
    // The cut and the mark's scale follow half the body's side. A 64-pixel icon has a half of
    // 25.75 and takes the small cut with a mark of about 29.4; 128 pixels give 51.5 and the medium
    // cut; 256 give 103 and the display cut.
    m.mark = half <= 32 ? half * 32 / 28 : half * 32 / 24.75;
    m.cut = half <= 32 ? MarkCut::small : (half < 100 ? MarkCut::medium : MarkCut::display);
    // A body of 824 gets a border of 2; below 206 the width stays at 0.5.
    m.border = std::max(m.side / 412, 0.5);
    m.cornerRadius = kCornerShare * m.side;
    m.shadowRadius = 0.02 * m.side;
    m.shadowDrop = 0.01 * m.side;
    return m;
}

void AppIcon::draw(QPainter& painter, const QRectF& bounds)
{
    const QRectF square = fittedSquare(bounds);
    const Measures m = measures(square.width());
    const QRectF body(square.center().x() - m.side / 2, square.center().y() - m.side / 2, m.side,
                      m.side);
    QPainterPath shape;
    shape.addRoundedRect(body, m.cornerRadius, m.cornerRadius);

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // The shadow is drawn from a mask the size of the square, so it never spills far outside.
    const QRect area = square.toAlignedRect();
    // The mask starts at its own origin, so the shape is shifted by the area's corner and the
    // finished shadow is drawn back there, lowered by shadowDrop. It goes first so that the body
    // covers all but its rim.
    const QImage shadow =
        shadowOf(shape.translated(-area.topLeft()), area.size(), m.shadowRadius, kShadowOpacity);
    painter.drawImage(QPointF(area.topLeft()) + QPointF(0, m.shadowDrop), shadow);

    painter.fillPath(shape, paper);
    // The border lies inside the edge: its path is inset by half its width.
    const double inset = m.border / 2;
    QPainterPath edge;
    edge.addRoundedRect(body.adjusted(inset, inset, -inset, -inset), m.cornerRadius - inset,
                        m.cornerRadius - inset);
    QColor border = ink;
    border.setAlphaF(float(kBorderOpacity));
    painter.strokePath(edge, QPen(border, m.border));

    const QRectF markSquare(square.center().x() - m.mark / 2, square.center().y() - m.mark / 2,
                            m.mark, m.mark);
    drawMark(painter, markSquare, m.cut, ink, cobalt);
    painter.restore();
}

QImage AppIcon::render(int pixels)
{
    QImage image = transparentImage(pixels);
    QPainter painter(&image);
    draw(painter, QRectF(0, 0, pixels, pixels));
    return image;
}

void AppIcon::writeIconset(const fs::path& folder)
{
    fs::create_directories(folder);
    for (const int base : {16, 32, 128, 256, 512}) {
        for (const int scale : {1, 2}) {
            const std::string size = std::to_string(base);
            const std::string name =
                "icon_" + size + "x" + size + (scale == 1 ? ".png" : "@2x.png");
            writePNG(render(base * scale), folder / name);
        }
    }
}

void AppIcon::writeLayers(const fs::path& folder)
{
    fs::create_directories(folder);
    struct Layer {
        const char* file;
        QColor ink;
        QColor signal;
    };
    // Each layer passes black for one of the mark's two colours and transparent for the other.
    // Both use the same square, so the two images line up when stacked.
    const std::array layers{Layer{"ring.png", Qt::black, Qt::transparent},
                            Layer{"needle.png", Qt::transparent, Qt::black}};
    for (const Layer& layer : layers) {
        QImage image = transparentImage(kLayerPixels);
        {
            QPainter painter(&image);
            const double offset = (kLayerPixels - kLayerMark) / 2;
            drawMark(painter, QRectF(offset, offset, kLayerMark, kLayerMark), MarkCut::display,
                     layer.ink, layer.signal);
        }
        writePNG(image, folder / layer.file);
    }
}

void AppIcon::writeDesktopIcons(const fs::path& shareFolder, std::string_view name)
{
    for (const int pixels : {16, 32, 64, 128, 256, 512}) {
        const std::string size = std::to_string(pixels);
        // The hicolor icon theme's folders: a 64-pixel icon goes into icons/hicolor/64x64/apps.
        const fs::path folder = shareFolder / "icons" / "hicolor" / (size + "x" + size) / "apps";
        fs::create_directories(folder);
        writePNG(render(pixels), folder / (std::string(name) + ".png"));
    }
}

AppIcon::AppIcon(QWidget* parent) : QWidget(parent)
{
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // Makes a parent layout ask for the height that goes with the width it offers.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void AppIcon::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // Nothing is cached, so each repaint builds and blurs the shadow again at the widget's current
    // size.
    draw(painter, QRectF(rect()));
}

} // namespace tallisk
