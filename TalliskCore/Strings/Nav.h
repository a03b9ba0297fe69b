#pragma once

#include "Strings/Keywords.h"
#include "Strings/Sidebar.h"
#include "Strings/Steps.h"
#include "Strings/Text.h"

namespace tallisk::Strings::Nav {

// The sidebar's pages of the current app, its app card and the switcher of apps.

// Sidebar and window.
inline constexpr Text overview{"Overview", "Vue d'ensemble"};
inline constexpr const Text& keywords = Keywords::title;
inline constexpr Text findKeywords{"Find Keywords", "Trouver des mots-clés"};
inline constexpr const Text& settings = Sidebar::settings;
inline constexpr Text improve{"Improve", "Améliorer"};
inline constexpr const Text& toDo = Steps::sidebar;
// The traffic page; also the last piece of its exported table's name.
inline constexpr Text traffic{"Traffic", "Trafic"};
inline constexpr Counted keywordsHelp{{"1 keyword tracked", "1 mot-clé suivi"},
                                      {"{n} keywords tracked", "{n} mots-clés suivis"}};
inline constexpr Counted toDoHelp{
    {"1 change suggested by your measurements", "1 changement suggéré par tes mesures"},
    {"{n} changes suggested by your measurements", "{n} changements suggérés par tes mesures"}};
// A product that is not the user's own; also the owner line of a competitor the switcher cannot
// name.
inline constexpr Text competitor{"Competitor", "Concurrent"};

// App card and switcher.
inline constexpr Text switchApp{"Switch to another app", "Passer à une autre app"};
inline constexpr Text yourApps{"Your Apps", "Tes apps"};
inline constexpr Text addOrRemoveApps{"Add or Remove Apps…", "Ajouter ou retirer des apps…"};

} // namespace tallisk::Strings::Nav
