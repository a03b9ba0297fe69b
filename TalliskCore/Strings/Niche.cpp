/*
 * Turns the figures of a category reading into sentences: the step under way, how it ended, its
 * counts and the name of a genre. The wordings sit in an unnamed namespace as English and French
 * pairs; the public functions pick one, fill its {placeholders} and return a string of their own.
 * A Counted wording chooses its form from the number it is called with, while a Text has one form
 * whatever the number.
 */
#include "Strings/Niche.h"

#include "Strings/Charts.h"
#include "Strings/Quoted.h"

#include <algorithm>
#include <array>
#include <utility>

namespace tallisk::Strings::Niche {

namespace {

constexpr Text kReadingCharts{"Reading the category’s charts…",
                              "Lecture des classements de la catégorie…"};
constexpr Text kSearching{"Searching {current} of {total}…", "Recherche {current} sur {total}…"};
constexpr Text kEstimating{"Popularity {current} of {total}…", "Popularité {current} sur {total}…"};

// The singular form keeps {n} instead of a written 1, so the number shown is the one passed in,
// whichever form is chosen.
constexpr Counted kStopped{
    {"Stopped after {n} search: “Continue” goes on from there today.",
     "Arrêté après {n} recherche : « Continuer » reprend de là aujourd'hui."},
    {"Stopped after {n} searches: “Continue” goes on from there today.",
     "Arrêté après {n} recherches : « Continuer » reprend de là aujourd'hui."}};
constexpr Counted kOffline{
    {"No connection: {n} search made. “Continue” goes on once the computer is back online.",
     "Pas de connexion : {n} recherche faite. « Continuer » reprend une fois l'ordinateur en "
     "ligne."},
    {"No connection: {n} searches made. “Continue” goes on once the computer is back online.",
     "Pas de connexion : {n} recherches faites. « Continuer » reprend une fois l'ordinateur en "
     "ligne."}};
constexpr Counted kUnanswered{
    {"The store stopped answering after {n} search: “Continue” in a moment.",
     "Le store a cessé de répondre après {n} recherche : « Continuer » dans un moment."},
    {"The store stopped answering after {n} searches: “Continue” in a moment.",
     "Le store a cessé de répondre après {n} recherches : « Continuer » dans un moment."}};
constexpr Text kBlocked{
    "The App Store asked to slow down today: no more searches until tomorrow, so your daily "
    "measurement keeps its pace. What was searched is kept.",
    "L'App Store a demandé de ralentir aujourd'hui : plus de recherche avant demain, pour que ta "
    "mesure quotidienne garde son rythme. Ce qui a été cherché est gardé."};

// The limit is a placeholder so that the introduction follows NicheFinder::searchesPerRun when
// that changes; the 10 of the top 10 is part of the wording.
constexpr Text kLead{
    "Pick a country and an App Store category: Ranquill reads its Top Free and Top Paid charts, "
    "finds the searches its apps’ names share and those the store suggests after them, searches "
    "each once (up to {searchesPerRun}), and ranks them: searched a lot, with a top 10 easy to "
    "enter. A few minutes, at the store’s pace.",
    "Choisis un pays et une catégorie de l'App Store : Ranquill lit ses classements Top gratuit et "
    "Top payant, trouve les recherches que partagent les noms de ses apps et celles que le store "
    "suggère après, cherche chacune une fois (jusqu'à {searchesPerRun}), puis les classe : très "
    "cherchées, avec un top 10 facile à atteindre. Quelques minutes, au rythme du store."};
constexpr Text kCorrected{"The store searched {term} instead.",
                          "Le store a cherché {term} à la place."};
constexpr Counted kCounts{{"1 search · {scored} scored", "1 recherche · {scored} notées"},
                          {"{n} searches · {scored} scored", "{n} recherches · {scored} notées"}};

// The App Store's kinds of games (genre 6014's children). 7010 is no game genre.
constexpr std::array<std::pair<std::int64_t, Text>, 18> kGameGenres{{
    {7001, {"Action", "Action"}},
    {7002, {"Adventure", "Aventure"}},
    {7003, {"Casual", "Parties rapides"}},
    {7004, {"Board", "Jeux de société"}},
    {7005, {"Card", "Cartes"}},
    {7006, {"Casino", "Casino"}},
    {7007, {"Dice", "Dés"}},
    {7008, {"Educational", "Jeux éducatifs"}},
    {7009, {"Family", "Famille"}},
    {7011, {"Music", "Musique"}},
    {7012, {"Puzzle", "Casse-tête"}},
    {7013, {"Racing", "Course"}},
    {7014, {"Role Playing", "Jeux de rôle"}},
    {7015, {"Simulation", "Simulation"}},
    {7016, {"Sports", "Sports"}},
    {7017, {"Strategy", "Stratégie"}},
    {7018, {"Trivia", "Quiz"}},
    {7019, {"Word", "Mots"}},
}};

std::string step(const Text& pattern, const NicheFinder::Progress& reading)
{
    // `done` counts finished steps, so the one under way is done + 1, capped at the total for the
    // moment when the last has finished: 4 done of 20 shows 5, and 20 done of 20 stays at 20
    // instead of 21.
    const int current = std::min(reading.done + 1, std::max(reading.total, 1));
    return fill(pattern(), {{"current", digits(current)}, {"total", digits(reading.total)}});
}

} // namespace

// readingCharts leaves the switch for the last return, which also covers a value outside the
// enumeration. Without a default, a compiler that checks enum switches can point out a phase added
// later.
std::string progress(const NicheFinder::Progress& reading)
{
    switch (reading.phase) {
    case NicheFinder::Phase::readingCharts:
        break;
    case NicheFinder::Phase::searching:
        return step(kSearching, reading);
    case NicheFinder::Phase::estimating:
        return step(kEstimating, reading);
    }
    return std::string(kReadingCharts());
}

// Only stopped, offline and unanswered use `searched`. A finished reading gives no value, so a
// caller has to test the result before showing it; blocked gives a sentence without a count.
std::optional<std::string> ending(NicheFinder::Ending end, std::int64_t searched)
{
    switch (end) {
    case NicheFinder::Ending::finished:
        return std::nullopt;
    case NicheFinder::Ending::stopped:
        return kStopped(searched);
    case NicheFinder::Ending::offline:
        return kOffline(searched);
    case NicheFinder::Ending::unanswered:
        return kUnanswered(searched);
    case NicheFinder::Ending::blocked:
        break;
    }
    return std::string(kBlocked());
}

std::string category(std::int64_t genre)
{
    // The table comes first, so a kind of game gets the name written here whatever the charts call
    // it. 7012 gives "Puzzle"; 7010 has no row and goes on to Charts::category, like every other
    // genre outside the table.
    const auto found = std::find_if(kGameGenres.begin(), kGameGenres.end(),
                                    [&](const auto& row) { return row.first == genre; });
    if (found != kGameGenres.end()) return std::string(found->second());
    return Charts::category(genre, std::nullopt);
}

std::string lead()
{
    return fill(kLead(), {{"searchesPerRun", digits(NicheFinder::searchesPerRun)}});
}

std::string corrected(std::string_view term)
{
    return fill(kCorrected(), {{"term", Strings::quoted(term)}});
}

// Filled in two passes: kCounts(searched) picks the form and writes {n}, then fill replaces the
// {scored} still in it. 40 searches with 31 scored give "40 searches · 31 scored".
std::string counts(std::int64_t searched, std::int64_t scored)
{
    return fill(kCounts(searched), {{"scored", digits(scored)}});
}

} // namespace tallisk::Strings::Niche
