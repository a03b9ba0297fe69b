#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Import {

// The notes and tags that another keyword tool's export brings, announced by the import preview
// (its pieces joined by " · ") and the notice after the import.
inline constexpr Counted notes{{"the note of 1 keyword", "la note de 1 mot-clé"},
                               {"the notes of {n} keywords", "les notes de {n} mots-clés"}};
inline constexpr Counted tagged{{"tags on 1 keyword", "des tags sur 1 mot-clé"},
                                {"tags on {n} keywords", "des tags sur {n} mots-clés"}};
// The file adds no new search, only notes and tags.
inline constexpr Text onlyNotes{
    "Every search is tracked already: the file brings notes and tags.",
    "Toutes les recherches sont déjà suivies : le fichier apporte des notes et des tags."};
inline constexpr Text importNotes{"Import Notes and Tags", "Importer les notes et tags"};
inline constexpr Text notesAdded{"Notes and tags added.", "Notes et tags ajoutés."};

} // namespace tallisk::Strings::Import
