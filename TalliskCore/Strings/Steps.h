#pragma once

#include "Records/ListingField.h"
#include "Records/ListingSlot.h"
#include "Records/Store.h"
#include "Strings/NameWatchDetail.h"
#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::Strings::Steps {

// The weekly next steps ("actions" in French): their legends and titles, the evidence and edit
// lines under each, the to-do page around them and the data table they export to. Words, phrases,
// names and ranks arrive written by the caller (ranks as ordinals, days as Strings::shortDay
// writes them); counts are written here in plain digits.

// Legends, one per kind of step.
inline constexpr Text lostLegend{"Ground Lost", "Places perdues"};
inline constexpr Text nearLegend{"Near the Top 10", "Près du top 10"};
inline constexpr Text aheadLegend{"Competitors In, You Out", "Tes concurrents y sont, pas toi"};
inline constexpr Text wastedLegend{"Wasted Characters", "Caractères perdus"};
inline constexpr Text correctedLegend{"Corrected by the Store", "Corrigé par le store"};
inline constexpr Text wordLegend{"Your Competitors’ Words", "Les mots de tes concurrents"};
inline constexpr Text helpedLegend{"Verdict: Helped", "Verdict : a aidé"};
inline constexpr Text noEffectLegend{"Verdict: No Effect", "Verdict : sans effet"};
inline constexpr Text mixedLegend{"Verdict: Mixed", "Verdict : partagé"};
inline constexpr Text undoLegend{"Verdict: Hurt", "Verdict : a nui"};

// Titles. The word or words are put between the language's quotation marks here.
std::string seeWhoPassed(std::string_view phrase);
std::string move(std::string_view word);
std::string trackTheStoresWord(std::string_view corrected);
std::string writeInstead(std::string_view corrected, std::string_view typed);
std::string findOut(std::string_view word);
// `changed`: newField or oldField of the changed field.
std::string keepOrUndo(std::string_view changed);
std::string keep(std::string_view changed);
std::string putBack(std::string_view changed);
// Characters wasted in the keyword field.
std::string free(std::int64_t characters);
// One word, or several words joined by a space, into a field; the keyword field always reads
// "Add … to your keyword field".
std::string put(std::string_view word, ListingSlot slot);
std::string add(std::string_view words, ListingSlot slot);
// Each word quoted, then listed.
std::string addEach(const std::vector<std::string>& words);
// "your old name", "your new keywords": the name field reads as the title on Google Play, and
// every field other than the name, subtitle, keywords and short description as the description.
std::string_view oldField(ListingField field, Store store);
std::string_view newField(ListingField field, Store store);
// The title of a verdict that helped no keyword.
std::string_view noEffect(ListingField field, Store store);

// Evidence about ranks and other apps.
inline constexpr Text yourApp{"your app", "ton app"};
inline constexpr Text noMover{"None of your competitors and no newcomer to the top 10 passed you: "
                              "the change comes from further down.",
                              "Ni tes concurrents ni un nouveau du top 10 ne t'ont dépassé : le "
                              "changement vient de plus bas."};
inline constexpr Text correctedAbsent{"Your app isn’t in those results.",
                                      "Ton app n'est pas dans ces résultats."};
// A rank that may have a fraction: a whole one as an ordinal ("12th", "1er"), else one decimal
// with the language's decimal mark and no suffix ("12.5", "12,5").
std::string middle(double rank);
// `rank`: middle() of the last 7 days.
std::string middleRank(std::string_view rank);
// "today" or "on {day}"; whenAtHead starts a sentence.
std::string when(std::string_view day, bool isToday);
std::string whenAtHead(std::string_view day, bool isToday);
// The 10th place: `when` from when(), `who` the app there or yourApp.
std::string tenth(std::string_view when, std::string_view who);
// This week's and last week's middle ranks (middle()), the week's first and last day.
std::string lost(std::string_view rank, std::string_view firstDay, std::string_view lastDay,
                 std::string_view rankBefore, std::int64_t placesLost);
// Not within the `depth` results read this week.
std::string lostAbsent(std::int64_t depth, std::string_view firstDay, std::string_view lastDay,
                       std::string_view rankBefore);
