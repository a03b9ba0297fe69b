#pragma once

#include "Records/FailureReason.h"
#include "Records/Store.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk::Strings::Seal {

// The day seal: one line saying whether today's measurement of the app is complete, still
// running, suspect, interrupted or not started. Its pieces are joined with " · ".

// Plain texts.
inline constexpr Text noMissingDay{"no missing day", "aucun jour manquant"};
inline constexpr Text suspect{"Suspect measurement", "Mesure douteuse"};
// Reasons of `interrupted`: the store refused the searches, answered unreadably, or else failed.
inline constexpr Text blocksSearches{"blocks searches", "bloque les recherches"};
inline constexpr Text unreadablePages{"returns unreadable pages", "renvoie des pages illisibles"};
inline constexpr Text stoppedAnswering{"stopped answering", "ne répond plus"};
inline constexpr Text noMeasureYet{"No measurement yet today", "Pas encore de mesure aujourd'hui"};

// Counted texts, the count in plain digits.
inline constexpr Counted checks{{"1 check passed", "1 contrôle réussi"},
                                {"{n} checks passed", "{n} contrôles réussis"}};
inline constexpr Counted missingDays{
    {"1 missing day in 7 days", "1 jour manquant en 7 jours"},
    {"{n} missing days in 7 days", "{n} jours manquants en 7 jours"}};
inline constexpr Counted failures{{"1 failure", "1 échec"}, {"{n} failures", "{n} échecs"}};

// `at` is the clock time the day's measurement completed, as the seal reader writes it.
std::string complete(std::string_view at);
// Searches made today, the count grouped by thousands.
std::string searches(std::int64_t n);
std::string measuring(std::int64_t waiting);
// `store` is a store name (Strings::storeName), `reason` one of the three reasons above.
std::string interrupted(std::string_view store, std::string_view reason);

// The lines, one per state of the day.
std::string completeLine(std::string_view time, std::int64_t searchCount, std::int64_t checksPassed,
                         std::int64_t daysMissing);
// The failures follow only when at least one search failed.
std::string partialLine(std::int64_t waiting, std::int64_t failed);
// The suspect markets: a store and a two-letter country code each.
std::string suspectLine(const std::vector<std::pair<Store, std::string>>& markets);
// A day stopped by a store's failure; a failed run reads Health::sealRunFailed with `why`, the
// run's error sentence, which the other reasons do not use.
std::string interruptedLine(Store store, FailureReason reason, std::string_view why);

} // namespace tallisk::Strings::Seal
