#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Sidebar {

// Sidebar labels and the window's placeholder when no app is tracked. Each page's row and its
// header or title read the same text.
inline constexpr Text competitors{"Competitors", "Concurrents"};
inline constexpr Text findKeywords{"Find Keywords", "Trouver des mots"};
inline constexpr Text proposeListing{"Propose a Listing", "Proposer une fiche"};
inline constexpr Text settings{"Settings", "Réglages"};
inline constexpr Text appearance{"Appearance", "Apparence"};
inline constexpr Text noApp{"No Apps Tracked", "Aucune app suivie"};
inline constexpr Text noAppHint{"Add an app with its App Store or Google Play link.",
                                "Ajoute une app par son lien App Store ou Google Play."};
inline constexpr Text addApp{"Add an App", "Ajouter une app"};
inline constexpr Text pageNotAvailable{"This page is not available yet.",
                                       "Cette page n'est pas encore disponible."};

} // namespace tallisk::Strings::Sidebar
