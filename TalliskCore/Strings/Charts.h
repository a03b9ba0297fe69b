#pragma once

#include "Records/ChartKind.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Charts {

// The overview's category charts card: where the app stands in the App Store top charts of its
// category, in each tracked country. The public charts list the first 100 apps.

inline constexpr Text title{"Category Charts", "Classements de catégorie"};
inline constexpr Text help{
    "Where your app stands in its category's top charts on the App Store, in each country you "
    "track: Top Free (Top Paid for a paid app) and Top Grossing. Read once a day from Apple's "
    "public charts, which list the first 100 apps.",
    "La place de ton app dans les classements de sa catégorie sur l'App Store, dans chaque pays "
    "que tu suis : Top gratuit (Top payant pour une app payante) et Top revenus. Lus une fois par "
    "jour dans les classements publics d'Apple, qui listent les 100 premières apps."};
// With `notInCharts`, when the app is in none of the charts.
inline constexpr Text notInChartsHelp{
    "Apple's charts list the first 100 apps of a category; a few downloads more a day are often "
    "what it takes to enter one in a smaller country.",
    "Les classements d'Apple listent les 100 premières apps d'une catégorie ; dans un petit pays, "
    "quelques téléchargements de plus par jour suffisent souvent pour y entrer."};
// Before the first charts were read.
inline constexpr Text waiting{
    "Read once a day after the measurement: the first charts come with the next one.",
    "Lus une fois par jour après la mesure : les premiers classements arrivent avec la "
    "prochaine."};
// A store without category charts: the Mac App Store, and Google Play.
inline constexpr Text mac{
    "Apple doesn't publish the Mac App Store's category charts: Ranquill reads them for the "
    "iPhone and the iPad.",
    "Apple ne publie pas les classements par catégorie du Mac App Store : Ranquill les lit pour "
    "l'iPhone et l'iPad."};
inline constexpr Text googlePlay{
    "Google Play doesn't publish its category charts: Ranquill reads them on the App Store only.",
    "Google Play ne publie pas ses classements par catégorie : Ranquill ne les lit que sur l'App "
    "Store."};
// The axis caption of the chart layout.
inline constexpr Text lastDays{"The last 28 days, higher is better",
                               "Les 28 derniers jours, plus haut c'est mieux"};
// A chart cell of a day the chart listed no app.
inline constexpr Text emptyChart{"The chart listed no app that day.",
                                 "Le classement ne listait aucune app ce jour-là."};

std::string_view chart(ChartKind kind);
// `category`: the category's name, as `category` gives it.
std::string notInCharts(std::string_view category, std::int64_t countries);
// `mac` for the Mac App Store, `googlePlay` for any other store.
std::string_view noCharts(Store store);
// A chart cell when the app is not among the chart's `count` apps.
std::string notIn(std::int64_t count);
// The category's name by its App Store genre identifier (6000 to 6027); for any other number the
// name read from the store, untranslated, else "Its category". The card passes 0 when it has no
// identifier.
std::string category(std::int64_t genre, const std::optional<std::string>& fallback);

} // namespace tallisk::Strings::Charts
