#pragma once

#include "Records/AstroImportPlan.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Import {

// Importing the CSV export of Astro, another company's keyword tool (its name reads the same in
// both languages): the import card of the apps page with the preview of the file, the outcomes
// of the app model's import actions, and the mark of an imported popularity on the keyword page.

// Import card and reading the file.
inline constexpr Text title{"Import from Astro", "Importer depuis Astro"};
inline constexpr Text lead{
    "Coming from Astro? Bring your apps and keywords in one go. In Astro, Settings › Export all "
    "keywords (or a store’s ⋯ › Export Keywords), then choose the CSV here. Ranquill measures them "
    "from its next run; Apple’s popularity comes along, dated, as Astro read it.",
    "Tu viens d'Astro ? Apporte tes apps et tes mots-clés d'un coup. Dans Astro, Settings › Export "
    "all keywords (ou le menu ⋯ d'un store › Export Keywords), puis choisis le CSV ici. Ranquill "
    "les mesure dès sa prochaine mesure ; la popularité d'Apple suit, datée, telle qu'Astro l'a "
    "lue."};
inline constexpr Text choose{"Choose Astro’s CSV…", "Choisir le CSV d'Astro…"};
inline constexpr Text reading{"Reading…", "Lecture…"};
// TODO: drop once the import reads and writes an export; until then the card answers this.
inline constexpr Text notAvailable{"Importing from Astro isn’t available yet.",
                                   "L'import depuis Astro n'est pas encore disponible."};
inline constexpr Text notAnExport{
    "This file isn’t an Astro export: its first line should start with App Name, App Id, "
    "Platform, Keyword.",
    "Ce fichier n'est pas un export d'Astro : sa première ligne doit commencer par App Name, App "
    "Id, Platform, Keyword."};
inline constexpr Text tooLarge{"This file is too large for an Astro export (more than 20 MB).",
                               "Ce fichier est trop gros pour un export d'Astro (plus de 20 Mo)."};
// `reason`: a ready-made sentence.
std::string unreadable(std::string_view reason);

// What the import would add: `searches` of the plan, or "Nothing to add." when the plan has
// neither searches to add nor searches already tracked.
std::string summary(const AstroImport::Plan& plan);
std::string searches(std::int64_t searches, std::int64_t keywords, std::int64_t countries);
// The apps of the file, a new one marked as added to the user's own.
std::string apps(const std::vector<AstroImport::Plan::App>& apps);

// The preview's counted pieces, shown when their count is at least 1, and the notes-only case.
inline constexpr Counted alreadyTracked{{"1 already tracked", "1 déjà suivie"},
                                        {"{n} already tracked", "{n} déjà suivies"}};
inline constexpr Counted popularities{
    {"Apple’s popularity for 1 search, as Astro read it",
     "popularité d'Apple pour 1 recherche, telle qu'Astro l'a lue"},
    {"Apple’s popularity for {n} searches, as Astro read it",
     "popularité d'Apple pour {n} recherches, telle qu'Astro l'a lue"}};
inline constexpr Counted notes{{"the note of 1 keyword", "la note de 1 mot-clé"},
                               {"the notes of {n} keywords", "les notes de {n} mots-clés"}};
inline constexpr Counted tagged{{"tags on 1 keyword", "des tags sur 1 mot-clé"},
                                {"tags on {n} keywords", "des tags sur {n} mots-clés"}};
inline constexpr Text onlyNotes{
    "Every search is tracked already: the file brings notes and tags.",
    "Toutes les recherches sont déjà suivies : le fichier apporte des notes et des tags."};

// Left-out countries (codes) and apps (names).
std::string outside(const std::vector<std::string>& countries);
std::string unreleased(const std::vector<std::string>& apps);
std::string otherStores(const std::vector<AstroImport::Plan::OtherStore>& apps);

// Skipped lines: "3 lines skipped: 2 without an app id (lines 2 and 5), 1 without a keyword
// (line 3)". `skipReason` and `lineNumbers` are its pieces.
std::string_view skipReason(AstroImport::Skip::Reason reason, std::int64_t count);
// The first five numbers, then how many more.
std::string lineNumbers(const std::vector<std::int64_t>& lines);
std::string skipped(const std::vector<AstroImport::Skip>& skipped);

// Importing, its outcome, and the keyword page's mark of an imported popularity.
inline constexpr Counted importButton{{"Import 1 Search", "Importer 1 recherche"},
                                      {"Import {n} Searches", "Importer {n} recherches"}};
inline constexpr Text importNotes{"Import Notes and Tags", "Importer les notes et tags"};
inline constexpr Text cancel{"Cancel", "Annuler"};
// `apps`: the names of the apps the searches were added for.
std::string done(std::int64_t count, const std::vector<std::string>& apps);
inline constexpr Text notesAdded{"Notes and tags added.", "Notes et tags ajoutés."};
// `reason`: a ready-made sentence.
std::string failed(std::string_view reason);
// `day`: the day text of the popularity reading.
std::string viaAstro(std::string_view day);
std::string viaAstroHelp(std::string_view day);

} // namespace tallisk::Strings::Import
