#pragma once

#include "Mark/MarkView.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <filesystem>
#include <string_view>

class QPainter;

namespace tallisk {

// The application's own icon: the product mark on a rounded paper body with a soft shadow, laid
// on the 1024-point icon grid (an 824-point body), in fixed colours that do not follow the
// appearance. The icon files are rendered from this drawing, never kept as artwork elsewhere.
class AppIcon final : public QWidget {
public:
    static const QColor paper;
    static const QColor ink;
    static const QColor cobalt;

    // What the drawing of an icon `width` points wide is made of.
    struct Measures {
        double side = 0;   // the body, S
        double mark = 0;   // the mark's square, M
        double border = 0; // the body's inner border
        double cornerRadius = 0;
        double shadowRadius = 0;
        double shadowDrop = 0;
        MarkCut cut = MarkCut::small;
    };
    static Measures measures(double width);

    // Draws the icon in the largest square that fits `bounds`, centred.
    static void draw(QPainter& painter, const QRectF& bounds);
    // The icon alone on a transparent image of `pixels` × `pixels`, one pixel per point.
    static QImage render(int pixels);

    // Writes the ten files of an icon set (icon_16x16.png to icon_512x512@2x.png, 16 to 1024
    // pixels) into `folder`, creating it with its parents. Stops at the first failure and throws it
    // (std::filesystem::filesystem_error); files already written stay.
    static void writeIconset(const std::filesystem::path& folder);
    // Writes the mark alone as two transparent 1024 × 1024 layers, "ring.png" (ring and pivot in
    // black) and "needle.png" (the needle in black), into `folder`.
    static void writeLayers(const std::filesystem::path& folder);
    // Writes the desktop entry's icon under `shareFolder` (the XDG data folder the entry lives
    // in): icons/hicolor/NxN/apps/<name>.png for N = 16, 32, 64, 128, 256 and 512, the sizes of
    // the icon set that the icon theme holds.
    static void writeDesktopIcons(const std::filesystem::path& shareFolder, std::string_view name);

    explicit AppIcon(QWidget* parent = nullptr);
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return width; }

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace tallisk
