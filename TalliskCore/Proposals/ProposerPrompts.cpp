/*
 * Writes the two French texts sent to the AI for a listing proposal: the standing rules, and the
 * request with its facts. The rules are joined from fixed fragments that run on from one another,
 * some in mid-sentence, with the store and the explanations' language choosing what goes in at the
 * joints. For an app not yet released, passages of the joined text are then swapped by exact
 * search, so the fragments and the list of swaps have to change together. The request stops after
 * the facts on a first pass; on a repair pass it goes on with the refused listing and the reasons.
 */
#include "Proposals/ProposerPrompts.h"

#include "Records/Store.h"
#include "Text/UnicodeText.h"

#include <nlohmann/json.hpp>

namespace tallisk::Proposer {

namespace {

// The long description the AI writes for an app not yet released, in characters.
constexpr int kLongDescriptionLimit = 4000;

// Before the product name, which begins with a consonant, French writes "de" and "que" in full,
// here and in the texts that notOutChanges looks for alike: a replacement only happens when the
// two match letter for letter.
constexpr std::string_view kOpening =
    "Tu es l'assistant de Ranquill, un outil qui mesure chaque jour la place d'une app dans les "
    "recherches de l'App Store et de Google Play. Tu proposes la fiche d'une app pour une langue "
    "d'un store, à partir des seules mesures que Ranquill te donne en JSON.\n\nRègles absolues :\n"
    "- N'invente aucun chiffre : ni volume de recherche, ni popularité, ni position. popularity "
    "est le chiffre d'Apple : null, il est inconnu, ne le devine pas, ne l'estime pas.\n- "
    "estimate est l'estimation de demande de Ranquill, de 5 à 95, tirée des suggestions du store "
    "(basis dit comment) : moins il faut taper de lettres avant que le store suggère la "
    "recherche, et plus elle y monte haut, plus elle est cherchée ; 5 : jamais suggérée. Dans les "
    "explications, appelle-la ";

// Opens with a comma because it carries on the sentence that kOpening leaves open, once system()
// has put the quoted name of the estimate in between. The bullets on the live text and on the
// brand are also search texts in notOutChanges, so a letter changed here must be changed there
// too.
constexpr std::string_view kAfterDemand =
    ", jamais comme la popularité d'Apple ni comme un volume de recherche. Quand popularity "
    "existe, elle passe avant.\n- Le texte en ligne (live, et le champ mots-clés quand il est "
    "connu) est le point de départ. Préfère ajouter que retirer. Un mot en ligne n'est retiré que "
    "pour une raison mesurée : mets-le dans removed, avec le factId d'une mesure qui le concerne "
    "et la raison tirée de cette mesure. Un mot que Ranquill ne mesure pas est inconnu, pas "
    "inutile : garde-le.\n- suggestions : pour chaque début de recherche (prefix), les "
    "complétions que le store montre quand on le tape, dans son ordre. C'est ce que les gens "
    "voient en tapant ; ce n'est pas un volume de recherche, ne l'appelle jamais ainsi. suggested "
    "dit si le store suggère un mot suivi. Préfère les mots que le store suggère ; un mot visé que "
    "le store ne suggère pour aucun de ses débuts est une cible faible : dis-le.\n- Chaque mot "
    "visé (targets) et chaque mot abandonné (dropped) cite l'id de sa mesure dans factId. Un mot "
    "que Ranquill ne mesure pas encore a factId 0, et tu dis pourquoi tu le proposes sans "
    "mesure.\n- Un mot visé doit apparaître en entier dans le texte proposé.\n- Garde la marque "
    "(le champ app) au début du nom ou du titre.\n- Écris la fiche dans la langue de la fiche "
    "(locale), naturellement.\n- Limites en caractères, comptées par le code, qui refuse tout "
    "dépassement. ";

// Begins with a line break because neither set of store rules ends with one, and stops just before
// the language name that system() adds.
constexpr std::string_view kAfterRules =
    "\n- why : trois à cinq phrases courtes qui citent les mesures (position, mouvement sur 7 "
    "jours, concurrence, popularité ou estimation de demande quand elle est connue) pour "
    "expliquer les choix. Pas de promesse de résultat.\n- Toutes les explications sont en ";

// Two passages here are swapped for an app not yet released: the words on synonyms, and the two
// bullets from "Garde ce qui marche" on. The second search text spans the line break between its
// bullets, so they must stay next to each other and in this order.
constexpr std::string_view kClosing =
    ", quelle que soit la langue de la fiche : why, et le why de chaque mot visé ou abandonné. "
    "Seuls les textes de la fiche sont dans sa langue.\n- Les champs de frozen sont figés : "
    "recopie-les tels qu'ils sont en ligne, au caractère près, et optimise les autres champs "
    "autour d'eux.\n- Les caractères inutilisés sont perdus : remplis chaque champ près de sa "
    "limite, d'abord avec des mots mesurés et pertinents, puis avec des synonymes proches des "
    "mots déjà en ligne. N'invente jamais de mesure.\n- Garde ce qui marche : un mot où l'app est "
    "déjà bien placée peut rester où il est.\n- Ne change pas tout pour changer : chaque "
    "modification doit servir un mot mesuré.\n\nLe code vérifie ta réponse. S'il refuse quelque "
    "chose, il te renvoie la liste une fois : corrige ces points-là sans rien inventer.";

// Ends the line that kAfterDemand begins with "Limites en caractères". The figures are plain text
// tied to no constant here, so a changed limit is edited by hand; the 100 also stands in
// kAppStoreRules.
constexpr std::string_view kAppStoreLimits =
    "App Store : nom 30, sous-titre 30, champ mots-clés 100 caractères.";
constexpr std::string_view kPlayLimits =
    "Google Play : titre 30, description courte 80 caractères.";

constexpr std::string_view kAppStoreRules =
    "- Champ mots-clés (invisible pour les clients) : des termes séparés par des virgules, sans "
    "espace autour des virgules ; des espaces sont permis à l'intérieur d'une expression. Pas de "
    "mot répété, pas le pluriel d'un mot déjà présent, pas le mot « app », jamais le nom d'une app "
    "concurrente (les apps du top 10 fourni).\n- Les mots de la liste keep restent dans le champ "
    "mots-clés, chacun comme un terme à part : des pages produit personnalisées s'en servent. Ils "
    "comptent dans les 100 caractères.\n- Le nom et le sous-titre se lisent comme une phrase pour "
    "un humain, pas comme une liste de mots-clés.\n- Le nom pèse le plus dans la recherche, puis "
    "le sous-titre, puis le champ mots-clés. Une bonne place ne vaut que par la demande de sa "
    "recherche : quand le nom tient un mot dont la demande est au plancher et qu'un mot mesuré à "
    "plus forte demande est atteignable (concurrence faible ou moyenne), le nom peut changer pour "
    "lui ; dis-le dans why avec les deux mesures.";

// Shaped like kAppStoreRules, so that either fits the same place: no line break at the start,
// since system() writes it, and none at the end, since kAfterRules brings it.
constexpr std::string_view kPlayRules =
    "- Titre : pas d'emoji, pas de capitales sauf la marque, aucun mot de classement, de prix ou "
    "de promotion (meilleur, n°1, gratuit, best, top, free…).\n- La description courte se lit "
    "comme une phrase pour un humain, pas comme une liste de mots-clés.\n- Le titre pèse le plus "
    "dans la recherche, puis la description courte. Une bonne place ne vaut que par la demande de "
    "sa recherche : quand le titre tient un mot dont la demande est au plancher et qu'un mot "
    "mesuré à plus forte demande est atteignable (concurrence faible ou moyenne), le titre peut "
    "changer pour lui ; dis-le dans why avec les deux mesures.\n- descriptionLength et "
    "inDescription : Google lit aussi la description longue en ligne, sa longueur en caractères "
    "et, pour chaque mot suivi, combien de fois il y figure (0 : absent ; null : pas lue). Tu ne "
    "proposes que le titre et la description courte : dans why, nomme les mots visés absents de "
    "la description longue, à y ajouter dans des phrases naturelles.";

// Works in place from left to right. A text without a match stays as it is, and the caller gets no
// sign of it.
void replaceAll(std::string& text, std::string_view found, std::string_view replacement)
{
    // An empty search text is found at every position, the end included, so the loop below would
    // never finish.
    if (found.empty()) return;
    std::size_t at = 0;
    while ((at = text.find(found, at)) != std::string::npos) {
        text.replace(at, found.size(), replacement);
        // Goes on behind the inserted text, so a replacement that holds its own search text is not
        // searched again: "a" to "aa" moves from 0 to 2 and stops there instead of growing
        // forever.
        at += replacement.size();
    }
}

} // namespace

// A search text must equal the joined prompt in every space, accent and line break. Where the
// literals are cut does not matter, since adjacent literals become one string. A mismatch raises
// no error: the wording for a released app simply stays in the prompt.
const std::vector<std::pair<std::string, std::string>>& notOutChanges()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid; C++ makes this first build safe between threads.
    static const std::vector<std::pair<std::string, std::string>> changes{
        {"Tu proposes la fiche d'une app pour une langue d'un store, à partir des seules mesures "
         "que Ranquill te donne en JSON.",
         "Tu proposes la fiche d'une app pas encore sortie pour une langue d'un store, à partir "
         "de ce qu'elle fait (brief, les mots de son auteur) et des seules mesures que Ranquill te "
         "donne en JSON."},
        {"- Le texte en ligne (live, et le champ mots-clés quand il est connu) est le point de "
         "départ. Préfère ajouter que retirer. Un mot en ligne n'est retiré que pour une raison "
         "mesurée : mets-le dans removed, avec le factId d'une mesure qui le concerne et la "
         "raison tirée de cette mesure. Un mot que Ranquill ne mesure pas est inconnu, pas "
         "inutile : garde-le.",
         "- L'app n'est pas encore sortie : il n'y a pas de fiche en ligne (live est vide) ni "
         "rien à retirer (removed reste vide). brief dit ce que fait l'app : la fiche le dit, "
         "sans rien promettre ni affirmer qu'il ne dise."},
        {"- Garde la marque (le champ app) au début du nom ou du titre.",
         "- Le champ app est un nom de travail, que personne ne cherche encore : garde-le dans le "
         "nom ou le titre s'il sert, sinon propose mieux ; il n'a pas à venir en premier."},
        {"puis avec des synonymes proches des mots déjà en ligne.",
         "puis avec des mots proches de ce que fait l'app (brief)."},
        {"- Garde ce qui marche : un mot où l'app est déjà bien placée peut rester où il est.\n- "
         "Ne change pas tout pour changer : chaque modification doit servir un mot mesuré.",
         "- description : la description longue de la fiche, dans sa langue, " +
             std::to_string(kLongDescriptionLimit) +
             " caractères au plus. Elle dit ce que fait l'app d'après brief, en paragraphes "
             "courts écrits pour un humain ; les mots visés y figurent dans des phrases "
             "naturelles, jamais en liste de mots-clés ; aucune promesse de résultat, aucun "
             "chiffre inventé."},
    };
    return changes;
}

