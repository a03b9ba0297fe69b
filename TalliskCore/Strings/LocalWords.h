#pragma once

#include "Strings/Guide.h"
#include "Strings/Text.h"
#include "Strings/TextHelpers.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::LocalWords {

// The local words of other-language markets: keywords tracked as written where people search in
// another language, or written with letters people there do not type. The agent proposes the word
// people type there and the store's suggestions check it. Languages, countries and stores arrive
// as names; words and phrases already quoted; days as Strings::shortDay writes them; failures as
// one sentence.

// The sheet's header and keyword groups.
inline constexpr Text title{"Local Words", "Mots locaux"};
inline constexpr Text lead{
    "These keywords are tracked as written in countries where people search in another language. "
    "The agent proposes the word people type there, the store’s own suggestions check it, and you "
    "choose. Your own word works too.",
    "Ces mots-clés sont suivis tels quels dans des pays où l'on cherche dans une autre langue. "
    "L'agent propose le mot qu'on y tape, les suggestions du store le vérifient, et tu choisis. "
    "Ton "
    "propre mot marche aussi."};
inline constexpr Text find{"Find the Local Words", "Trouver les mots locaux"};
inline constexpr Text asking{"Asking the agent…", "L'agent cherche…"};
inline constexpr Text allAsked{"The agent answered for every word.",
                               "L'agent a répondu pour chaque mot."};
inline constexpr Text useAllSuggested{"Use All Suggested", "Utiliser tous les suggérés"};
inline constexpr Text useAllHelp{"Uses, in each country, the first word the store suggests.",
                                 "Utilise, dans chaque pays, le premier mot que le store suggère."};
inline constexpr Text switching{"Switching…", "Remplacement…"};
inline constexpr const Text& done = Guide::done;
inline constexpr Text nothingNeeded{
    "Every keyword is in a language people search in, where it is tracked.",
    "Chaque mot-clé est dans une langue où l'on cherche, là où il est suivi."};
inline constexpr Text copiedAsWritten{"Copied as written", "Recopié tel quel"};
inline constexpr Text foreignLetters{"Letters people there don’t type",
                                     "Des lettres qu'on n'y tape pas"};
// The cost line: one proposal for every keyword of the sheet.
inline constexpr Counted oneProposalFor{
    {"One agent proposal for 1 word.", "Une proposition de l'agent pour 1 mot."},
    {"One agent proposal for {n} words.", "Une proposition de l'agent pour {n} mots."}};
// The count of a keyword group's countries.
inline constexpr const Counted& countryCount = Count::countries;
std::string copiedFrom(std::string_view language);
// `done` of `total` words checked so far; no full stop.
std::string checking(std::int64_t done, std::int64_t total);

// A country's row.
inline constexpr Text use{"Use", "Utiliser"};
inline constexpr Text keepThis{"Keep This Word", "Garder ce mot"};
inline constexpr Text keepHelp{
    "People there type it as it is: it stays tracked, and the To Do no longer asks.",
    "On l'y tape tel quel : il reste suivi, et À faire ne le demande plus."};
inline constexpr Text yourWord{"Your own word", "Ton propre mot"};
inline constexpr Text check{"Check", "Vérifier"};
inline constexpr Text checkHelp{"Asks the store whether it suggests your word as people type it.",
                                "Demande au store s'il suggère ton mot quand on le tape."};
inline constexpr Text proposed{"Proposed", "Proposés"};
inline constexpr Text notAsked{"Not asked yet: find the local words, or type your own.",
                               "Pas encore demandé : trouve les mots locaux, ou tape le tien."};
inline constexpr Text nothingUsable{
    "The agent proposed nothing usable here: type your own word.",
    "L'agent n'a rien proposé d'utilisable ici : tape ton propre mot."};
inline constexpr Text kept{"Kept as written.", "Gardé tel quel."};
inline constexpr Text alreadyTracked{
    "That’s the word already tracked there: type the one people use instead.",
    "C'est le mot déjà suivi : tape celui qu'on y utilise."};
inline constexpr Text tooLong{"That word is too long to track: keep it to 60 characters.",
                              "Ce mot est trop long pour être suivi : 60 caractères au plus."};
// `languages`: the languages people search in there, as one list.
std::string searchIn(std::string_view languages);
// `tracked` stands twice: its days are kept under the new word.
std::string useHelp(std::string_view word, std::string_view tracked);
std::string keptBecause(std::string_view reason);
std::string usedSince(std::string_view word, std::string_view day);

// A proposed word's chip and check line.
inline constexpr Text suggested{"Suggested", "Suggéré"};
inline constexpr Text notSuggested{"Not suggested", "Pas suggéré"};
inline constexpr Text notChecked{"Not checked yet", "Pas encore vérifié"};
inline constexpr Text storeSilent{"The store didn’t answer: checked again next time.",
                                  "Le store n'a pas répondu : vérifié la prochaine fois."};
inline constexpr Text byYou{"yours", "le tien"};
// `store`: the store's name inside a sentence.
std::string suggestedBy(std::string_view store, std::string_view country);
std::string notSuggestedBy(std::string_view store, std::string_view country);

// The sheet's failures, each followed by the failure as one sentence.
std::string useFailed(std::string_view error);
std::string askFailed(std::string_view error);
std::string notKept(std::string_view error);

// The next step: its legend (also its title when it names no keyword), its titles by how many
// keywords it names, each quoted, and what the to-do page says beside the find button.
inline constexpr const Text& legend = title;
inline constexpr Text stepEdit{
    "Find the Local Words: the agent proposes the word people type in each country, the store’s "
    "own suggestions check it, and you choose. One agent proposal for all of them.",
    "Trouve les mots locaux : l'agent propose le mot qu'on tape dans chaque pays, les suggestions "
    "du store le vérifient, et tu choisis. Une seule proposition de l'agent pour tous."};
inline constexpr Text usesOne{"Uses one agent proposal.", "Utilise une proposition de l'agent."};
inline constexpr Text tracked{"Tracked", "Suivi"};
// One keyword in one country, one keyword in several, two keywords, or the first of many with
// the number of the others.
std::string useWord(std::string_view keyword);
std::string useWords(std::string_view keyword);
std::string useTwo(std::string_view first, std::string_view second);
std::string useMany(std::string_view first, std::int64_t others);

// Whole sentences about a keyword copied as written, the keyword first.
std::string copiedLine(std::string_view keyword, std::string_view language);
std::string copiedSomewhere(std::string_view keyword);
std::string foreignLine(std::string_view keyword);

// The keyword page's note line and button.
inline constexpr Text findOne{"Find the Local Word", "Trouver le mot local"};
std::string pageCopied(std::string_view languages);
std::string pageForeign(std::string_view languages);
// `word`: the phrase tracked before; `day`: its last day. No full stop.
std::string wasUntil(std::string_view word, std::string_view day);

// The first-run offer: its note names at most five countries, the rest as "{n} more".
inline constexpr Text offerTitle{"Some Countries Search in Another Language",
                                 "Certains pays cherchent dans une autre langue"};
std::string offerNote(std::string_view countries);
inline constexpr Counted moreCountries{{"1 more", "1 autre"}, {"{n} more", "{n} autres"}};
// What the offer costs: one of the `perMonth` agent proposals of a month.
std::string offerCost(std::int64_t perMonth);

// The notice after the sheet closes, when at least one local word was put in use.
inline constexpr Counted used{
    {"1 local word tracked from today.", "1 mot local suivi dès aujourd'hui."},
    {"{n} local words tracked from today.", "{n} mots locaux suivis dès aujourd'hui."}};

} // namespace tallisk::Strings::LocalWords
