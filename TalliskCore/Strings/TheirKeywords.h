#pragma once

#include "Records/Day.h"
#include "Records/Store.h"
#include "Records/TheirKeywords.h"
#include "Strings/Guide.h"
#include "Strings/Onboarding.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::TheirKeywords {

// The sheet of a followed competitor's keywords: the searches where it shows up in one store and
// country and the user's app does not track yet, found by a run of at most 60 searches a day.

// The button and menu item that open the sheet, and the sheet's title.
inline constexpr Text title{"Their Keywords", "Leurs mots-clés"};
inline constexpr const Text& open = title;
inline constexpr Text menuHelp{
    "The searches where a competitor you follow shows up and you don’t track yet.",
    "Les recherches où un concurrent que tu suis apparaît et que tu ne suis pas encore."};
// `competitor`: the competitor's name.
std::string openHelp(std::string_view competitor);
// Why the sheet cannot open: none of the user's apps on screen is on the competitor's store.
std::string noAppOnStore(Store store);
// `country`: a two-letter code, named here.
std::string lead(std::string_view competitor, Store store, std::string_view country);

// Actions.
inline constexpr Text find{"Find Their Keywords", "Trouver leurs mots-clés"};
inline constexpr Text again{"Search Again", "Chercher à nouveau"};
inline constexpr const Text& goOn = Onboarding::next;
inline constexpr const Text& done = Guide::done;
inline constexpr Text searchedToday{"Searched Today", "Cherché aujourd'hui"};
inline constexpr Text searchedTodayHelp{
    "One run a day for each competitor and country: again tomorrow.",
    "Une recherche par jour pour chaque concurrent et chaque pays : à nouveau demain."};

// Progress of a run: `reading` first, then the search or estimate under way (`done`, counted from
// 1 by the caller) out of the phase's total.
inline constexpr Text reading{"Reading their words…", "Lecture de leurs mots…"};
std::string searching(std::int64_t done, std::int64_t total);
std::string estimating(std::int64_t done, std::int64_t total);

// A run that ended early, with the searches it made; "Continue" goes on from there.
std::string stopped(std::int64_t searched);
std::string offline(std::int64_t searched);
std::string unanswered(std::int64_t searched);
// `reason`: the error's one sentence.
std::string notKept(std::string_view reason);

// The list: its header, the line of a run's figures and its empty states.
inline constexpr Text whereTheyShow{"Where They Show", "Où ils apparaissent"};
// `shown`: the rows found, out of `searched` searches made on `day`.
std::string found(std::int64_t shown, std::int64_t searched, Day day);
std::string noneFound(std::string_view competitor, std::int64_t searched);
inline constexpr Text nothingYet{"Nothing searched yet for this competitor in this country.",
                                 "Rien de cherché pour l'instant pour ce concurrent dans ce pays."};

// Columns and their help.
inline constexpr Text theirPosition{"Their Position", "Leur place"};
inline constexpr Text theirPositionHelp{
    "Where they show in the store’s results for this search, on the day it was searched.",
    "Où ils apparaissent dans les résultats du store pour cette recherche, le jour où elle a été "
    "faite."};
inline constexpr Text yourPosition{"Your Position", "Ta place"};
inline constexpr Text yourPositionHelp{
    "Where your app shows in the same results; “Not in top” when the store doesn’t show it there.",
    "Où ton app apparaît dans les mêmes résultats ; « Hors top » quand le store ne la montre "
    "pas."};

// Where a row's search term came from; on Google Play the subtitle is the short description.
std::string_view source(::tallisk::TheirKeywords::Source source, Store store);

} // namespace tallisk::Strings::TheirKeywords
