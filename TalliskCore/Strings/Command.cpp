/*
 * Builds the command-line tool's messages from English and French patterns. The patterns sit in
 * the unnamed namespace; the public functions turn counts into digits and give fill pairs of
 * placeholder name and value, through withReason or withTiming where a reason or a timing is the
 * sole value. Patterns with a singular and a plural are called with the count instead. A
 * placeholder has to be spelled the same in both languages and in the function that fills it, so
 * renaming one means changing all three. The functions keep no state of their own, so they can be
 * called in any order.
 */
#include "Strings/Command.h"

namespace tallisk::Strings::Command {

namespace {

constexpr Text kStored{"Stored in the keyring ({service} / {account}).",
                       "Rangé dans le trousseau ({service} / {account})."};
constexpr Text kDeleted{"Deleted from the keyring ({service} / {account}).",
                        "Supprimé du trousseau ({service} / {account})."};
// Unlike kKeychainRefuses, this one also says that nothing was stored, so it fits only a failed
// attempt to store.
constexpr Text kKeychainRefusesStore{"The keyring refuses: {reason}. Nothing was stored.",
                                     "Le trousseau refuse : {reason}. Rien n'a été rangé."};
constexpr Text kKeychainRefusesKey{"The keyring refuses to give the key: {reason}.",
                                   "Le trousseau refuse de donner la clé : {reason}."};
constexpr Text kKeychainRefuses{"The keyring refuses: {reason}.",
                                "Le trousseau refuse : {reason}."};
constexpr Text kCheckFailed{"Couldn’t check it: {reason}", "Vérification impossible : {reason}"};
constexpr Text kAscKeys{"appstoreconnect: {count} keys stored ({keyIDs})",
                        "appstoreconnect : {count} clés rangées ({keyIDs})"};
// Both languages use the same separator; it is still a Text so that it is called like the other
// patterns. Besides the key ids, it separates the absent keywords of descriptionRead.
constexpr Text kKeyIDSeparator{", ", ", "};
constexpr Text kAccountStored{"{account}: stored", "{account} : rangé"};
constexpr Text kAccountMissing{"{account}: missing", "{account} : absent"};

constexpr Text kNoApp{"No app “{app}” on {store} (see “tallisk apps”).",
                      "Aucune app « {app} » sur {store} (voir « tallisk apps »)."};
constexpr Text kNothingToPropose{"No keyword tracked for {app} in {market}: nothing to propose.",
                                 "Aucun mot suivi pour {app} en {market} : rien à proposer."};
constexpr Text kProposing{"Proposing ({count} measured keywords)…",
                          "Proposition en cours ({count} mots mesurés)…"};
constexpr Text kFactsSent{"Measurements sent ({count} keywords, fingerprint {fingerprint}):",
                          "Mesures envoyées ({count} mots, empreinte {fingerprint}) :"};
constexpr Text kRequest{"\nRequest: {first} {second}", "\nRequête : {first} {second}"};
constexpr Text kLiveKeywords{"Live keyword field (version {version}): {field}",
                             "Champ mots-clés en ligne (version {version}) : {field}"};
constexpr Text kDraftKeywords{"Keyword field of the version being prepared: {field}",
                              "Champ mots-clés de la version en préparation : {field}"};
constexpr Text kKeepForPages{"Keywords to keep for the custom product pages: {words}",
                             "Mots à garder pour les pages produit personnalisées : {words}"};
constexpr Text kSuggestionsRead{
    "Store suggestions: {count} search starts read (kept for the day).",
    "Suggestions du store : {count} débuts de recherche lus (gardés pour la journée)."};
// The singular spells out its 1, so only the plural has {n}. There is no other placeholder, which
// is why demandEstimated needs no fill.
constexpr Counted kDemandEstimated{
    {"Demand estimated from the store’s suggestions for 1 keyword Apple gives no popularity for.",
     "Demande estimée d'après les suggestions du store pour 1 mot sans popularité Apple."},
    {"Demand estimated from the store’s suggestions for {n} keywords Apple gives no popularity "
     "for.",
     "Demande estimée d'après les suggestions du store pour {n} mots sans popularité Apple."}};
constexpr Text kDescriptionComplete{
    "Long description read: {length} characters, every tracked keyword in it.",
    "Description longue lue : {length} caractères, tous les mots suivis y sont."};
// Used only when at least one keyword is absent; kDescriptionComplete covers the empty list, which
// would otherwise leave nothing after the colon.
constexpr Text kDescriptionMissing{
    "Long description read: {length} characters; tracked keywords absent from it: {absent}.",
    "Description longue lue : {length} caractères ; mots suivis absents : {absent}."};
constexpr Text kCannotFreeze{"“{field}” can’t be frozen: its live text isn’t known.",
                             "« {field} » ne peut pas être figé : son texte en ligne n'est pas "
                             "connu."};
constexpr Text kFailed{"{subject}: {reason}", "{subject} : {reason}"};

constexpr Text kVersionPrepared{"Version being prepared: {version} ({state})",
                                "Version en préparation : {version} ({state})"};
constexpr Text kAppInfo{"Name and subtitle: app information {state}",
                        "Nom et sous-titre : app information {state}"};
// The limit is part of the text and nothing is checked against it: a length of 104 reads "keywords
// 104/100".
constexpr Text kKeywordsCount{"keywords {length}/100", "mots-clés {length}/100"};
constexpr Text kPagesKeep{" · product pages: {count} keywords to keep ({words})",
                          " · pages produit : {count} mots à garder ({words})"};

constexpr Text kDone{"Done: {count} runs", "Terminé : {count} passages"};
// The tool has always printed the French day of this line with the colon right after it.
constexpr Text kMeasured{
    "Measurement of {day}: {searches} searches · {measured} measured · {notRanked} not ranked · "
    "{corrected} corrected · {suspect} suspect · {failed} failed · {waiting} waiting · checks "
    "{passed}/{checks}",
    "Mesure du {day}: {searches} recherches · {measured} mesurés · {notRanked} absents · "
    "{corrected} corrigés · {suspect} douteux · {failed} échecs · {waiting} en attente · contrôles "
    "{passed}/{checks}"};
constexpr Text kNextAt{"Next measurement at {time}.", "Prochaine mesure à {time}."};

constexpr Text kAdded{"Added: {id} {name}", "Ajoutée : {id} {name}"};
constexpr Text kRemoved{"Removed: {id}", "Retirée : {id}"};
// The French agrees with the keyword, which is masculine, while kAdded and kRemoved agree with the
// app.
constexpr Text kTracked{"Tracked: {app} · “{phrase}” ({market})",
                        "Suivi : {app} · « {phrase} » ({market})"};
// Two kinds of placeholder meet here: {n} belongs to the count, {path} is filled afterwards by
// written.
constexpr Counted kWrittenRows{{"Written: {path} (1 row)", "Écrit : {path} (1 ligne)"},
                               {"Written: {path} ({n} rows)", "Écrit : {path} ({n} lignes)"}};
constexpr Text kWritten{"Written: {path}", "Écrit : {path}"};
constexpr Text kReparsed{
    "Read again: {reparsed} · missing archives: {missing} · rejected: {rejected}",
    "Relu : {reparsed} · archives manquantes : {missing} · rejetées : {rejected}"};

constexpr Text kCompetition{" · competition {first} ({second})",
                            " · concurrence {first} ({second})"};
constexpr Text kFaces{"Listings completed: {listings} · icons saved: {icons}",
                      "Fiches complétées : {listings} · icônes enregistrées : {icons}"};
// The unit stands in the pattern, so the three values come without one: 12, 10 and 19 give "median
// 12 ms (10–19)".
constexpr Text kMedian{"median {median} ms ({low}–{high})", "médiane {median} ms ({low}–{high})"};
constexpr Text kReadDay{"Reading the day: {timing}", "Lecture du jour : {timing}"};
constexpr Text kTodayFresh{"Today · page appearing: {timing}",
                           "Aujourd'hui · page qui apparaît : {timing}"};
constexpr Text kTodayAgain{"Today · frame redrawn: {timing}",
                           "Aujourd'hui · image redessinée : {timing}"};
constexpr Text kKeywordFresh{"Keyword page · page appearing: {timing}",
                             "Page d'un mot · page qui apparaît : {timing}"};
constexpr Text kKeywordAgain{"Keyword page · frame redrawn: {timing}",
                             "Page d'un mot · image redessinée : {timing}"};

// The schedule is written into the sentence, not passed in: if the agent's interval changes, both
// languages must be changed here as well.
constexpr Text kAgentInstalled{
    "Background agent installed: {path}, at login and every 2 hours.",
    "Agent d'arrière-plan installé : {path}, à l'ouverture de session et toutes les 2 heures."};
constexpr Text kAgentStatus{"Installed: {first} ({second})", "Installé : {first} ({second})"};
constexpr Text kPopularitySaved{"Apple Ads: {count} popularity rows saved.",
                                "Apple Ads : {count} lignes de popularité enregistrées."};

// Fills a pattern whose only placeholder is {reason}. It takes the Text itself, not its string, so
// callers pass the constant and the call that yields the pattern is made here.
std::string withReason(const Text& pattern, std::string_view reason)
{
    return fill(pattern(), {{"reason", reason}});
}

// The counterpart of withReason for patterns whose only placeholder is {timing}.
std::string withTiming(const Text& pattern, std::string_view timing)
{
    return fill(pattern(), {{"timing", timing}});
}

// Joins the items in the given order, without sorting them or removing duplicates. An empty list
// gives an empty string.
std::string joined(const std::vector<std::string>& items)
{
    std::string text;
    for (const std::string& item : items) {
        // The separator goes in front of an item once there is text before it, so "A1" and "B2"
        // give "A1, B2" with nothing trailing.
        if (!text.empty()) text += kKeyIDSeparator();
        text += item;
    }
    return text;
}

} // namespace

std::string stored(std::string_view service, std::string_view account)
{
    return fill(kStored(), {{"service", service}, {"account", account}});
}

std::string deleted(std::string_view service, std::string_view account)
{
    return fill(kDeleted(), {{"service", service}, {"account", account}});
}

std::string keychainRefusesStore(std::string_view reason)
{
    return withReason(kKeychainRefusesStore, reason);
}

std::string keychainRefusesKey(std::string_view reason)
{
    return withReason(kKeychainRefusesKey, reason);
}

// For refusals where neither storing nor reading a key needs a mention; keychainRefusesStore and
// keychainRefusesKey say what the refusal meant.
std::string keychainRefuses(std::string_view reason)
{
    return withReason(kKeychainRefuses, reason);
}

std::string checkFailed(std::string_view reason)
{
    return withReason(kCheckFailed, reason);
}

// The count and the list come from the same vector, so they can't disagree. The size is unsigned
// and is cast to the signed type used for counts throughout.
std::string ascKeys(const std::vector<std::string>& keyIDs)
{
    return fill(kAscKeys(), {{"count", digits(static_cast<std::int64_t>(keyIDs.size()))},
                             {"keyIDs", joined(keyIDs)}});
}

// Both patterns have {account} as their only placeholder, so one fill serves either choice. The
// flag hides the function stored inside this body.
std::string accountStatus(std::string_view account, bool stored)
{
    return fill(stored ? kAccountStored() : kAccountMissing(), {{"account", account}});
}

// The store comes as text to show, not as a Store value, so no display name is looked up here.
std::string noApp(std::string_view app, std::string_view store)
{
    return fill(kNoApp(), {{"app", app}, {"store", store}});
}

std::string nothingToPropose(std::string_view app, std::string_view market)
{
    return fill(kNothingToPropose(), {{"app", app}, {"market", market}});
}

std::string proposing(std::int64_t count)
{
    return fill(kProposing(), {{"count", digits(count)}});
}

std::string factsSent(std::int64_t count, std::string_view fingerprint)
{
    return fill(kFactsSent(), {{"count", digits(count)}, {"fingerprint", fingerprint}});
}

// The two values are separated by a space alone and keep their order, so the caller decides what
// each one holds.
std::string request(std::string_view first, std::string_view second)
{
    return fill(kRequest(), {{"first", first}, {"second", second}});
}

std::string liveKeywords(std::string_view version, std::string_view field)
{
    return fill(kLiveKeywords(), {{"version", version}, {"field", field}});
}

std::string draftKeywords(std::string_view field)
{
    return fill(kDraftKeywords(), {{"field", field}});
}

std::string keepForPages(std::string_view words)
{
    return fill(kKeepForPages(), {{"words", words}});
}

std::string suggestionsRead(std::int64_t count)
{
    return fill(kSuggestionsRead(), {{"count", digits(count)}});
}

std::string demandEstimated(std::int64_t count)
{
    return kDemandEstimated(count);
}

// An empty list is what selects the sentence saying every tracked keyword is present. With
// "budget" and "savings" absent, the other one ends in "absent from it: budget, savings.".
std::string descriptionRead(std::int64_t length, const std::vector<std::string>& absent)
{
    if (absent.empty()) return fill(kDescriptionComplete(), {{"length", digits(length)}});
    return fill(kDescriptionMissing(), {{"length", digits(length)}, {"absent", joined(absent)}});
}

std::string cannotFreeze(std::string_view field)
{
    return fill(kCannotFreeze(), {{"field", field}});
}

// A general "subject: reason" line. The pattern adds no full stop, so the reason brings its own
// punctuation.
std::string failed(std::string_view subject, std::string_view reason)
{
    return fill(kFailed(), {{"subject", subject}, {"reason", reason}});
}

std::string versionPrepared(std::string_view version, std::string_view state)
{
    return fill(kVersionPrepared(), {{"version", version}, {"state", state}});
}

std::string appInfo(std::string_view state)
{
    return fill(kAppInfo(), {{"state", state}});
}

std::string keywordsCount(std::int64_t length)
{
    return fill(kKeywordsCount(), {{"length", digits(length)}});
}

// The count is passed separately from the words, which arrive as one string, so the caller must
// keep the two in step.
std::string pagesKeep(std::int64_t count, std::string_view words)
{
    return fill(kPagesKeep(), {{"count", digits(count)}, {"words", words}});
}

std::string done(std::int64_t count)
{
    return fill(kDone(), {{"count", digits(count)}});
}

// Each figure is tied to its place in the sentence by name. A new figure needs a field in
// MeasuredFigures, a placeholder in both languages of kMeasured and a pair here. The last two
// figures print as a ratio: 5 passed of 6 made reads "checks 5/6".
std::string measured(std::string_view day, const MeasuredFigures& figures)
{
    return fill(kMeasured(), {{"day", day},
                              {"searches", digits(figures.searches)},
                              {"measured", digits(figures.measured)},
                              {"notRanked", digits(figures.notRanked)},
                              {"corrected", digits(figures.corrected)},
                              {"suspect", digits(figures.suspect)},
                              {"failed", digits(figures.failed)},
                              {"waiting", digits(figures.waiting)},
                              {"passed", digits(figures.passed)},
                              {"checks", digits(figures.checks)}});
}

std::string nextAt(std::string_view time)
{
    return fill(kNextAt(), {{"time", time}});
}

// The identifier goes through digits like a count, so it prints as a plain number that can be
// copied into another command.
std::string added(std::int64_t id, std::string_view name)
{
    return fill(kAdded(), {{"id", digits(id)}, {"name", name}});
}

std::string removed(std::int64_t id)
{
    return fill(kRemoved(), {{"id", digits(id)}});
}

std::string tracked(std::string_view app, std::string_view phrase, std::string_view market)
{
    return fill(kTracked(), {{"app", app}, {"phrase", phrase}, {"market", market}});
}

std::string written(std::string_view path, std::int64_t rows)
{
    // Two steps: the call with the row count picks the singular or plural and settles the number,
    // then fill puts in the path. Three rows written to out.csv give "Written: out.csv (3 rows)".
    return fill(kWrittenRows(rows), {{"path", path}});
}

// The overload for a file without a row count; it has its own pattern, so no empty parentheses are
// left behind.
std::string written(std::string_view path)
{
    return fill(kWritten(), {{"path", path}});
}

// The first parameter hides the function's own name in the body. All three counts have the same
// type, so swapping two at a call would compile and mislabel the figures.
std::string reparsed(std::int64_t reparsed, std::int64_t missing, std::int64_t rejected)
{
    return fill(kReparsed(), {{"reparsed", digits(reparsed)},
                              {"missing", digits(missing)},
                              {"rejected", digits(rejected)}});
}

std::string competition(std::string_view first, std::string_view second)
{
    return fill(kCompetition(), {{"first", first}, {"second", second}});
}

std::string faces(std::int64_t listings, std::int64_t icons)
{
    return fill(kFaces(), {{"listings", digits(listings)}, {"icons", digits(icons)}});
}

// Takes figures already written as text, so rounding is up to the caller; nothing here checks that
// low and high are in order.
std::string median(std::string_view median, std::string_view low, std::string_view high)
{
    return fill(kMedian(), {{"median", median}, {"low", low}, {"high", high}});
}

// The timing is inserted as one piece, unit and range included, since the pattern adds only the
// label before it.
std::string readDay(std::string_view timing)
{
    return withTiming(kReadDay, timing);
}

std::string todayFresh(std::string_view timing)
{
    return withTiming(kTodayFresh, timing);
}

// Pairs with todayFresh: same page, but the label is for redrawing a frame, not for the page
// appearing. keywordFresh and keywordAgain split the same way.
std::string todayAgain(std::string_view timing)
{
    return withTiming(kTodayAgain, timing);
}

std::string keywordFresh(std::string_view timing)
{
    return withTiming(kKeywordFresh, timing);
}

std::string keywordAgain(std::string_view timing)
{
    return withTiming(kKeywordAgain, timing);
}

std::string agentInstalled(std::string_view path)
{
    return fill(kAgentInstalled(), {{"path", path}});
}

// The second value goes in parentheses after the first, so it should be short and never empty.
std::string agentStatus(std::string_view first, std::string_view second)
{
    return fill(kAgentStatus(), {{"first", first}, {"second", second}});
}

// The count covers saved rows, and zero is written like any other number: "Apple Ads: 0 popularity
// rows saved.".
std::string popularitySaved(std::int64_t count)
{
    return fill(kPopularitySaved(), {{"count", digits(count)}});
}

} // namespace tallisk::Strings::Command
