#pragma once

#include "Records/NicheFinder.h"
#include "Strings/Keywords.h"
#include "Strings/Onboarding.h"
#include "Strings/Text.h"
#include "Strings/TheirKeywords.h"
#include "Strings/Work.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::Niche {

// The niche finder: a reading of one App Store category chart in one country, its progress and
// how it ended, the names of the categories, and the columns of a table of its results.

// The niche page.
inline constexpr Text title{"Find a Niche", "Trouver une niche"};
// The category picker's label; `category(genre)` names a category.
inline constexpr Text categoryLabel{"Category", "Catégorie"};
inline constexpr const Text& country = Keywords::country;
inline constexpr const Text& goOn = Onboarding::next;
inline constexpr const Text& stop = Work::stop;
// The category picker when its list holds nothing.
inline constexpr Text nothingFound{"The charts gave no search to try in this category.",
                                   "Les classements n'ont donné aucune recherche à essayer dans "
                                   "cette catégorie."};

// The line of a running reading; in the searching and estimating phases the step under way is
// counted from 1 and never passes the total.
std::string progress(const NicheFinder::Progress& reading);
// How a reading ended, with the searches it made; none for a finished reading.
std::optional<std::string> ending(NicheFinder::Ending end, std::int64_t searched);
// A reading whose searches could not be saved; `reason` is the error's one sentence.
using TheirKeywords::notKept;

// The name of an App Store category by its genre identifier: the kinds of games here, every other
// category as the charts name it, "Its category" for an identifier neither knows.
std::string category(std::int64_t genre);

// The finder's introduction and history.
std::string lead();
inline constexpr Text find{"Find Niches", "Trouver des niches"};
inline constexpr Text kindsOfGames{"Kinds of Games", "Types de jeux"};
inline constexpr Text oncePerDay{
    "One search a day for each country and category: the same day reopens it.",
    "Une recherche par jour pour chaque pays et chaque catégorie : le même jour la rouvre."};
inline constexpr Text lastRuns{"Last Niches", "Dernières niches"};
inline constexpr Text noRunYet{"No niche looked for yet: pick a country and a category.",
                               "Aucune niche cherchée pour l'instant : choisis un pays et une "
                               "catégorie."};

// Result columns and their help.
inline constexpr Text phrase{"Search", "Recherche"};
inline constexpr Text sharedBy{"Top Apps Using It", "Apps du top qui l'utilisent"};
inline constexpr Text sharedByHelp{
    "How many of the category’s Top Free and Top Paid apps have these words in their name.",
    "Combien d'apps du Top gratuit et du Top payant de la catégorie ont ces mots dans leur nom."};
inline constexpr Text fromNames{"From the top apps’ names", "Tirée des noms des apps du top"};
inline constexpr Text suggested{"Suggested by the store", "Suggérée par le store"};
inline constexpr const Text& popularity = Keywords::popularity;
inline constexpr Text applesFigure{"Apple’s figure", "Chiffre d'Apple"};
inline constexpr Text estimate{"Estimate", "Estimation"};
inline constexpr const Text& difficulty = Keywords::difficulty;
inline constexpr Text withinReach{"Places Within Reach", "Places à portée"};
inline constexpr Text withinReachHelp{
    "Places of the top 10 held by an app with fewer than 100 ratings, or by no app at all.",
    "Les places du top 10 tenues par une app de moins de 100 notes, ou par aucune app."};
inline constexpr Text medianRatings{"Median Ratings", "Nombre de notes médian"};
inline constexpr Text medianRatingsHelp{
    "The median number of ratings of the top 10’s apps; a place no app holds counts as none.",
    "Le nombre de notes médian des apps du top 10 ; une place qu'aucune app ne tient compte pour "
    "zéro."};
inline constexpr Text averageRating{"Average Rating", "Note moyenne"};
inline constexpr Text averageRatingHelp{
    "The top 10’s average stars, shown but not scored: it says how happy their users are, not how "
    "hard a place is to take.",
    "La moyenne des étoiles du top 10, montrée mais pas comptée : elle dit si leurs utilisateurs "
    "sont satisfaits, pas s'il est dur d'y prendre une place."};
inline constexpr Text score{"Opportunity", "Opportunité"};
inline constexpr Text formula{
    "Opportunity = popularity × reach ÷ 100, rounded. Reach = 0.8 × (100 − difficulty) + 2 for "
    "each place of the top 10 within reach (an app with fewer than 100 ratings, or a place no app "
    "holds), 10 places at most. Difficulty = 20 × log₁₀ of the top 10’s median number of ratings. "
    "Popularity is Apple’s figure when you have one, else the estimate from the store’s "
    "suggestions; a top 10 out of reach scores 0 whatever its popularity.",
    "Opportunité = popularité × portée ÷ 100, arrondie. Portée = 0,8 × (100 − difficulté) + 2 pour "
    "chaque place du top 10 à portée (une app de moins de 100 notes, ou une place qu'aucune app ne "
    "tient), 10 places au plus. Difficulté = 20 × log₁₀ du nombre de notes médian du top 10. La "
    "popularité est le chiffre d'Apple quand tu en as un, sinon l'estimation tirée des "
    "suggestions du store ; un top 10 hors de portée vaut 0 quelle que soit sa popularité."};
inline constexpr Text noScore{
    "No score: too few of its top 10’s ratings are known, or its popularity isn’t yet.",
    "Pas de score : trop peu de notes de son top 10 sont connues, ou sa popularité pas encore."};
// `term`: what the store searched in place of the phrase.
std::string corrected(std::string_view term);
std::string counts(std::int64_t searched, std::int64_t scored);

} // namespace tallisk::Strings::Niche
