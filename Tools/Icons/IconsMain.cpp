// tallisk-icons FOLDER: renders the application's icon files from its drawing into FOLDER:
// Ranquill.iconset (the ten icon-set files), layers (the mark's ring and needle, 1024 pixels) and
// share/icons/hicolor (the desktop entry's icon, named after this build's bundle identifier).
#include "Base/AppIdentity.h"
#include "Mark/AppIcon.h"

#include <QGuiApplication>

#include <filesystem>
#include <iostream>

int main(int argc, char** argv)
{
    using namespace tallisk;
    if (argc != 2) {
        std::cerr << "usage: tallisk-icons FOLDER\n";
        return 2;
    }
    // Drawing needs no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const std::filesystem::path folder = argv[1];
    try {
        AppIcon::writeIconset(folder / (std::string(Brand::name) + ".iconset"));
        AppIcon::writeLayers(folder / "layers");
        AppIcon::writeDesktopIcons(folder / "share", AppIdentity::current().bundleID);
    } catch (const std::exception& error) {
        std::cerr << "tallisk-icons: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
