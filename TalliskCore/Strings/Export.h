#pragma once

#include "Strings/Keyword.h"
#include "Strings/Keywords.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Export {

// Table names, column titles and cell words of the tables copied or saved for spreadsheets.

// Column titles.
inline constexpr const Text& keyword = Keywords::keyword;
// The keyword column of the market and history tables.
inline constexpr Text word{"Keyword", "Mot"};
inline constexpr Text meaning{"Meaning", "Sens"};
inline constexpr const Text& country = Keywords::country;
inline constexpr const Text& rank = Keyword::chartRank;
// The position column of the keyword and history tables.
inline constexpr Text position{"Rank", "Position"};
inline constexpr const Text& over7Days = Keyword::over7Days;
inline constexpr const Text& best = Keywords::best;
inline constexpr Text popularity{"Popularity (Apple)", "Popularité (Apple)"};
inline constexpr Text difficulty{"Difficulty (0–100)", "Difficulté (0–100)"};
inline constexpr Text competition{"Difficulty Level", "Niveau de difficulté"};
inline constexpr Text reviews{"Reviews (Top 10 Median)", "Avis (médiane du top 10)"};
inline constexpr Text day{"Day", "Jour"};
inline constexpr Text spread{"Day’s Spread", "Écart du jour"};
inline constexpr Text idea{"Idea", "Idée"};
// The history table's app and store columns: the same in both languages.
inline constexpr Text app{"App", "App"};
inline constexpr Text store{"Store", "Store"};
inline constexpr Text alreadyTracked{"Already Tracked", "Déjà suivie"};
// The live listing's column of the proposal table.
inline constexpr Text live{"Live", "En ligne"};
inline constexpr Text characters{"Characters", "Caractères"};
inline constexpr Text proposal{"Proposal", "Proposition"};
// The listing field column of the exported listing changes.
inline constexpr Text field{"Field", "Champ"};
// Between " · " in the name of the exported keywords table.
inline constexpr const Text& keywords = Keywords::title;

// Cell words.
inline constexpr Text yes{"yes", "oui"};
inline constexpr Text no{"no", "non"};
// A proposal table cell without a value.
inline constexpr Text unknown{"unknown", "inconnu"};

// The history table's name; the days written "yyyy-MM-dd".
std::string history(std::string_view from, std::string_view to);
// The ideas table's name; `about` names the store, country and seed word.
std::string ideas(std::string_view about);
// The last piece of the proposal table's name.
std::string proposalOf(std::string_view date);
// The header of the market table's column of the app at `place` (from 1): "1st", "2nd"; "1er",
// "2e".
std::string place(std::int64_t place);
// A spread cell of the history table: the day's lowest and highest rank.
std::string spreadValue(std::int64_t low, std::int64_t high);

} // namespace tallisk::Strings::Export
