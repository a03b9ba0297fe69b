/*
 * Words where a list of the user's apps came from and how complete it can be. The store picks the
 * pattern, with Google Play on one side and the App Store stores together on the other, and the
 * count picks singular or plural. Lists from an account need no more than that, while those from a
 * public page also name the store and, when known, the developer.
 */
#include "Strings/Catalogue.h"

#include "Strings/TextHelpers.h"

namespace tallisk::Strings::Catalogue {

namespace {

constexpr Counted kFromAppStoreAccount{
    {"From your App Store Connect account: its one app, out or not.",
     "Depuis ton compte App Store Connect : sa seule app, sortie ou non."},
    {"From your App Store Connect account: all {n} apps, out or not.",
     "Depuis ton compte App Store Connect : les {n} apps, sorties ou non."}};
constexpr Counted kFromPlayAccount{{"From your Play Console account: its one app.",
                                    "Depuis ton compte Play Console : sa seule app."},
                                   {"From your Play Console account: all {n} apps.",
                                    "Depuis ton compte Play Console : les {n} apps."}};
constexpr Counted kFromNamedPage{
    {"From {developer}'s page on {store}: 1 app.",
     "Depuis la page développeur « {developer} » sur {store} : 1 app."},
    {"From {developer}'s page on {store}: {n} apps.",
     "Depuis la page développeur « {developer} » sur {store} : {n} apps."}};
constexpr Counted kFromPage{{"From the developer page on {store}: 1 app.",
                             "Depuis la page développeur sur {store} : 1 app."},
                            {"From the developer page on {store}: {n} apps.",
                             "Depuis la page développeur sur {store} : {n} apps."}};
// Apple's developer page lists no app of the Mac App Store; `device` names the Mac.
constexpr Text kPartialAppStore{
    "Apple's page lists 200 apps at most and no {device} app: connect App Store Connect in "
    "Settings to see them all.",
    "La page d'Apple liste 200 apps au plus et aucune app {device} : connecte App Store Connect "
    "dans Réglages pour toutes les voir."};
// Unlike its App Store counterpart this has no placeholder, so partial returns it without a fill.
constexpr Text kPartialPlay{
    "Google Play's page shows 20 apps at most, sometimes only a selection: connect the Play "
    "Console in Settings, with the Play Developer Reporting API turned on, to see them all.",
    "La page de Google Play montre 20 apps au plus, parfois une sélection seulement : connecte la "
    "Play Console dans Réglages, avec l'API Play Developer Reporting activée, pour toutes les "
    "voir."};

} // namespace

std::string fromAccount(Store store, std::int64_t count)
{
    // Calling a Counted with the count gives the finished sentence: 3 on Google Play reads "From
    // your Play Console account: all 3 apps."
    return store == Store::googlePlay ? kFromPlayAccount(count) : kFromAppStoreAccount(count);
}

std::string fromPage(Store store, std::string_view developer, std::int64_t count)
{
    // The three App Store stores, the Mac's included, are one "App Store" here.
    const std::string_view named = storeName(store == Store::googlePlay ? store : Store::appStore);
    // An empty name needs its own pattern; the named one would read "From 's page on" the store.
    // The count goes in before this fill, which leaves only the names to replace.
    if (developer.empty()) return fill(kFromPage(count), {{"store", named}});
    return fill(kFromNamedPage(count), {{"developer", developer}, {"store", named}});
}

std::string partial(Store store)
{
    if (store == Store::googlePlay) return std::string(kPartialPlay());
    // The device name comes from the shared helper, so that this sentence calls the Mac what other
    // texts using the helper call it.
    return fill(kPartialAppStore(), {{"device", device(Store::mac)}});
}

} // namespace tallisk::Strings::Catalogue