// The result depends on these three arguments alone, so nothing about a particular app can be in
// it; its facts travel through user().
std::string system(Store store, UILanguage explanations, bool notOut)
{
    const bool english = explanations == UILanguage::en;
    // Every store other than Google Play, the Mac App Store included, takes the App Store limits
    // and rules.
    const bool play = store == Store::googlePlay;
    std::string text;
    text += kOpening;
    // The name is in the language of the explanations, where the AI has to use it, although the
    // sentence around it is French.
    text += english ? "« demand estimate »" : "« estimation de demande »";
    text += kAfterDemand;
    text += play ? kPlayLimits : kAppStoreLimits;
    text += '\n';
    text += play ? kPlayRules : kAppStoreRules;
    text += kAfterRules;
    text += english ? "anglais" : "français";
    text += kClosing;
    // Has to run after the last fragment is joined: two of the passages stand in kClosing, and an
    // earlier pass would miss them.
    if (notOut)
        for (const auto& [found, replacement] : notOutChanges())
            replaceAll(text, found, replacement);
    return text;
}

// `previous` alone decides the pass. Without it the findings are not looked at, so a caller that
// wants them sent must also give the answer they are about.
std::string user(const FactsPack& pack, const std::optional<Answer>& previous,
                 const std::vector<RuleFinding>& findings)
{
    std::string text = "Fiche à proposer : ";
    text += displayName(pack.store);
    text += " · pays ";
    text += uppercased(pack.country);
    text += " · langue ";
    text += pack.locale;
    text += ".\n\nMesures de Ranquill (JSON) :\n";
    text += promptJSON(nlohmann::json(pack.forAI()));
    if (!previous) return text;

    // Starts as an object, not as the default null, so it would be {} even without a slot.
    // nlohmann::json keeps keys sorted by name, so the fields do not follow the order of slots().
    nlohmann::json listing = nlohmann::json::object();
    // A field left empty still gets its key, with an empty text, so the AI can see that it was
    // blank.
    for (ListingSlot slot : slots(pack.store))
        listing[std::string(rawValue(slot))] = std::string(previous->text[slot]);
    text += "\n\nTa proposition précédente : ";
    text += promptJSON(listing);
    text += "\nLe code l'a refusée pour ces raisons :\n";
    {
        // The AI reads French, whatever the user reads.
        const Strings::ScopedLanguage french{UILanguage::fr};
        // Tells whether a finding has been written, not whether the loop is at its first item.
        // With an advice followed by two refusals, the text is two lines with one break between
        // them, and no blank line for the advice.
        bool first = true;
        for (const RuleFinding& finding : findings) {
            // The heading above announces reasons for a refusal; an advice listed under it would
            // be read as a point that must be corrected.
            if (finding.severity == Severity::advice) continue;
            if (!first) text += '\n';
            text += "- " + finding.message();
            first = false;
        }
    }
    // The leading break ends the last finding, which is written without one.
    text += "\nCorrige ces points sans rien inventer.";
    return text;
}

} // namespace tallisk::Proposer
