#pragma once

#include "Strings/Keywords.h"
#include "Strings/Market.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Plan {

// Launch plans of unreleased apps, and the sheet that plans one.
inline constexpr const Text& keyword = Keywords::keyword;
inline constexpr const Text& keywords = Keywords::title;
inline constexpr const Text& stepKeywords = Keywords::title;
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr const Text& inTheName = Market::inName;
inline constexpr const Text& inTheSubtitle = Market::inSubtitle;
inline constexpr const Text& inTheShortDescription = Market::inShortDescription;

// The plan-an-app sheet. `whatItDoes` also labels the brief wherever it is edited, `name` and
// `keywords` the fields of a copied draft, and `cancel` closes the brief editor too.
inline constexpr Text lead{"An app not out yet: its keywords are measured every day from now, so "
                           "you know where it can rank before it is out.",
                           "Une app pas encore sortie : ses mots-clés sont mesurés chaque jour dès "
                           "maintenant, pour savoir où elle peut se classer avant sa sortie."};
inline constexpr Text name{"Name", "Nom"};
inline constexpr Text namePlaceholder{"A working name is fine", "Un nom provisoire suffit"};
inline constexpr Text whatItDoes{"What the App Does", "Ce que fait l'app"};
inline constexpr Text whatItDoesPlaceholder{
    "In a few sentences: who it is for, what it does, what makes it different.",
    "En quelques phrases : pour qui, ce qu'elle fait, ce qui la distingue."};
inline constexpr Text whatItDoesNote{"Required. The agent writes the listing from it.",
                                     "Obligatoire. L'agent écrit la fiche à partir de ça."};
inline constexpr Text store{"Store", "Store"};
inline constexpr Text countries{"Countries", "Pays"};
inline constexpr Text countriesNote{"Its keywords are measured every day in each.",
                                    "Ses mots-clés y sont mesurés chaque jour."};
inline constexpr Text addCountry{"Add a Country", "Ajouter un pays"};
inline constexpr Text keywordsPlaceholder{"habit tracker, daily habits",
                                          "suivi d'habitudes, routine"};
inline constexpr Text keywordsNote{
    "Optional, separated by commas. Once the app is planned, “Find Keywords” proposes more.",
    "Facultatif, séparés par des virgules. Une fois l'app planifiée, « Trouver des mots-clés » en "
    "propose d'autres."};
inline constexpr Text create{"Create", "Créer"};
inline constexpr Text creating{"Creating", "Création"};
inline constexpr Text cancel{"Cancel", "Annuler"};
// `country`: the country's name.
std::string removeCountry(std::string_view country);

// Why a plan cannot be created yet: the create button's help while the form would be refused,
// and the answer to an attempt the planner refuses.
inline constexpr Text nameNeeded{"Give the app a name, even a working one.",
                                 "Donne un nom à l'app, même provisoire."};
inline constexpr Text briefNeeded{"Say what the app does: the agent writes the listing from it.",
                                  "Dis ce que fait l'app : l'agent écrit la fiche à partir de ça."};
inline constexpr Text noCountry{"Choose at least one country.", "Choisis au moins un pays."};
// Both numbers in plain digits, the brief's length first.
std::string briefTooLong(std::int64_t length, std::int64_t limit);
// `code` is put in as given: the caller upper-cases it.
std::string unknownCountry(std::string_view code);

// A plan created: the app's name and the number of its keywords measured from today.
std::string created(std::string_view name, std::int64_t keywords);
// A brief saved.
inline constexpr Text saved{"Saved.", "Enregistré."};

} // namespace tallisk::Strings::Plan
