#pragma once

#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/MeasuringProblem.h"
#include "Strings/Text.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Measuring {

// The daily measurement itself: the window's banner when it has a problem (title, detail, fix
// button), the notices after a fix, the notes the daily job leaves when a launch measured nothing,
// and the overview's lines about the last day measured. French names a button between « and »,
// English without quotes.

// Plain texts.
inline constexpr Text setUp{"Set Up Measuring", "Installer la mesure"};
inline constexpr Text fixKeychain{"Fix Keychain Access", "Réparer l'accès au trousseau"};
inline constexpr Text fixing{"Fixing…", "Réparation…"};
inline constexpr Text keysStoredAgain{
    "Keychain access fixed: the daily measurement is measuring now.",
    "Accès au trousseau réparé : la mesure quotidienne mesure maintenant."};
inline constexpr Text setUpAgain{"The daily measurement is set up again: it is measuring now.",
                                 "La mesure quotidienne est réinstallée : elle mesure maintenant."};
// The reason stoppedNote gives when the computer was offline at every try.
inline constexpr Text offlineReason{"the computer was offline each time it tried",
                                    "l'ordinateur était hors ligne à chaque essai"};

// The banner. `now` and the last measurement fall on their days in `calendar`, the user's.
std::string title(const MeasuringProblem& problem, std::chrono::system_clock::time_point now,
                  const Calendar& calendar);
std::string detail(const MeasuringProblem& problem);
// `keys` names the keys (keyNames); `count` is how many distinct keys they are.
std::string keychainDetail(std::string_view keys, std::int64_t count, bool locked, bool blocking);
std::string_view button(const MeasuringFix& fix);

// Notice after a failed fix.
std::string keysNotStoredAgain(const std::vector<std::string>& accounts, std::string_view why);

// A keychain account in words: "your App Store Connect key", ...
std::string_view keyName(std::string_view account);
// The distinct key names of the accounts, in their order, as one list.
std::string keyNames(const std::vector<std::string>& accounts);

// Notes of the daily job.
std::string keychainNote(std::string_view account, bool locked);
std::string stoppedNote(const std::optional<Day>& since, std::string_view why);

// Overview page and app switcher.
std::string measuredOn(const Day& day);
std::string measuredOnHelp(const Day& day);
std::string scaleScope(std::optional<std::string_view> name, const Day& day);
std::string topTenOn(std::int64_t count, const Day& day);

} // namespace tallisk::Strings::Measuring