// The apps that passed the user's app, then aheadNow of their list.
std::string moved(std::string_view name, std::string_view rankBefore, std::string_view rank);
std::string movedFromBeyond(std::string_view name, std::int64_t depth, std::string_view rank);
std::string enteredTop10(std::string_view name, std::string_view rank);
std::string aheadNow(std::string_view movers);
// The competitors ahead: the first, the next two, the rest counted, then rivals of their list.
std::string rivalFirst(std::string_view name, std::string_view rank);
std::string rivalNext(std::string_view name, std::string_view rank);
inline constexpr Counted othersYouFollow{{"1 other you follow", "1 autre que tu suis"},
                                         {"{n} others you follow", "{n} autres que tu suis"}};
std::string rivals(std::string_view when, std::string_view rivals, std::int64_t depth);

// Evidence about a store correction and a competitors' word.
std::string corrected(std::string_view since, std::string_view corrected, std::string_view typed,
                      std::string_view countries);
std::string correctedRank(std::string_view rank);
// `where`: inYour() of the field holding the typed word.
std::string typedIn(std::string_view typed, std::string_view where);
std::string_view inYour(ListingSlot slot);
// `keywords`: the quoted keywords, listed, or moreKeywords() beyond three.
std::string seenOn(std::string_view keywords);
// `names`: the apps, listed, or andMore() beyond three; `namesOnly` when they carry the word in
// their name alone.
std::string usedBy(std::int64_t count, std::string_view names, bool namesOnly);
std::string andMore(std::string_view names, std::int64_t more);
std::string moreKeywords(std::string_view keywords, std::int64_t more);

// Evidence of a verdict. `before` of changeOf may be empty; average ranks come written.
std::string changeOf(std::string_view day, std::string_view country, std::string_view after,
                     std::string_view before);
std::string changeOfDescription(std::string_view day, std::string_view country);
std::string helped(std::string_view phrase, std::string_view before, std::string_view after);
std::string hurt(std::string_view phrase, std::string_view before, std::string_view after);
inline constexpr Counted same{
    {"No measurable effect on 1 keyword.", "Sans effet mesurable sur 1 mot."},
    {"No measurable effect on {n} keywords.", "Sans effet mesurable sur {n} mots."}};
std::string method(std::string_view verdictDay);
// Apple's own popularity of the step's keyword, when measured.
std::string popularity(std::int64_t popularity);

// Evidence about the words the listing already uses. `words`: each quoted, then listed; `count`
// is how many, and picks the verb.
std::string inName(std::string_view words, std::int64_t count);
std::string inSubtitle(std::string_view words, std::int64_t count);
std::string inNameAndSubtitle(std::string_view words, std::int64_t count);
std::string twice(std::string_view words, std::int64_t count);
std::string kept(std::string_view words, std::int64_t count);
inline constexpr Counted spaces{
    {"1 space next to a comma: Apple asks for commas without spaces.",
     "1 espace à côté d'une virgule : Apple demande des virgules sans espace."},
    {"{n} spaces next to commas: Apple asks for commas without spaces.",
     "{n} espaces à côté des virgules : Apple demande des virgules sans espace."}};
inline constexpr Counted commas{{"1 extra comma.", "1 virgule en trop."},
                                {"{n} extra commas.", "{n} virgules en trop."}};
std::string plural(std::string_view plural, std::string_view singular);
std::string readInConnect(std::string_view day);
// How the app's name (and subtitle) read in another language's listing.
std::string nameReads(std::string_view name);
std::string nameAndSubtitleRead(std::string_view name, std::string_view subtitle);
// `present`: the keyword's words the listing has, each quoted, then listed.
std::string partly(std::string_view phrase, std::string_view present);

// Edit lines. `field` is the field's label.
std::string remove(std::string_view words);
std::string dropCarried(std::string_view field, std::string_view word, std::string_view carried);
std::string becomes(std::string_view field, std::string_view before, std::string_view after);
std::string before(std::string_view field, std::string_view before);
std::string trackCorrected(std::string_view corrected);
// The characters a field uses now and with the word, both against its limit.
std::string room(std::string_view field, std::int64_t used, std::int64_t limit,
                 std::string_view word, std::int64_t usedAfter);
