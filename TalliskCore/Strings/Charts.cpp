/*
 * Words the store charts: the name of a chart, the sentences for an app that is absent from them,
 * and the name of a category. Chart kinds go through a switch and category numbers through a fixed
 * table, each with a fallback, so that an unexpected value still gives a text.
 */
#include "Strings/Charts.h"

#include <array>
#include <utility>

namespace tallisk::Strings::Charts {

namespace {

constexpr Text kTopFree{"Top Free", "Top gratuit"};
constexpr Text kTopPaid{"Top Paid", "Top payant"};
constexpr Text kTopGrossing{"Top Grossing", "Top revenus"};
constexpr Counted kNotInCharts{{"Not in the {category} charts of your country.",
                                "Pas dans les classements {category} de ton pays."},
                               {"Not in the {category} charts of your {n} countries.",
                                "Pas dans les classements {category} de tes {n} pays."}};
constexpr Text kNotIn{"Not in top {count}", "Hors top {count}"};
constexpr Text kItsCategory{"Its category", "Sa catégorie"};

// 6019 has no entry.
constexpr std::array<std::pair<std::int64_t, Text>, 27> kCategories{{
    {6000, {"Business", "Économie et entreprise"}},
    {6001, {"Weather", "Météo"}},
    {6002, {"Utilities", "Utilitaires"}},
    {6003, {"Travel", "Voyages"}},
    {6004, {"Sports", "Sports"}},
    {6005, {"Social Networking", "Réseaux sociaux"}},
    {6006, {"Reference", "Référence"}},
    {6007, {"Productivity", "Productivité"}},
    {6008, {"Photo & Video", "Photo et vidéo"}},
    {6009, {"News", "Actualités"}},
    {6010, {"Navigation", "Navigation"}},
    {6011, {"Music", "Musique"}},
    {6012, {"Lifestyle", "Style de vie"}},
    {6013, {"Health & Fitness", "Forme et santé"}},
    {6014, {"Games", "Jeux"}},
    {6015, {"Finance", "Finance"}},
    {6016, {"Entertainment", "Divertissement"}},
    {6017, {"Education", "Éducation"}},
    {6018, {"Books", "Livres"}},
    {6020, {"Medical", "Médecine"}},
    {6021, {"Magazines & Newspapers", "Magazines et journaux"}},
    {6022, {"Catalogs", "Catalogues"}},
    {6023, {"Food & Drink", "Cuisine et boissons"}},
    {6024, {"Shopping", "Shopping"}},
    {6025, {"Stickers", "Autocollants"}},
    {6026, {"Developer Tools", "Outils de développement"}},
    {6027, {"Graphics & Design", "Graphisme et design"}},
}};

} // namespace

std::string_view chart(ChartKind kind)
{
    switch (kind) {
    case ChartKind::topFree:
        return kTopFree();
    case ChartKind::topPaid:
        return kTopPaid();
    case ChartKind::topGrossing:
        return kTopGrossing();
    }
    // Reached only by a value outside the three kinds. With no default in the switch, compilers
    // can warn when a new kind isn't handled.
    return kTopFree();
}

std::string notInCharts(std::string_view category, std::int64_t countries)
{
    // The singular pattern has no {n}, so the number shows only in the plural: "Games" with 3
    // gives "Not in the Games charts of your 3 countries."
    return fill(kNotInCharts.form(countries)(), {{"category", category}, {"n", digits(countries)}});
}

std::string_view noCharts(Store store)
{
    // Any store other than the Mac gets the Google Play text.
    return store == Store::mac ? mac() : googlePlay();
}

std::string notIn(std::int64_t count)
{
    return fill(kNotIn(), {{"count", digits(count)}});
}

std::string category(std::int64_t genre, const std::optional<std::string>& fallback)
{
    // The table wins over the caller's fallback, so a known number reads in the interface's
    // wording: 6014 gives "Games" or "Jeux" whatever the fallback says.
    for (const auto& [identifier, name] : kCategories) {
        if (identifier == genre) return std::string(name());
    }
    // A number missing from the table, such as 6019, takes the fallback as given, even if empty;
    // the general "Its category" serves only when there is none.
    if (fallback) return *fallback;
    return std::string(kItsCategory());
}

} // namespace tallisk::Strings::Charts
