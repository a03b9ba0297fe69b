#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Toolbar {

// The window toolbar, the application menu's commands and the answers of measuring on demand.

// Measuring on demand.
inline constexpr Text measureNow{"Measure Now", "Mesurer maintenant"};
inline constexpr Text measuring{"Measuring…", "Mesure en cours…"};
inline constexpr Text measureHelp{
    "Runs the day’s measurement now; it picks up where it left off.",
    "Lance la mesure du jour maintenant ; elle reprend où elle en est."};
inline constexpr Text measuringInBackground{
    "Measuring in the background: the results fill in as each search comes back.",
    "La mesure tourne en tâche de fond : les résultats arrivent à chaque recherche."};
inline constexpr Text alreadyMeasuring{
    "A measurement is already running: its results fill in as it goes.",
    "Une mesure tourne déjà : ses résultats arrivent au fil de l'eau."};
inline constexpr Text measuredOffline{
    "No connection: the measurement stopped. It goes on by itself once the computer is back "
    "online.",
    "Pas de connexion : la mesure s'est arrêtée. Elle reprend toute seule une fois l'ordinateur "
    "reconnecté."};

// Export, copy and the menu commands.
// The export menu's label (`export` is a C++ keyword).
inline constexpr Text exportMenu{"Export", "Exporter"};
inline constexpr Text exportHelp{"Take this page’s figures into a spreadsheet",
                                 "Reprendre les chiffres de cette page dans un tableur"};
inline constexpr Text copyTable{"Copy Table", "Copier le tableau"};
inline constexpr Text saveForSpreadsheets{"Save for Excel, Numbers or Sheets…",
                                          "Enregistrer pour Excel, Numbers ou Sheets…"};
inline constexpr Text exportTable{"Export Table…", "Exporter le tableau…"};
inline constexpr Text exportHistory{"Export All History…", "Exporter tout l'historique…"};
// The menu bar's menus and its item that opens the Settings window.
inline constexpr Text fileMenu{"File", "Fichier"};
inline constexpr Text quit{"Quit Ranquill", "Quitter Ranquill"};
inline constexpr Text editMenu{"Edit", "Édition"};
inline constexpr Text viewMenu{"View", "Affichage"};
inline constexpr Text settingsMenu{"Settings…", "Réglages…"};

// `reason`: the error's sentence, possibly empty.
std::string measureFailed(std::string_view reason);
// The help of a store the app is not tracked on; `store` is its short name ("iPad", "Mac").
std::string notTracked(std::string_view store);

} // namespace tallisk::Strings::Toolbar
