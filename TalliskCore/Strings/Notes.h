#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Notes {

// The note and tags of a keyword concept, shared by every country it is tracked in: the keyword
// page's notes panel, the keywords page's tag filter and note mark.

// Notes panel.
inline constexpr Text title{"Note & Tags", "Note et tags"};
inline constexpr Text help{
    "Your note and tags on this keyword, the same in every country you track it in. They stay on "
    "this computer with your measurements; the Keywords list filters by tag.",
    "Ta note et tes tags sur ce mot-clé, les mêmes dans tous les pays où tu le suis. Ils restent "
    "sur cet ordinateur avec tes mesures ; la liste des mots-clés filtre par tag."};
// Under the title when concept and phrase are the same.
inline constexpr Text sharedEverywhere{"The same in every country", "La même dans tous les pays"};
inline constexpr Text placeholder{
    "Write a note: why you track it, what you changed, what to try next…",
    "Écris une note : pourquoi tu le suis, ce que tu as changé, ce que tu veux essayer…"};
inline constexpr Text save{"Save Note", "Enregistrer la note"};
inline constexpr Text saving{"Saving…", "Enregistrement…"};
inline constexpr Text saved{"Saved", "Enregistrée"};
inline constexpr Text cancel{"Cancel", "Annuler"};
inline constexpr Text tags{"Tags", "Tags"};
inline constexpr Text addTag{"Add a tag", "Ajouter un tag"};
inline constexpr Text add{"Add", "Ajouter"};
// Before the tags already used on other keywords.
inline constexpr Text yourTags{"Your tags:", "Tes tags :"};

// Tag filter.
inline constexpr Text allTags{"All", "Tous"};
inline constexpr Text allHelp{"Every keyword, whatever its tags",
                              "Tous les mots-clés, quels que soient leurs tags"};
inline constexpr Text filterHelp{
    "Only the keywords with this tag; tags are added on a keyword's page.",
    "Seulement les mots-clés qui ont ce tag ; les tags s'ajoutent sur la page d'un mot-clé."};

// Under the title when the keyword's concept differs from the phrase.
std::string everyCountry(std::string_view meaning);
// `reason`: the error's sentence.
std::string failed(std::string_view reason);
// Help of a suggested tag, and of a tag's remove control.
std::string addThis(std::string_view tag);
std::string remove(std::string_view tag);
// Help of a keyword line's note mark, with the note's text.
std::string hasNote(std::string_view note);

} // namespace tallisk::Strings::Notes
