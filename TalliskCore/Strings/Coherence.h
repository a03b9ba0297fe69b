#pragma once

#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Coherence {

// Texts that keep pages and actions consistent with one another: why a figure is missing, which
// app a list or a competitor belongs to, and why an action waits for one already running.

// The note under the overview's average position. `noneRanked` stands alone; `noWeekBefore`
// follows other text.
inline constexpr Text noneRanked{
    "No average position: none of your keywords is ranked today",
    "Pas de position moyenne : aucun de tes mots-clés n'est classé aujourd'hui"};
inline constexpr Text noWeekBefore{"nothing ranked a week ago to compare with",
                                   "rien de classé il y a une semaine pour comparer"};

// Application menu commands.
inline constexpr Text previousApp{"Previous App", "App précédente"};
inline constexpr Text nextApp{"Next App", "App suivante"};

// Role line of a followed competitor that belongs to none of the user's apps.
inline constexpr Text notNearYourApps{"followed, not seen near any of your apps",
                                      "suivi, jamais vu près de tes apps"};

// Heads a list of keyword positions of one app on one store.
std::string positionsFor(std::string_view app, Store store);
// Role line of a competitor: the display name of the user's app it competes with.
std::string competitorOf(std::string_view app);
// Following the competitors found for `app` is still under way: `done` of `total` added.
std::string followRunElsewhere(std::string_view app, std::int64_t done, std::int64_t total);
// The public web archive is being read for `app`, one app at a time.
std::string archiveBusy(std::string_view app);
std::string proposalUnderWay(std::string_view app);
// A message about an app, after its name.
std::string aboutApp(std::string_view app, std::string_view message);

} // namespace tallisk::Strings::Coherence
