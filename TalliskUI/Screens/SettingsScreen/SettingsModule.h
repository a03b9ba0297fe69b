/*
 * Registers the settings screen through three static tables: how to build it, which route leads to
 * it, and which gallery pictures belong to it.
 */
#pragma once

#include "Screen/ScreenModule.h"
#include "SettingsScreen/AlertsGallery.h"
#include "SettingsScreen/SettingsGallery.h"
#include "SettingsScreen/SettingsScreen.h"

namespace tallisk {

// The settings page over the window model's page models, and its pictures.
struct SettingsModule : ScreenModule {
    static std::vector<ScreenRow> screens()
    {
        return {
            {PageScreen::settings, [](const ScreenContext& context, QWidget* parent) -> QWidget* {
                 // Uses the page the window's model hands out, whereas the gallery builds one of
                 // its own.
                 return new SettingsScreen(context.model, context.model.settingsPage(), parent);
             }}};
    }
    static std::vector<PageRouteRow> routes()
    {
        return {PageRoutes::atOnce<Page::Settings, PageScreen::settings>()};
    }
    static std::vector<GalleryEntry> gallery()
    {
        // The functions are listed, not called, so building this table creates no widgets.
        return {{"alerts", alertsGalleryPage},
                {"settings", settingsGalleryPage},
                {"settingsKeys", settingsKeysGalleryPage},
                {"connectionGuide", connectionGuideGalleryPage}};
    }
};

} // namespace tallisk
