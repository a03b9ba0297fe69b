#pragma once

#include "Strings/Connections.h"
#include "Strings/Export.h"
#include "Strings/Onboarding.h"
#include "Strings/Sidebar.h"
#include "Strings/Steps.h"
#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Apps {

// The apps page, where apps are added, linked and removed, and the question before a removal. A
// meaning groups the same keyword across countries: one line of the keyword grid.
inline constexpr Text title{"Apps and Keywords", "Apps et mots-clés"};
inline constexpr Text trackedApps{"Tracked Apps", "Apps suivies"};
// The role line of a tracked app.
inline constexpr Text mine{"my app", "mon app"};
inline constexpr Text competitor{"competitor", "concurrent"};

// Adding an app. No screen shows `linkPlaceholder`.
inline constexpr const Text& addApp = Sidebar::addApp;
inline constexpr Text linkPlaceholder{"App Store or Google Play link, ID, or package name",
                                      "Lien App Store ou Google Play, identifiant, ou nom de "
                                      "package"};
inline constexpr Text shortName{"Short name (optional)", "Nom court (facultatif)"};
inline constexpr Text itsMine{"It’s my app", "C'est mon app"};
inline constexpr const Text& add = Onboarding::add;
inline constexpr Counted keywordsTracked{{"1 keyword tracked", "1 mot suivi"},
                                         {"{n} keywords tracked", "{n} mots suivis"}};

// Tracking a keyword for an app.
inline constexpr Text trackKeyword{"Track a Keyword", "Suivre un mot"};
inline constexpr Text choose{"Choose…", "Choisir…"};
inline constexpr Text meaningPlaceholder{"Meaning (e.g. light meter)", "Concept (ex. posemètre)"};
inline constexpr Text meaningNote{
    "A meaning groups the same word in each country (light meter, belichtungsmesser, "
    "esposimetro…): one line of the grid.",
    "Un concept regroupe le même mot dans chaque pays (posemètre, belichtungsmesser, "
    "esposimetro…) : une ligne de la grille."};
inline constexpr const Text& country = Export::country;
inline constexpr Text playLanguage{"Language (Play)", "Langue (Play)"};
inline constexpr Text wordTyped{"Word typed in this country", "Mot tapé dans ce pays"};
inline constexpr const Text& track = Steps::track;

// Removing an app with its history; the sidebar asks the same.
inline constexpr const Text& remove = Connections::remove;
inline constexpr Text removeWithHistory{"Remove the App and Its History",
                                        "Retirer l'app et son historique"};
inline constexpr Text removeMessage{
    "Its measured ranks will be erased from the database (the daily backups keep them for 30 "
    "days).",
    "Ses positions mesurées seront effacées de la base (les sauvegardes quotidiennes les gardent "
    "30 jours)."};
// `name` as the screen shows it, put in whole even when empty.
std::string removeQuestion(std::string_view name);

} // namespace tallisk::Strings::Apps
