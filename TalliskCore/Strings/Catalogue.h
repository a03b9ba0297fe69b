#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Catalogue {

// Adding the apps of the user's developer catalogue in one go, and the search field for adding
// one app. The App Store stores (iPhone, iPad, Mac) share their texts; Google Play has its own.

// Apps page and search.
inline constexpr Text open{"Add All Your Apps…", "Ajouter toutes tes apps…"};
inline constexpr Text openHelp{
    "Every app of your developer account at once, from your store accounts or the stores' "
    "developer pages.",
    "Toutes les apps de ton compte développeur d'un coup, depuis tes comptes de store ou les pages "
    "développeur des stores."};
inline constexpr Text searchPlaceholder{"An app's name, or its store link or ID",
                                        "Le nom d'une app, ou son lien ou identifiant"};
inline constexpr Text search{"Search", "Chercher"};
inline constexpr Text searchedIn{"Store country", "Pays du store"};
inline constexpr Text tracked{"Already here", "Déjà là"};

// Catalogue sheet. `add` when the apps page opens it, `keep` when the first-run window only notes
// the ticked apps for later.
inline constexpr Text title{"All Your Apps", "Toutes tes apps"};
inline constexpr Text filter{"Filter your apps", "Filtrer tes apps"};
inline constexpr Text reading{"Reading your developer catalogue…",
                              "Lecture de ton catalogue de développeur…"};
inline constexpr Text nothing{
    "No catalogue found: add one of your apps first, or connect App Store Connect or the Play "
    "Console in Settings.",
    "Aucun catalogue trouvé : ajoute d'abord une de tes apps, ou connecte App Store Connect ou la "
    "Play Console dans Réglages."};
inline constexpr Text selectAll{"Select All", "Tout cocher"};
inline constexpr Text selectNone{"Select None", "Tout décocher"};
inline constexpr Counted add{{"Add 1 App", "Ajouter 1 app"}, {"Add {n} Apps", "Ajouter {n} apps"}};
inline constexpr Counted keep{{"Keep 1 App", "Garder 1 app"}, {"Keep {n} Apps", "Garder {n} apps"}};
inline constexpr Text cancel{"Cancel", "Annuler"};

// Where the list came from: the user's console account, or a store's public developer page
// (`developer` as the page gives it; an empty name reads as "the developer page").
std::string fromAccount(Store store, std::int64_t count);
std::string fromPage(Store store, std::string_view developer, std::int64_t count);
// The limits of the store's public developer page.
std::string partial(Store store);

// Outcome of adding, and the first-run panel of other apps.
inline constexpr Counted added{
    {"1 app added: its keywords are set up from its own page.",
     "1 app ajoutée : ses mots-clés se règlent depuis sa page."},
    {"{n} apps added: each one's keywords are set up from its own page.",
     "{n} apps ajoutées : les mots-clés de chacune se règlent depuis sa page."}};
inline constexpr Text noneChosen{"Tick the apps to add.", "Coche les apps à ajouter."};
inline constexpr Text othersTitle{"Your Other Apps", "Tes autres apps"};
inline constexpr Text othersNote{
    "Set up one app now; add your others here, each set up later from its own page.",
    "Règle une app maintenant ; ajoute tes autres ici, chacune se règle ensuite depuis sa page."};
// The other apps noted in the first-run window, added without keywords when measuring starts.
inline constexpr Counted othersKept{
    {"1 other app comes in when measuring starts, without keywords.",
     "1 autre app arrive au lancement de la mesure, sans mots-clés."},
    {"{n} other apps come in when measuring starts, without keywords.",
     "{n} autres apps arrivent au lancement de la mesure, sans mots-clés."}};

} // namespace tallisk::Strings::Catalogue