std::string tooMany(std::int64_t excess);
std::string frees(std::int64_t characters);
// `characters`: the word's length and its comma.
std::string privateField(std::string_view word, std::int64_t characters);
inline constexpr Text removeSpaces{"Remove the extra spaces and commas.",
                                   "Retire les espaces et virgules en trop."};
inline constexpr Text carried{
    "Your listing already carries it: open the keyword page to see the top 10 and what changed.",
    "Ta fiche le porte déjà : ouvre la page du mot pour voir le top 10 et ce qui a changé."};
inline constexpr Text trackIfItFits{"Track it if it describes your app: Ranquill will measure "
                                    "where you stand every day. Your listing doesn’t have it.",
                                    "Suis-le s'il décrit ton app : Ranquill mesurera ta place "
                                    "chaque jour. Ta fiche ne l'a pas."};
inline constexpr Text descriptionCantGoBack{
    "A description can’t be put back from here: Ranquill keeps only its fingerprint.",
    "Une description ne se remet pas d'ici : Ranquill n'en garde que l'empreinte."};
inline constexpr Text changedAgain{"The field changed again since: there is nothing to put back.",
                                   "Le champ a changé depuis : plus rien à remettre."};
inline constexpr Text nothingToChange{"Nothing to change.", "Rien à changer."};
inline constexpr Text withinWobble{
    "Nothing to do: the difference stays within the stores’ day-to-day wobble.",
    "Rien à faire : l'écart reste dans les variations normales des stores d'un jour à l'autre."};

// The to-do page's frame: its row in the sidebar, buttons and help texts.
inline constexpr Text sidebar{"To Do", "À faire"};
inline constexpr Text order{
    "Most useful first: places you lost, then the keywords nearest the top 10, then the gaps your "
    "competitors fill; ties go to more countries, then to Apple’s popularity when it was measured.",
    "Le plus utile d'abord : les places perdues, puis les mots les plus près du top 10, puis les "
    "trous que tes concurrents remplissent ; à égalité, plus de pays, puis la popularité Apple "
    "quand elle est mesurée."};
inline constexpr Text showHidden{"Show Them Again", "Les remontrer"};
inline constexpr Text dismissed{"Hidden for 14 days.", "Masquée pendant 14 jours."};
inline constexpr const Text& dismiss = NameWatchDetail::dismiss;
inline constexpr Text track{"Track", "Suivre"};
inline constexpr Text tracked{"Tracked", "Suivi"};
inline constexpr Text prepare{"Prepare", "Préparer"};
inline constexpr Text copy{"Copy", "Copier"};
inline constexpr Text keywordPage{"Keyword Page", "Page du mot"};
inline constexpr Text evidenceLegend{"What Was Measured", "Ce qui a été mesuré"};
inline constexpr Text editLegend{"The Edit", "La modification"};
inline constexpr Text prepareHelp{
    "Opens Propose a Listing with this change filled in. Nothing goes to the store.",
    "Ouvre Proposer une fiche avec cette modification déjà remplie. Rien ne part dans le store."};
inline constexpr Text dismissHelp{"Hides this step for 14 days.",
                                  "Masque cette action pendant 14 jours."};
// The page's name, then `text`.
std::string eyebrow(std::string_view text);
// `countries`: the country names joined by ", ".
std::string trackHelp(std::string_view phrase, std::string_view countries);
std::string keywordHelp(std::string_view phrase, std::string_view country);
// The French singular names no number.
inline constexpr Counted showMore{{"Show 1 More", "Voir l'autre"},
                                  {"Show {n} More", "Voir les {n} autres"}};
// `day`: when the hidden step, or the first of them, comes back.
std::string hidden(std::int64_t count, std::string_view day);

// Empty states and the notes on when the rules start.
inline constexpr Text noMeasurementTitle{"No measurements yet", "Pas encore de mesure"};
inline constexpr Text noMeasurementDetail{
    "The first steps come with the first measurements. Meanwhile, add your competitors in Apps "
    "and Keywords: several rules compare you with them.",
    "Les premières actions arrivent avec les premières mesures. En attendant, ajoute tes "
    "concurrents dans Apps et mots-clés : plusieurs règles te comparent à eux."};
