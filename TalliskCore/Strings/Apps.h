#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Apps {

// The apps page, where apps are added, linked and removed, and the question before a removal.
inline constexpr Text title{"Apps and Keywords", "Apps et mots-clés"};
// The role line of a tracked app.
inline constexpr Text mine{"my app", "mon app"};
inline constexpr Text competitor{"competitor", "concurrent"};
inline constexpr Text removeWithHistory{"Remove the App and Its History",
                                        "Retirer l'app et son historique"};
inline constexpr Text removeMessage{
    "Its measured ranks will be erased from the database (the daily backups keep them for 30 "
    "days).",
    "Ses positions mesurées seront effacées de la base (les sauvegardes quotidiennes les gardent "
    "30 jours)."};

std::string removeQuestion(std::string_view name);

} // namespace tallisk::Strings::Apps
