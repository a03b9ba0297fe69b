#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::BetterKeywords {

// A "better keyword" next step: a keyword of the weekly scan that beats the tracked ones, by being
// searched more with an easier top 10, or by already ranking the app without being tracked. The
// judging of the scan composes the reason of each market from the pieces below.

inline constexpr Text legend{"Better Keyword", "Meilleur mot-clé"};
inline constexpr Text edit{
    "Track it if it describes your app: Ranquill will then measure your rank on it every day.",
    "Suis-le s'il décrit ton app : Ranquill mesurera alors ta place dessus chaque jour."};

std::string title(std::string_view keyword);
// `day`: the latest day any market of the step was searched, as Strings::shortDay writes it.
std::string searchedOn(std::string_view day);

// The figure parts. `yours`, the median of the tracked keywords' same figure, follows as given
// whenever present, even empty; an estimated popularity says so.
std::string popularity(std::int64_t value, bool estimated,
                       std::optional<std::string_view> yours = std::nullopt);
std::string difficulty(std::int64_t value, std::optional<std::string_view> yours = std::nullopt);
// Both parts, when the keyword has both figures.
std::string figures(std::string_view popularity, std::string_view difficulty);

// The reason of a keyword the app already ranks on: `place` is an ordinal ("12th"), `figures`
// the one or two figure parts.
std::string alreadyThere(std::string_view place, std::string_view figures);
// The reason of a keyword searched more and easier than the tracked ones, with its place clause.
std::string better(std::string_view popularity, std::string_view difficulty,
                   std::string_view place);
// The place clauses: ranked 30th or better, ranked beyond, or not within the `depth` results read.
std::string alreadyAt(std::string_view place);
std::string at(std::string_view place);
std::string notYet(std::int64_t depth);

} // namespace tallisk::Strings::BetterKeywords
