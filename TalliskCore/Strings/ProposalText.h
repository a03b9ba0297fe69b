#pragma once

#include "Strings/Proposer.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::ProposalText {

// The plain-text report of a listing proposal, the cost of a proposal as the proposer page's
// footer shows it, and the note of a Google Play language shared by several countries. Counts
// given as text come already written (Strings::grouped); Int counts are plain digits.

inline constexpr Text live{"Live:", "En ligne :"};
inline constexpr Text keywordsUnknown{"unknown (private: App Store Connect not connected)",
                                      "inconnu (privé : App Store Connect non connecté)"};
inline constexpr const Text& neverRead = Proposer::neverRead;
inline constexpr Text proposal{"Proposal:", "Proposition :"};
inline constexpr Text targets{"Targeted keywords:", "Mots visés :"};
inline constexpr const Text& suggested = Proposer::suggested;
inline constexpr Text notMeasuredYet{"not measured yet", "pas encore mesuré"};
inline constexpr Text unknownPopularity{"popularity unknown", "popularité inconnue"};
inline constexpr Text dropped{"Keywords left aside:", "Mots laissés de côté :"};
inline constexpr Text removedFromLive{"Keywords removed from the live text:",
                                      "Mots retirés du texte en ligne :"};
inline constexpr Text reasoning{"The agent’s reasoning (an opinion, not a measurement):",
                                "Raisonnement de l'agent (un avis, pas une mesure) :"};
inline constexpr Text checks{"The code’s checks:", "Contrôles du code :"};
// Indented by two spaces.
inline constexpr Text nothingToReport{"  ✓ nothing to report", "  ✓ rien à signaler"};
inline constexpr Text preparable{"Can be prepared in the store.",
                                 "Peut être préparée dans le store."};
inline constexpr Text notPreparable{"Can’t be prepared: an issue is blocking.",
                                    "Ne peut pas être préparée : un point bloque."};
// Opens with a space: it follows the calls in the cost text.
inline constexpr Text otherModel{" (another model answered)", " (un autre modèle a répondu)"};

// "{app} · {store} · {country} ({locale}) · measurements of {day}".
std::string header(std::string_view app, std::string_view store, std::string_view country,
                   std::string_view locale, std::string_view day);
// `words` already joined with ", ".
std::string added(std::string_view words);
std::string removed(std::string_view words);
// The labels of the frozen fields, already joined with ", ".
std::string frozen(std::string_view fields);
std::string popularity(std::int64_t popularity);
std::string competition(std::string_view competition);
std::string tokens(std::string_view tokens);
// `calls`: the text of calls().
std::string proposedIn(std::string_view calls);
// Follows proposedIn (and otherModel) directly: the English opens with ": ", the French with
// " : ". Tokens sent are the input plus the cache's; all four come already grouped.
std::string usage(std::string_view sent, std::string_view cached, std::string_view read,
                  std::string_view written);
std::string estimate(std::string_view amount);
// Opens with a space.
std::string estimateFrom(std::string_view amount);
// How many calls the AI service took; 0 takes the plural.
std::string calls(std::int64_t calls);
// How often the long description holds a keyword; 0 has a form of its own.
std::string inDescription(std::int64_t count);
// One Google Play language that several countries show: their names as one list, the language
// code and how many they are.
std::string shared(std::string_view countries, std::string_view locale, std::int64_t count);

} // namespace tallisk::Strings::ProposalText
