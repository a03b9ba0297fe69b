#pragma once

#include "Records/Day.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::NameWatchDetail {

// The name-watch page of one newcomer: since when and where it shows up on the user's app name,
// why it matters, one card per country, the 14-day chart and how the user was told.

// Buttons.
inline constexpr Text seeListing{"See Its Listing", "Voir sa fiche"};
inline constexpr Text seeListingHelp{
    "Its page on the store, in the country it showed up in first.",
    "Sa page sur le store, dans le pays où elle est apparue en premier."};
inline constexpr Text dismiss{"Dismiss", "Masquer"};
inline constexpr Text dismissHelp{
    "Hides this alert from To Watch. If this app starts showing up on your name again after a "
    "week away, the alert comes back.",
    "Retire cette alerte de À surveiller. Si cette app se remet à apparaître sur ton nom après une "
    "semaine d'absence, l'alerte revient."};
// The notice after dismissing.
inline constexpr Text dismissed{"Hidden from To Watch.", "Retirée de À surveiller."};

// Country cards.
// The user's app in a result list or a chart lane.
inline constexpr Text you{"You", "Ton app"};
// A result without a rating count.
inline constexpr Text noRatings{"No ratings read", "Aucune note lue"};

// 14-day chart and its legend.
inline constexpr Text chartTitle{"On your name, last 14 days", "Sur ton nom, 14 derniers jours"};
inline constexpr Text notInTopFive{"hatched: not in the top 5", "hachuré : pas dans le top 5"};
inline constexpr Text notSearched{"blank: not searched that day",
                                  "vide : pas de recherche ce jour-là"};

// How the user was told.
inline constexpr Text alertSettings{"Alert Settings", "Réglages des alertes"};
inline constexpr Text nothingKept{
    "Nothing kept on your name for this app in the last 14 days: the next daily search will say "
    "where it stands.",
    "Rien de gardé sur ton nom pour cette app ces 14 derniers jours : la prochaine recherche du "
    "jour dira où elle en est."};

// The link back to the user's app overview.
std::string back(std::string_view app);
// `term`: the name searched, when known.
std::string title(std::string_view name, const std::optional<std::string>& term);
// Since when and in which countries (all named) the newcomer shows up.
std::string since(const Day& day, const std::vector<std::string>& countries);
// Why a newcomer on the name matters on this store.
std::string_view why(Store store);
std::string follow(std::string_view name);

// When a country was searched; `at` is the time of day ("HH:mm") of a search made today or
// yesterday, when known.
std::string searched(const Day& on, const Day& today, const std::optional<std::string>& at);
// Tag of the newcomer's result.
std::string newSince(const Day& day);
// The newcomer is absent from the latest results.
std::string notThereNow(std::string_view name);

// Mark on the chart.
std::string firstSeen(const Day& day, std::int64_t rank);
// Summary of one chart lane over the 14 days shown: days in the top 5, the best rank there, the
// searched days outside it and the days without a search.
std::string standing(std::string_view name, std::int64_t inTop, std::optional<std::int64_t> best,
                     std::int64_t out, std::int64_t unsearched);
// `outside`: where the day's summary is sent outside the program, if anywhere.
std::string told(bool summarySent, const std::optional<std::string>& outside);

} // namespace tallisk::Strings::NameWatchDetail
