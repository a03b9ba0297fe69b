/*
 * Gathers the words of the page that suggests keywords, in English and French. Texts without a gap
 * are constants that can be used directly, while those that need a seed, a phrase, a country or a
 * count are functions defined in the matching source file. Several names are references to texts
 * of other pages, which keeps a shared label identical everywhere.
 */
#pragma once

#include "Strings/Apps.h"
#include "Strings/Catalogue.h"
#include "Strings/Export.h"
#include "Strings/Nav.h"
#include "Strings/Steps.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Ideas {

// The page that finds keywords: what the store suggests as people type a seed word in one
// country, each idea measured on demand and tracked with one button.

// Header, search bar and results.
inline constexpr const Text& title = Nav::findKeywords;
// The quoted “Track” has to stay the same word as the button's label, which is the text
// Apps::track refers to.
inline constexpr Text intro{
    "Type a word your customers would search: Ranquill lists what the store suggests as they "
    "type, with your position and how hard each one is. “Track” adds an idea to the daily "
    "measurement.",
    "Tape un mot que tes clients chercheraient : Ranquill liste ce que le store propose pendant "
    "qu'ils tapent, avec ta place et la difficulté de chacun. « Suivre » ajoute une idée à la "
    "mesure de chaque jour."};
inline constexpr Text placeholder{"A starting word, for example “light meter”",
                                  "Un mot de départ, par exemple « posemètre »"};
// A reference, not a copy: rewording Export::country changes this page too. Give this name a Text
// of its own if the two must differ.
inline constexpr const Text& country = Export::country;
inline constexpr const Text& search = Catalogue::search;
inline constexpr Text storeAnswering{"The store is answering…", "Le store répond…"};
// For a request that got no answer. An answer with no suggestions in it is another case, worded by
// nothingSuggested.
inline constexpr Text noAnswer{"The store didn’t answer", "Le store n'a pas répondu"};
inline constexpr Text tryAgain{
    "Try again in a moment: without an answer, Ranquill doesn’t make up suggestions.",
    "Réessaie dans un moment : sans réponse, Ranquill n'invente pas de suggestions."};
// The store did answer here, so the advice is to change the word rather than to wait.
inline constexpr Text nothingSuggested{
    "The store suggests nothing for this word in this country. Try a shorter word.",
    "Le store ne propose rien pour ce mot dans ce pays. Essaie un mot plus court."};
// `seed` as the user typed it.
std::string ideasFor(std::string_view seed);
// `country`: the country's name.
std::string count(std::int64_t count, std::string_view country);
inline constexpr Text measureAll{"Measure All", "Tout mesurer"};
// States the cost before the click: at about a second per idea, 30 ideas take about half a minute.
inline constexpr Text measureAllHelp{
    "One search per idea, at the store’s pace: about a second each.",
    "Une recherche par idée, au rythme du store : environ une seconde chacune."};
inline constexpr Text yourPositionAndDifficulty{"Your Position · Difficulty",
                                                "Ta place · difficulté"};
inline constexpr Text yourPositionHelp{
    "One search per idea, right now: where your app shows today, and how hard the top 10 is to "
    "enter.",
    "Une recherche par idée, tout de suite : où ton app apparaît aujourd'hui, et à quel point le "
    "top 10 est dur à rejoindre."};

// Lines of the list.
inline constexpr const Text& track = Apps::track;
inline constexpr const Text& tracked = Steps::tracked;
// Lower case, unlike the full sentence in alreadyInDaily.
inline constexpr Text alreadyTracked{"already tracked", "déjà suivi"};
inline constexpr Text alreadyInDaily{"Already in the daily measurement.",
                                     "Déjà dans la mesure de chaque jour."};
// `phrase`: the idea's keyword phrase.
std::string addsToDaily(std::string_view phrase);
inline constexpr Text measure{"Measure", "Mesurer"};
inline constexpr Text measureHelp{"One search now: your rank for this word and its competition.",
                                  "Une recherche maintenant : ta place sur ce mot et sa "
                                  "concurrence."};
// The short, lower-case counterpart of noAnswer.
inline constexpr Text noAnswerShort{"no answer", "pas de réponse"};
// Says why a difficulty is missing: too few review counts are known, which doesn't mean that
// competition is weak.
inline constexpr Text notEnoughReviews{
    "Not enough known review counts in the top 10 to judge the competition.",
    "Pas assez d'avis connus dans le top 10 pour juger la concurrence."};

// No screen shows it.
std::string eyebrow(std::string_view detail);

} // namespace tallisk::Strings::Ideas
