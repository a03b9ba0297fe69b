/*
 * Reads the desktop's light or dark look from the environment and the GTK settings files, and
 * picks the final look from a variable or a stored choice, with a desktop look as the fallback.
 */
#include "Window/WindowAppearance.h"

#include <QSettings>
#include <QString>

#include <filesystem>

namespace tallisk::WindowAppearance {

namespace {

Appearance appearanceFor(const std::optional<std::string>& value, Appearance desktop)
{
    if (value == "light") return Appearance::light;
    if (value == "dark") return Appearance::dark;
    return desktop;
}

} // namespace

Appearance choose(const std::optional<std::string>& variable,
                  const std::optional<std::string>& stored, Appearance desktop)
{
    // A present variable ends the choice even with an unknown value: "blue" over a stored "dark"
    // gives the desktop's look.
    if (variable) return appearanceFor(variable, desktop);
    return appearanceFor(stored, desktop);
}

Appearance desktop(const Environment& environment)
{
    if (const auto theme = environment.find("GTK_THEME"); theme != environment.end()) {
        if (theme->second.ends_with(":dark")) return Appearance::dark;
    }
    const auto config = xdgFolder(environment, "XDG_CONFIG_HOME", ".config");
    for (const char* version : {"gtk-4.0", "gtk-3.0"}) {
        const auto file = config / version / "settings.ini";
        std::error_code error;
        // The error code keeps a failed file check from throwing, so the next version is tried.
        if (!std::filesystem::is_regular_file(file, error)) continue;
        const QSettings settings(QString::fromStdString(file.string()), QSettings::IniFormat);
        const QVariant prefer = settings.value("Settings/gtk-application-prefer-dark-theme");
        // Only a missing key moves on: "0" under gtk-4.0 gives light even if gtk-3.0 holds "1".
        if (!prefer.isValid()) continue;
        const QString text = prefer.toString().trimmed().toLower();
        return text == "true" || text == "1" ? Appearance::dark : Appearance::light;
    }
    return Appearance::light;
}

} // namespace tallisk::WindowAppearance
