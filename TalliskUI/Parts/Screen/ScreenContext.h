#pragma once

#include "Remembered/RememberedText.h"

namespace tallisk {

class AppModel;
class IconSource;
class Preferences;
class TheirKeywordsModels;

// What the window hands every screen and sheet it builds: the window model and the services the
// screens share. The window owns them all and outlives every screen it builds. A service left
// empty (a picture, a test of a lone screen) means its screens do without: a choice lasts as long
// as the screen.
struct ScreenContext {
    AppModel& model;
    // The window's preferences, read at once and written on a worker: a page's choice never waits
    // for the file's lock.
    Preferences* preferences = nullptr;
    // Who hears a page's remembered text choices (the keywords page's layout) in the window.
    RememberedText::Listeners* texts = nullptr;
    // The competitors' keyword models the window keeps between two openings of their sheet.
    TheirKeywordsModels* theirKeywords = nullptr;
    // Where the app icons come from, kept current by the window: every icon view of the screen
    // is built over it. None: placeholders.
    const IconSource* icons = nullptr;
};

} // namespace tallisk
