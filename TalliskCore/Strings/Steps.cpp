/*
 * Words the to-do steps: their titles, the evidence behind them, the instructions and the page's
 * headline and waiting notes. Callers hand in values or ready-made fragments, and a function fills
 * them by name into an English and French pattern. Several functions word fragments that fit
 * another's placeholder, such as middle for middleRank or rivalFirst and rivalNext for rivals.
 * Nothing here computes a rank, a count or a date; the numbers must already agree with each other
 * when they arrive. Phrases about a listing field come from tables indexed by slotRow or fieldRow,
 * so row order is part of the logic.
 */
#include "Strings/Steps.h"

#include "Strings/Quoted.h"
#include "Strings/TextHelpers.h"

#include <cmath>

namespace tallisk::Strings::Steps {

namespace {

// This pattern, like many below, supplies the quotation marks itself, in each language's style.
// The value passed must therefore be bare, or the text ends up quoted twice.
constexpr Text kSeeWhoPassed{"See who passed you on “{phrase}”",
                             "Regarde qui t'a dépassé sur « {phrase} »"};
constexpr Text kMove{"Move “{word}” from your keyword field to your subtitle",
                     "Passe « {word} » de ton champ mots-clés à ton sous-titre"};
constexpr Text kTrackTheStoresWord{"Track “{corrected}”, the word the store searches",
                                   "Suis « {corrected} », le mot que le store cherche"};
constexpr Text kWriteInstead{"Write “{corrected}” instead of “{typed}”",
                             "Écris « {corrected} » au lieu de « {typed} »"};
constexpr Text kFindOut{"Find out where you stand on “{word}”", "Découvre ta place sur « {word} »"};
// {changed} has no quotation marks because it takes a phrase such as "your new subtitle", the kind
// newField returns. kPutBack reads naturally with the phrases of oldField.
constexpr Text kKeepOrUndo{"Keep or undo {changed}", "Garde ou annule {changed}"};
constexpr Text kKeep{"Keep {changed}", "Garde {changed}"};
constexpr Text kPutBack{"Put back {changed}", "Remets {changed}"};
// The first pair is the singular, with its 1 written out, and the second is the plural with {n}.
// The other Counted patterns here follow the same layout.
constexpr Counted kFree{
    {"Free 1 character in your keyword field", "Libère 1 caractère dans ton champ mots-clés"},
    {"Free {n} characters in your keyword field",
     "Libère {n} caractères dans ton champ mots-clés"}};
// No quotation marks around {quotedWords}: addEach quotes each word before joining them.
constexpr Text kAddEach{"Add {quotedWords} to your keyword field",
                        "Ajoute {quotedWords} à ton champ mots-clés"};

// Into a field, by ListingSlot: one word put, several words added.
constexpr Text kPut[]{
    {"Put “{word}” in your name", "Mets « {word} » dans ton nom"},
    {"Put “{word}” in your subtitle", "Mets « {word} » dans ton sous-titre"},
    {"Add “{word}” to your keyword field", "Ajoute « {word} » à ton champ mots-clés"},
    {"Put “{word}” in your title", "Mets « {word} » dans ton titre"},
    {"Put “{word}” in your short description", "Mets « {word} » dans ta description courte"}};
// {words} sits inside a single pair of quotation marks, so several words read as one quoted group.
// addEach is the variant that quotes them one by one. Rows must follow the same slot order as
// kPut.
constexpr Text kAdd[]{
    {"Add “{words}” to your name", "Ajoute « {words} » à ton nom"},
    {"Add “{words}” to your subtitle", "Ajoute « {words} » à ton sous-titre"},
    {"Add “{words}” to your keyword field", "Ajoute « {words} » à ton champ mots-clés"},
    {"Add “{words}” to your title", "Ajoute « {words} » à ton titre"},
    {"Add “{words}” to your short description", "Ajoute « {words} » à ta description courte"}};
// Shares the row order of kPut and kAdd: name, subtitle, keyword field, title, short description.
// This differs from the order of the field tables below, so the two kinds of index can't be
// exchanged.
constexpr Text kInYour[]{{"in your name", "dans ton nom"},
                         {"in your subtitle", "dans ton sous-titre"},
                         {"in your keyword field", "dans ton champ mots-clés"},
                         {"in your title", "dans ton titre"},
                         {"in your short description", "dans ta description courte"}};

// The changed field's words, in the order title, name, subtitle, keywords, short description,
// description (see fieldWords).
constexpr Text kOld[]{{"your old title", "ton ancien titre"},
                      {"your old name", "ton ancien nom"},
                      {"your old subtitle", "ton ancien sous-titre"},
                      {"your old keywords", "tes anciens mots-clés"},
                      {"your old short description", "ton ancienne description courte"},
                      {"your old description", "ton ancienne description"}};
// Whole phrases are stored, not a pattern with the field's name dropped in, because French changes
// the possessive and the adjective with gender and number: "ton nouveau titre", "ta nouvelle
// description", "tes nouveaux mots-clés".
constexpr Text kNew[]{{"your new title", "ton nouveau titre"},
                      {"your new name", "ton nouveau nom"},
                      {"your new subtitle", "ton nouveau sous-titre"},
                      {"your new keywords", "tes nouveaux mots-clés"},
                      {"your new short description", "ta nouvelle description courte"},
                      {"your new description", "ta nouvelle description"}};
// Full sentences, not built from kNew, since the phrase opens with a capital and the French verb
// must agree: "n'a rien changé" for a title, "n'ont rien changé" for keywords.
constexpr Text kNoEffect[]{
    {"Your new title changed nothing measurable", "Ton nouveau titre n'a rien changé de mesurable"},
    {"Your new name changed nothing measurable", "Ton nouveau nom n'a rien changé de mesurable"},
    {"Your new subtitle changed nothing measurable",
     "Ton nouveau sous-titre n'a rien changé de mesurable"},
    {"Your new keywords changed nothing measurable",
     "Tes nouveaux mots-clés n'ont rien changé de mesurable"},
    {"Your new short description changed nothing measurable",
     "Ta nouvelle description courte n'a rien changé de mesurable"},
    {"Your new description changed nothing measurable",
     "Ta nouvelle description n'a rien changé de mesurable"}};

constexpr Text kMiddleRank{"Middle rank over the last 7 days: {rank}.",
                           "Place du milieu sur les 7 derniers jours : {rank}."};
constexpr Text kToday{"today", "aujourd'hui"};
// The French pattern already holds the article "le", so {day} must be a date without one. The same
// goes for the other patterns that write "le", "du" or "au" before a day.
constexpr Text kOnDay{"on {day}", "le {day}"};
// The capitalised pair serves a sentence that opens with the day, as kRivals does; the lower-case
// pair above fits inside a sentence, as in kTenth.
constexpr Text kTodayAtHead{"Today", "Aujourd'hui"};
constexpr Text kOnDayAtHead{"On {day}", "Le {day}"};
// The 10th place is always written with the suffix of 10.
constexpr Text kTenth{"10th {when}: {who}.", "10e {when} : {who}."};
// {placesLost} is a number of its own, not derived from the two ranks. A rank of 15th after 9th
// goes with 6, and the caller has to supply that difference.
constexpr Text kLost{"Middle rank {rank} this week ({firstDay} to {lastDay}), {rankBefore} the "
                     "week before: {placesLost} places lost.",
                     "Place du milieu {rank} cette semaine (du {firstDay} au {lastDay}), "
                     "{rankBefore} la semaine d'avant : {placesLost} places perdues."};
// Replaces kLost when this week has no rank to show: the searched depth takes the rank's place,
// and no number of lost places is given.
constexpr Text kLostAbsent{"Not in the first {depth} this week ({firstDay} to {lastDay}), "
                           "{rankBefore} the week before.",
                           "Absent des {depth} premiers cette semaine (du {firstDay} au "
                           "{lastDay}), {rankBefore} la semaine d'avant."};
constexpr Text kMoved{"{name} (from {rankBefore} to {rank})", "{name} (de {rankBefore} à {rank})"};
// For a rival whose earlier rank is unknown beyond the searched depth. With a depth of 200 it
// reads "from beyond 200 to 8th".
constexpr Text kMovedFromBeyond{"{name} (from beyond {depth} to {rank})",
                                "{name} (d'au-delà de {depth} à {rank})"};
constexpr Text kEnteredTop10{"{name} (new in the top 10, {rank})",
                             "{name} (nouveau dans le top 10, {rank})"};
constexpr Text kAheadNow{"Ahead of you now: {movers}.", "Devant toi maintenant : {movers}."};
constexpr Text kRivalFirst{"{name} is {rank}", "{name} est {rank}"};
// Leaves out the verb because it continues a list begun with kRivalFirst: "A is 3rd", then "B
// 5th". Both languages happen to need the same text.
constexpr Text kRivalNext{"{name} {rank}", "{name} {rank}"};
// Opens with {when}, which therefore has to be the capitalised form from whenAtHead.
constexpr Text kRivals{"{when}, {rivals}; your app isn’t in the first {depth}.",
                       "{when}, {rivals} ; ton app n'est pas dans les {depth} premiers."};

// {corrected} is the word the store searches and {typed} the one people enter. Swapping them still
// gives a fluent sentence, but one that says the opposite.
constexpr Text kCorrected{"Since {since}, the store searches “{corrected}” when someone types "
                          "“{typed}” ({countries}): they see the results of the other word.",
                          "Depuis le {since}, le store cherche « {corrected} » quand on tape "
                          "« {typed} » ({countries}) : on voit les résultats de l'autre mot."};
constexpr Text kCorrectedRank{"Your app is {rank} in those results.",
                              "Ton app est {rank} dans ces résultats."};
// {where} completes "is", so it takes a phrase such as those of inYour: "“budget” is in your
// subtitle."
constexpr Text kTypedIn{"“{typed}” is {where}.", "« {typed} » est {where}."};
constexpr Text kSeenOn{"Seen in the top 10 of {keywords}.", "Vu dans le top 10 de {keywords}."};
constexpr Text kUsedByName{"{n} apps above you use it in their name: {names}.",
                           "{n} apps devant toi l'ont dans leur nom : {names}."};
constexpr Text kUsedByNameOrSubtitle{
    "{n} apps above you use it in their name or subtitle: {names}.",
    "{n} apps devant toi l'ont dans leur nom ou leur sous-titre : {names}."};
// {names} is the part of a list that is shown and the count covers only those left out. With two
// names shown out of five, the count is 3.
constexpr Counted kAndMore{{"{names} and 1 more", "{names} et 1 autre"},
                           {"{names} and {n} more", "{names} et {n} autres"}};
constexpr Counted kMoreKeywords{
    {"{keywords} and 1 more keyword", "{keywords} et 1 autre mot"},
    {"{keywords} and {n} more keywords", "{keywords} et {n} autres mots"}};

// {after} comes before {before} in this sentence, unlike in kHelped and kBecomes. Filling by name
// keeps the values right whatever the order in the text.
constexpr Text kChangeOf{"Change of {day} ({country}): “{after}” replaced “{before}”.",
                         "Changement du {day} ({country}) : « {after} » a remplacé « {before} »."};
// Names the description without quoting its old and new text, which kChangeOf does for the text it
// is given.
constexpr Text kChangeOfDescription{"Change of {day} ({country}): your description.",
                                    "Changement du {day} ({country}) : ta description."};
constexpr Text kHelped{"Helped “{phrase}”: from {before} to {after} on average.",
                       "A aidé « {phrase} » : de {before} à {after} en moyenne."};
constexpr Text kHurt{"Hurt “{phrase}”: from {before} to {after} on average.",
                     "A nui à « {phrase} » : de {before} à {after} en moyenne."};
// The 7 days, days 3 to 28 and day 28 are written into the text, not passed in. If the verdict's
// calculation changes its windows, both languages have to be edited here.
constexpr Text kMethod{"Verdict on day 28 ({verdictDay}): the 7 days before the change against "
                       "days 3 to 28 after it.",
                       "Verdict au 28e jour ({verdictDay}) : les 7 jours avant le changement "
                       "contre les jours 3 à 28 après."};
constexpr Text kPopularity{"Apple popularity: {popularity}.", "Popularité Apple : {popularity}."};

// {words} carries no quotation marks here, nor in the four Counted patterns that follow, so the
// caller's text appears exactly as given. The count decides between "is" and "are".
constexpr Counted kInName{{"{words} is already in your name: the store reads it there.",
                           "{words} est déjà dans ton nom : le store le lit là."},
                          {"{words} are already in your name: the store reads them there.",
                           "{words} sont déjà dans ton nom : le store les lit là."}};
constexpr Counted kInSubtitle{{"{words} is already in your subtitle: the store reads it there.",
                               "{words} est déjà dans ton sous-titre : le store le lit là."},
                              {"{words} are already in your subtitle: the store reads them there.",
                               "{words} sont déjà dans ton sous-titre : le store les lit là."}};
constexpr Counted kInNameAndSubtitle{{"{words} is already in your name and subtitle.",
                                      "{words} est déjà dans ton nom et ton sous-titre."},
                                     {"{words} are already in your name and subtitle.",
                                      "{words} sont déjà dans ton nom et ton sous-titre."}};
constexpr Counted kTwice{{"{words} is there twice.", "{words} y est deux fois."},
                         {"{words} are there twice.", "{words} y sont deux fois."}};
constexpr Counted kKept{{"{words} stays: a custom product page uses it.",
                         "{words} reste : une page produit personnalisée s'en sert."},
                        {"{words} stay: custom product pages use them.",
                         "{words} restent : des pages produit personnalisées s'en servent."}};
// Quotes both words itself, unlike the patterns just above.
constexpr Text kPlural{"“{plural}” is the plural of “{singular}”, already there.",
                       "« {plural} » est le pluriel de « {singular} », déjà là."};
constexpr Text kReadInConnect{"Keyword field read in App Store Connect on {day}.",
                              "Champ mots-clés lu dans App Store Connect le {day}."};
constexpr Text kNameReads{"There, your name reads “{name}”.", "Là-bas, ton nom est « {name} »."};
constexpr Text kNameAndSubtitleRead{
    "There, your name reads “{name}” and your subtitle “{subtitle}”.",
    "Là-bas, ton nom est « {name} » et ton sous-titre « {subtitle} »."};
constexpr Text kPartly{"To carry all of “{phrase}”: {present} is already there.",
                       "Pour porter « {phrase} » en entier : {present} y est déjà."};

constexpr Text kRemove{
    "Remove {words} to make room for words your listing doesn’t have yet.",
    "Retire {words} pour faire de la place à des mots que ta fiche n'a pas encore."};
// {word} is what to take out of the field and {carried} is the form already present elsewhere.
// They are separate values because they may differ, as a plural does from its singular.
constexpr Text kDropCarried{
    "{field}: remove “{word}”: your name and subtitle already have “{carried}”.",
    "{field} : retire « {word} » : ton nom et ton sous-titre ont déjà « {carried} »."};
constexpr Text kBecomes{"{field}: “{before}” becomes “{after}”.",
                        "{field} : « {before} » devient « {after} »."};
constexpr Text kBefore{"{field} before the change: “{before}”.",
                       "{field} avant le changement : « {before} »."};
constexpr Text kTrackCorrected{
    "Track “{corrected}” to know where you stand on what the store reads.",
    "Suis « {corrected} » pour connaître ta place sur le mot que le store lit."};
// {limit} stands twice in the pattern but is supplied once, so this text relies on fill replacing
// each occurrence of a name.
constexpr Text kRoom{"{field}: {used}/{limit} characters. With “{word}”: {usedAfter}/{limit}.",
                     "{field} : {used}/{limit} caractères. Avec « {word} » : {usedAfter}/{limit}."};
constexpr Text kTooMany{"{excess} too many: shorten the rest.",
                        "{excess} de trop : raccourcis le reste."};
constexpr Text kFrees{"Moving it frees {n} characters in your keyword field.",
                      "Le déplacer libère {n} caractères dans ton champ mots-clés."};
// The character count includes the comma that separates keywords: a six-letter word such as
// "budget" counts as 7. The text says so, so the caller must have added it already.
constexpr Text kPrivateField{
    "“{word}” takes {characters} characters with its comma. Your keyword field is private: "
    "Ranquill only sees it through App Store Connect.",
    "« {word} » prend {characters} caractères avec sa virgule. Ton champ mots-clés est privé : "
    "Ranquill ne le voit que par App Store Connect."};

constexpr Text kEyebrow{"To Do · {text}", "À faire · {text}"};
constexpr Text kTrackHelp{"Adds “{phrase}” to the daily measurement ({countries}).",
                          "Ajoute « {phrase} » à la mesure de chaque jour ({countries})."};
constexpr Text kKeywordHelp{"Opens “{phrase}” ({country}): its ranks, its top 10, its changes.",
                            "Ouvre « {phrase} » ({country}) : ses positions, son top 10, ses "
                            "changements."};
// The two forms give {day} different roles: with one step it is that step's return, with several
// it is the earliest return among them.
constexpr Counted kHidden{{"1 step hidden until {day}", "1 action masquée jusqu'au {day}"},
                          {"{n} steps hidden, the first back on {day}",
                           "{n} actions masquées, la première revient le {day}"}};
// {n} counts days measured so far, while {nearDay} and {lostDay} are dates. The 7-day threshold is
// fixed in the text, so {nearDay} must be worked out with the same figure. The singular and plural
// paragraphs differ only in their first sentence; any edit to the rest belongs in all four texts.
constexpr Counted kEarlyDetail{
    {"Ranquill has measured 1 day. From {nearDay}, with 7 days measured, this page shows the "
     "keywords near the top 10; from {lostDay}, the ones you lose. Until then it shows what your "
     "competitors rank on and what your keyword field wastes. Meanwhile, look for new words in "
     "Find Keywords.",
     "Ranquill a mesuré 1 jour. Dès le {nearDay}, avec 7 jours mesurés, cette page montre les mots "
     "proches du top 10 ; dès le {lostDay}, ceux que tu perds. D'ici là, elle montre où tes "
     "concurrents se classent et ce que ton champ mots-clés gaspille. En attendant, cherche de "
     "nouveaux mots dans Trouver des mots."},
    {"Ranquill has measured {n} days. From {nearDay}, with 7 days measured, this page shows the "
     "keywords near the top 10; from {lostDay}, the ones you lose. Until then it shows what your "
     "competitors rank on and what your keyword field wastes. Meanwhile, look for new words in "
     "Find Keywords.",
     "Ranquill a mesuré {n} jours. Dès le {nearDay}, avec 7 jours mesurés, cette page montre les "
     "mots proches du top 10 ; dès le {lostDay}, ceux que tu perds. D'ici là, elle montre où tes "
     "concurrents se classent et ce que ton champ mots-clés gaspille. En attendant, cherche de "
     "nouveaux mots dans Trouver des mots."}};
// Fixes 7 days for the near-top-10 steps, 14 for lost ground and 28 for a verdict. The dates
// passed in have to be worked out with the same figures.
constexpr Text kWaiting{"Near the top 10 starts on {nearDay} (7 days measured), ground lost on "
                        "{lostDay} (14 days); a change’s verdict comes on day 28.",
                        "Près du top 10 commence le {nearDay} (7 jours mesurés), les places "
                        "perdues le {lostDay} (14 jours) ; le verdict d'un changement arrive au "
                        "28e jour."};
// The shorter form keeps only the 14-day date, for use when the near-top-10 date no longer needs
// announcing.
constexpr Text kWaitingLost{"Ground lost starts on {lostDay}, with 14 days measured; a change’s "
                            "verdict comes on day 28.",
                            "Les places perdues commencent le {lostDay}, avec 14 jours mesurés ; "
                            "le verdict d'un changement arrive au 28e jour."};

constexpr Text kNothingToday{"Nothing to change today.", "Rien à changer aujourd'hui."};
constexpr Counted kHeadline{
    {"1 step to overtake your competitors.", "1 action pour passer devant tes concurrents."},
    {"{n} steps to overtake your competitors.", "{n} actions pour passer devant tes concurrents."}};
constexpr Text kCopied{"Copied: {what}.", "Copié : {what}."};
constexpr Text kToAdd{"To add: “{word}” ({characters} characters with its comma).",
                      "À ajouter : « {word} » ({characters} caractères avec sa virgule)."};
constexpr Text kOverBy{"{excess} too many: shorten the rest before you publish.",
                       "{excess} de trop : raccourcis le reste avant de publier."};

// Uses the enumerator's value directly as a row of kPut, kAdd and kInYour, with no range check.
// ListingSlot must therefore run from 0 to 4 in the tables' order; a new or moved slot needs the
// same change in all three.
std::size_t slotRow(ListingSlot slot)
{
    return static_cast<std::size_t>(slot);
}

// The row of kOld, kNew and kNoEffect that words the field on the store.
std::size_t fieldRow(ListingField field, Store store)
{
    // The result lies between 0 and 5, matching the six rows of each table. A name reads as
    // "title" on Google Play (row 0) and as "name" on any other store (row 1). Only the name
    // depends on the store.
    switch (field) {
    case ListingField::name:
        return store == Store::googlePlay ? 0 : 1;
    case ListingField::subtitle:
        return 2;
    case ListingField::keywords:
        return 3;
    case ListingField::shortDescription:
        return 4;
    // Besides the description, this takes in any field not listed above. A field added to
    // ListingField would be worded as a description, without an error, until it gets its own case
    // and rows.
    default:
        return 5;
    }
}

// Picks the form for the count, then fills the one other placeholder. Only that piece goes to
// fill, so {n} is left to the Counted call. A pattern with two extra values can't go through here,
// which is why earlyDetail calls fill itself.
std::string withCount(const Counted& pattern, std::int64_t count, Piece piece)
{
    return fill(pattern(count), {piece});
}

} // namespace

std::string seeWhoPassed(std::string_view phrase)
{
    return fill(kSeeWhoPassed(), {{"phrase", phrase}});
}

// Shares its name with std::move. An unqualified call with a std::string variable can pick the
// standard one through argument-dependent lookup, so call it with its namespace.
std::string move(std::string_view word)
{
    return fill(kMove(), {{"word", word}});
}

std::string trackTheStoresWord(std::string_view corrected)
{
    return fill(kTrackTheStoresWord(), {{"corrected", corrected}});
}

std::string writeInstead(std::string_view corrected, std::string_view typed)
{
    return fill(kWriteInstead(), {{"corrected", corrected}, {"typed", typed}});
}

std::string findOut(std::string_view word)
{
    return fill(kFindOut(), {{"word", word}});
}

std::string keepOrUndo(std::string_view changed)
{
    return fill(kKeepOrUndo(), {{"changed", changed}});
}

std::string keep(std::string_view changed)
{
    return fill(kKeep(), {{"changed", changed}});
}

std::string putBack(std::string_view changed)
{
    return fill(kPutBack(), {{"changed", changed}});
}

// No fill is needed, as the count is the pattern's only value. Within this namespace the name
// hides the C library's free.
std::string free(std::int64_t characters)
{
    return kFree(characters);
}

std::string put(std::string_view word, ListingSlot slot)
{
    return fill(kPut[slotRow(slot)](), {{"word", word}});
}

std::string add(std::string_view words, ListingSlot slot)
{
    return fill(kAdd[slotRow(slot)](), {{"words", words}});
}

// Quotes each word separately and then joins them, so the reader sees distinct words to add and
// not one phrase. The order of the input is kept. The vector isn't checked for being empty, so
// callers should have at least one word.
std::string addEach(const std::vector<std::string>& words)
{
    std::vector<std::string> quotedWords;
    quotedWords.reserve(words.size());
    // The qualified name turns off argument-dependent lookup, which for a std::string argument
    // could also bring in std::quoted.
    for (const std::string& word : words)
        quotedWords.push_back(Strings::quoted(word));
    return fill(kAddEach(), {{"quotedWords", list(quotedWords)}});
}

// Returns a view of the table's text, not a new string. The phrase is in lower case, meant for the
// middle of a sentence.
std::string_view oldField(ListingField field, Store store)
{
    return kOld[fieldRow(field, store)]();
}

std::string_view newField(ListingField field, Store store)
{
    return kNew[fieldRow(field, store)]();
}

std::string_view noEffect(ListingField field, Store store)
{
    return kNoEffect[fieldRow(field, store)]();
}

// A middle value can fall between two ranks, so it takes a double. 12.0 is whole and reads as an
// ordinal, "12th"; 12.5 has no ordinal and is written with one decimal.
std::string middle(double rank)
{
    // Within ±2^53 every whole double is exact as an integer.
    constexpr double kExact = 9007199254740992.0;
    // The tests must precede the cast, because converting a double that is not finite or doesn't
    // fit the integer type is undefined behaviour. Infinity equals its own truncation, so the
    // whole-number test alone would let it through. Values that fail go to decimal.
    if (std::isfinite(rank) && std::trunc(rank) == rank && std::fabs(rank) <= kExact) {
        return ordinal(static_cast<std::int64_t>(rank));
    }
    return decimal(rank, 1);
}

// Takes the rank as text so that both results of middle fit, the ordinal and the decimal.
std::string middleRank(std::string_view rank)
{
    return fill(kMiddleRank(), {{"rank", rank}});
}

// The day is ignored when isToday is set. Otherwise it is inserted as given, so it must already be
// worded for the reader.
std::string when(std::string_view day, bool isToday)
{
    if (isToday) return std::string(kToday());
    return fill(kOnDay(), {{"day", day}});
}

std::string whenAtHead(std::string_view day, bool isToday)
{
    if (isToday) return std::string(kTodayAtHead());
    return fill(kOnDayAtHead(), {{"day", day}});
}

std::string tenth(std::string_view when, std::string_view who)
{
    return fill(kTenth(), {{"when", when}, {"who", who}});
}

// The ranks arrive as text, since a middle rank may have a decimal, while the lost places are a
// whole number. Nothing checks that they agree.
std::string lost(std::string_view rank, std::string_view firstDay, std::string_view lastDay,
                 std::string_view rankBefore, std::int64_t placesLost)
{
    return fill(kLost(), {{"rank", rank},
                          {"firstDay", firstDay},
                          {"lastDay", lastDay},
                          {"rankBefore", rankBefore},
                          {"placesLost", digits(placesLost)}});
}

std::string lostAbsent(std::int64_t depth, std::string_view firstDay, std::string_view lastDay,
                       std::string_view rankBefore)
{
    return fill(kLostAbsent(), {{"depth", digits(depth)},
                                {"firstDay", firstDay},
                                {"lastDay", lastDay},
                                {"rankBefore", rankBefore}});
}

std::string moved(std::string_view name, std::string_view rankBefore, std::string_view rank)
{
    return fill(kMoved(), {{"name", name}, {"rankBefore", rankBefore}, {"rank", rank}});
}

std::string movedFromBeyond(std::string_view name, std::int64_t depth, std::string_view rank)
{
    return fill(kMovedFromBeyond(), {{"name", name}, {"depth", digits(depth)}, {"rank", rank}});
}

std::string enteredTop10(std::string_view name, std::string_view rank)
{
    return fill(kEnteredTop10(), {{"name", name}, {"rank", rank}});
}

std::string aheadNow(std::string_view movers)
{
    return fill(kAheadNow(), {{"movers", movers}});
}

std::string rivalFirst(std::string_view name, std::string_view rank)
{
    return fill(kRivalFirst(), {{"name", name}, {"rank", rank}});
}

std::string rivalNext(std::string_view name, std::string_view rank)
{
    return fill(kRivalNext(), {{"name", name}, {"rank", rank}});
}

// The depth is the limit your app was not found within. The list of rivals must be joined
// beforehand, with rivalFirst's form at its start.
std::string rivals(std::string_view when, std::string_view rivals, std::int64_t depth)
{
    return fill(kRivals(), {{"when", when}, {"rivals", rivals}, {"depth", digits(depth)}});
}

std::string corrected(std::string_view since, std::string_view corrected, std::string_view typed,
                      std::string_view countries)
{
    return fill(
        kCorrected(),
        {{"since", since}, {"corrected", corrected}, {"typed", typed}, {"countries", countries}});
}

std::string correctedRank(std::string_view rank)
{
    return fill(kCorrectedRank(), {{"rank", rank}});
}

std::string typedIn(std::string_view typed, std::string_view where)
{
    return fill(kTypedIn(), {{"typed", typed}, {"where", where}});
}

std::string_view inYour(ListingSlot slot)
{
    return kInYour[slotRow(slot)]();
}

std::string seenOn(std::string_view keywords)
{
    return fill(kSeenOn(), {{"keywords", keywords}});
}

// The count is the total number of apps, while names may be a shortened list, for instance one
// ending in andMore's "and 3 more". Pass namesOnly only when every app counted has the word in its
// name, because the text then drops the subtitle.
std::string usedBy(std::int64_t count, std::string_view names, bool namesOnly)
{
    const Text& pattern = namesOnly ? kUsedByName : kUsedByNameOrSubtitle;
    return fill(pattern(), {{"n", digits(count)}, {"names", names}});
}

std::string andMore(std::string_view names, std::int64_t more)
{
    return withCount(kAndMore, more, {"names", names});
}

// Like andMore, but says what is being counted, so the result still reads well inside seenOn:
// "Seen in the top 10 of A, B and 2 more keywords."
std::string moreKeywords(std::string_view keywords, std::int64_t more)
{
    return withCount(kMoreKeywords, more, {"keywords", keywords});
}

std::string changeOf(std::string_view day, std::string_view country, std::string_view after,
                     std::string_view before)
{
    return fill(kChangeOf(),
                {{"day", day}, {"country", country}, {"after", after}, {"before", before}});
}

std::string changeOfDescription(std::string_view day, std::string_view country)
{
    return fill(kChangeOfDescription(), {{"day", day}, {"country", country}});
}

std::string helped(std::string_view phrase, std::string_view before, std::string_view after)
{
    return fill(kHelped(), {{"phrase", phrase}, {"before", before}, {"after", after}});
}

std::string hurt(std::string_view phrase, std::string_view before, std::string_view after)
{
    return fill(kHurt(), {{"phrase", phrase}, {"before", before}, {"after", after}});
}

std::string method(std::string_view verdictDay)
{
    return fill(kMethod(), {{"verdictDay", verdictDay}});
}

std::string popularity(std::int64_t popularity)
{
    return fill(kPopularity(), {{"popularity", digits(popularity)}});
}

// The count must be the number of words listed in the text, because it alone sets the grammar: 1
// gives "is" and "it", 2 gives "are" and "them".
std::string inName(std::string_view words, std::int64_t count)
{
    return withCount(kInName, count, {"words", words});
}

std::string inSubtitle(std::string_view words, std::int64_t count)
{
    return withCount(kInSubtitle, count, {"words", words});
}

std::string inNameAndSubtitle(std::string_view words, std::int64_t count)
{
    return withCount(kInNameAndSubtitle, count, {"words", words});
}

std::string twice(std::string_view words, std::int64_t count)
{
    return withCount(kTwice, count, {"words", words});
}

std::string kept(std::string_view words, std::int64_t count)
{
    return withCount(kKept, count, {"words", words});
}

std::string plural(std::string_view plural, std::string_view singular)
{
    return fill(kPlural(), {{"plural", plural}, {"singular", singular}});
}

std::string readInConnect(std::string_view day)
{
    return fill(kReadInConnect(), {{"day", day}});
}

std::string nameReads(std::string_view name)
{
    return fill(kNameReads(), {{"name", name}});
}

std::string nameAndSubtitleRead(std::string_view name, std::string_view subtitle)
{
    return fill(kNameAndSubtitleRead(), {{"name", name}, {"subtitle", subtitle}});
}

std::string partly(std::string_view phrase, std::string_view present)
{
    return fill(kPartly(), {{"phrase", phrase}, {"present", present}});
}

// Inserts the words without quotation marks, so a caller who wants them has to add them.
std::string remove(std::string_view words)
{
    return fill(kRemove(), {{"words", words}});
}

std::string dropCarried(std::string_view field, std::string_view word, std::string_view carried)
{
    return fill(kDropCarried(), {{"field", field}, {"word", word}, {"carried", carried}});
}

std::string becomes(std::string_view field, std::string_view before, std::string_view after)
{
    return fill(kBecomes(), {{"field", field}, {"before", before}, {"after", after}});
}

std::string before(std::string_view field, std::string_view before)
{
    return fill(kBefore(), {{"field", field}, {"before", before}});
}

std::string trackCorrected(std::string_view corrected)
{
    return fill(kTrackCorrected(), {{"corrected", corrected}});
}

// Both totals come from the caller, and usedAfter must include any separator the word needs.
// Adding "budget" to a 20-character field with one space gives 20/30, then 27/30. The total isn't
// capped: 33/30 is shown as it is, and tooMany can word the excess of 3.
std::string room(std::string_view field, std::int64_t used, std::int64_t limit,
                 std::string_view word, std::int64_t usedAfter)
{
    const std::string limitText = digits(limit);
    return fill(kRoom(), {{"field", field},
                          {"used", digits(used)},
                          {"limit", limitText},
                          {"word", word},
                          {"usedAfter", digits(usedAfter)}});
}

// Expects the positive amount above the limit, not the total: 33 characters in a field of 30 is an
// excess of 3. overBy takes the same number.
std::string tooMany(std::int64_t excess)
{
    return fill(kTooMany(), {{"excess", digits(excess)}});
}

std::string frees(std::int64_t characters)
{
    return fill(kFrees(), {{"n", digits(characters)}});
}

std::string privateField(std::string_view word, std::int64_t characters)
{
    return fill(kPrivateField(), {{"word", word}, {"characters", digits(characters)}});
}

std::string eyebrow(std::string_view text)
{
    return fill(kEyebrow(), {{"text", text}});
}

// Goes through eyebrow so that the table's name keeps the same "To Do" prefix if that pattern
// changes.
std::string tableName(std::string_view day)
{
    return eyebrow(day);
}

std::string trackHelp(std::string_view phrase, std::string_view countries)
{
    return fill(kTrackHelp(), {{"phrase", phrase}, {"countries", countries}});
}

std::string keywordHelp(std::string_view phrase, std::string_view country)
{
    return fill(kKeywordHelp(), {{"phrase", phrase}, {"country", country}});
}

// The day must be the earliest return among the hidden steps, since the plural text calls it "the
// first back".
std::string hidden(std::int64_t count, std::string_view day)
{
    return withCount(kHidden, count, {"day", day});
}

// Fills two dates after the count has chosen the form. The order of the arguments matters: both
// are plain text, so swapping them would go unnoticed by the compiler.
std::string earlyDetail(std::int64_t days, std::string_view nearDay, std::string_view lostDay)
{
    return fill(kEarlyDetail(days), {{"nearDay", nearDay}, {"lostDay", lostDay}});
}

std::string waiting(std::string_view nearDay, std::string_view lostDay)
{
    return fill(kWaiting(), {{"nearDay", nearDay}, {"lostDay", lostDay}});
}

std::string waitingLost(std::string_view lostDay)
{
    return fill(kWaitingLost(), {{"lostDay", lostDay}});
}

// Zero gets its own sentence, because kHeadline would otherwise announce a number of steps when
// there are none. 1 gives "1 step to overtake your competitors." and 3 gives "3 steps".
std::string headline(std::int64_t count)
{
    if (count == 0) return std::string(kNothingToday());
    return kHeadline(count);
}

std::string copied(std::string_view what)
{
    return fill(kCopied(), {{"what", what}});
}

// Expects the count with the comma included, as privateField does: 7 for "budget".
std::string toAdd(std::string_view word, std::int64_t characters)
{
    return fill(kToAdd(), {{"word", word}, {"characters", digits(characters)}});
}

std::string overBy(std::int64_t excess)
{
    return fill(kOverBy(), {{"excess", digits(excess)}});
}

} // namespace tallisk::Strings::Steps