inline constexpr Text earlyTitle{"Nothing to change yet", "Rien à changer pour l'instant"};
inline constexpr Text quietTitle{"Nothing to change today", "Rien à changer aujourd'hui"};
inline constexpr Text quietDetail{
    "No keyword between 11th and 20th that your listing lacks, none down 5 places this week, no "
    "keyword where your competitors are in the top 10 without you. Ranquill looks again after each "
    "measurement.",
    "Aucun mot entre la 11e et la 20e place qui manque à ta fiche, aucun en baisse de 5 places "
    "cette semaine, aucun mot où tes concurrents sont dans le top 10 sans toi. Ranquill regarde à "
    "nouveau après chaque mesure."};
// `days` measured so far; the days the near-the-top-10 and ground-lost rules start.
std::string earlyDetail(std::int64_t days, std::string_view nearDay, std::string_view lostDay);
std::string waiting(std::string_view nearDay, std::string_view lostDay);
std::string waitingLost(std::string_view lostDay);

// The next-steps data table: its name (the day as "2026-03-14") and its column headers.
std::string tableName(std::string_view day);
inline constexpr Text app{"App", "App"};
inline constexpr Text store{"Store", "Store"};
inline constexpr Text countries{"Countries", "Pays"};
inline constexpr Text step{"Step", "Action"};
inline constexpr Text evidence{"Evidence", "Preuves"};
inline constexpr Text edit{"Edit", "Modification"};

// A proposal prepared from the to-do page, on the proposer's page.
inline constexpr Text preparedTitle{"Prepared from To Do", "Préparée depuis À faire"};
inline constexpr Text preparedFootnote{
    "Every rank comes from a dated Ranquill measurement; the text in this column is the step’s "
    "edit, nothing more.",
    "Chaque position vient d'une mesure datée de Ranquill ; le texte de cette colonne est la "
    "modification de l'action, rien de plus."};
inline constexpr Text preparedNote{
    "Prepared from To Do: the code put the step’s words in. The agent wasn’t asked.",
    "Préparée depuis À faire : le code a placé les mots de l'action. L'agent n'a pas été "
    "sollicité."};

// Texts no screen shows at present: the page's headline and intro, a group count, and a panel for
// a change drafted from the to-do page.
inline constexpr Text intro{
    "What to change in your listings, read from your measurements, with the proof and the exact "
    "edit. Once you publish a change, Ranquill tells you on day 28 whether it worked.",
    "Ce qu'il faut changer dans tes fiches, d'après tes mesures, avec la preuve et la modification "
    "exacte. Une fois le changement publié, Ranquill te dit au 28e jour s'il a marché."};
// 0 has a sentence of its own.
std::string headline(std::int64_t count);
inline constexpr Counted groupDetail{{"1 step", "1 action"}, {"{n} steps", "{n} actions"}};
inline constexpr Text draftTitle{"Your Change", "Ta modification"};
inline constexpr Text draftDetail{"from To Do, not yet live",
                                  "depuis À faire, pas encore en ligne"};
inline constexpr Text discard{"Discard", "Abandonner"};
inline constexpr Text pasteAppStore{
    "Paste it into App Store Connect. Ranquill reads your listing every day: once the change is "
    "live, it opens an experiment and gives its verdict on day 28.",
    "Colle-la dans App Store Connect. Ranquill relit ta fiche chaque jour : une fois la "
    "modification en ligne, il ouvre une expérience et rend son verdict au 28e jour."};
inline constexpr Text pastePlay{
    "Paste it into the Play Console. Ranquill reads your listing every day: once the change is "
    "live, it opens an experiment and gives its verdict on day 28.",
    "Colle-la dans la Play Console. Ranquill relit ta fiche chaque jour : une fois la "
    "modification en ligne, il ouvre une expérience et rend son verdict au 28e jour."};
inline constexpr Text otherTabs{
    "This change also has a draft in other tabs: choose them above.",
    "Cette modification a aussi un brouillon dans d'autres onglets : choisis-les au-dessus."};
std::string copied(std::string_view what);
// `characters`: the word's length with its comma.
std::string toAdd(std::string_view word, std::int64_t characters);
std::string overBy(std::int64_t excess);

} // namespace tallisk::Strings::Steps
