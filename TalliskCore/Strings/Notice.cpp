/*
 * Builds the notices that carry a value, such as an error's reason or an app's name. Patterns sit
 * in the unnamed namespace as English and French pairs; a public function picks one, and fill
 * replaces its named placeholders. withReason and withApp do this for patterns whose sole
 * placeholder is {reason} or {app}; the others call fill themselves. A placeholder must be spelled
 * the same in both languages and in the call, because names are matched as plain text. Nothing is
 * kept between calls, and the caller owns the returned string.
 */
#include "Strings/Notice.h"

#include "Base/AppIdentity.h"

namespace tallisk::Strings::Notice {

namespace {

// The path through Settings is written out in both languages, so renaming one of those pages means
// editing this text too.
constexpr Text kDatabaseUnreadable{
    "The database couldn’t be opened: {reason}. Nothing is lost: a backup is kept each day "
    "(Settings › Data › Backups). Quit and open Ranquill again once the cause is fixed.",
    "La base de données n'a pas pu être ouverte : {reason}. Rien n'est perdu : une sauvegarde est "
    "gardée chaque jour (Réglages › Données › Sauvegardes). Quitte et rouvre Ranquill une fois la "
    "cause réglée."};
constexpr Text kReadFailed{"Couldn’t read: {reason}", "Lecture impossible : {reason}"};
// The two-hour delay is part of the wording, not a filled value: it has to follow the real retry
// interval by hand.
constexpr Text kBackgroundFailed{
    "The last background measurement stopped on an error. It tries again within two hours; if it "
    "keeps stopping, write to {supportAddress}.",
    "La dernière mesure en tâche de fond s'est arrêtée sur une erreur. Elle réessaie dans les deux "
    "heures ; si elle s'arrête encore, écris à {supportAddress}."};
constexpr Text kAgentMissing{
    "This copy of Ranquill has no measuring helper inside: download it again from {website}.",
    "Cette copie de Ranquill n'a pas son assistant de mesure : télécharge-la à nouveau sur "
    "{website}."};

// The French participle is feminine to agree with "app", not with the name that follows, so it
// reads right whatever the app is called.
constexpr Text kAdded{"Added: {app}", "Ajoutée : {app}"};
constexpr Text kAlreadyHere{"{app} is already tracked.", "{app} est déjà suivie."};
constexpr Text kNowMine{"{app} is now one of your apps.",
                        "{app} fait maintenant partie de tes apps."};
constexpr Text kNowCompetitor{"{app} is now a competitor.", "{app} est maintenant un concurrent."};
constexpr Text kIsYours{"{app} is one of your apps: it can’t also be a competitor.",
                        "{app} est une de tes apps : elle ne peut pas être aussi un concurrent."};
// Describes a half-done state: the app stays in the list and its searches alone are missing, which
// is why the text asks for Follow again instead of reporting a plain failure.
constexpr Text kHalfFollowed{
    "{app} was added, but its searches couldn’t be set: {reason}. Press Follow again to finish.",
    "{app} a été ajouté, mais ses recherches n'ont pas pu être réglées : {reason}. Appuie de "
    "nouveau sur Suivre pour finir."};
constexpr Text kNotFoundInUS{"No app “{name}” found in the US store.",
                             "Aucune app « {name} » trouvée dans le store américain."};
constexpr Text kAddFailed{"Couldn’t add it: {reason}", "Ajout impossible : {reason}"};
// {what} has no article before it in either language, so an app's name and a connection's name
// both fit.
constexpr Text kRemoveFailed{"Couldn’t remove {what}: {reason}",
                             "Impossible de retirer {what} : {reason}"};

constexpr Text kUnknownCountry{"Unknown App Store country: “{code}”.",
                               "Pays App Store inconnu : « {code} »."};
constexpr Text kUnknownPlayCountry{"Unknown country: “{code}”.", "Pays inconnu : « {code} »."};
constexpr Text kUnknownLanguage{"Unknown search language: “{language}”.",
                                "Langue de recherche inconnue : « {language} »."};
// {countries} is one ready-made string: "budget" with "FR, US" gives: Tracked: “budget” (FR, US).
// First measurement at the next run.
constexpr Text kTracked{"Tracked: “{phrase}” ({countries}). First measurement at the next run.",
                        "Suivi : « {phrase} » ({countries}). Première mesure au prochain passage."};
constexpr Text kTrackFailed{"Couldn’t track it: {reason}", "Suivi impossible : {reason}"};

constexpr Text kExportFailed{"Couldn’t export: {reason}", "Export impossible : {reason}"};
constexpr Text kSaved{"Saved: {file}", "Enregistré : {file}"};
constexpr Text kSaveFailed{"Couldn’t save: {reason}", "Enregistrement impossible : {reason}"};

constexpr Text kDailyAt{"Daily measurement at {time}.", "Mesure quotidienne à {time}."};
constexpr Text kScheduleFailed{"Couldn’t set it: {reason}", "Réglage impossible : {reason}"};

// Takes the Text itself, not a string already chosen, so the language is picked here at the moment
// of the call. The pattern must need nothing but {reason}.
std::string withReason(const Text& pattern, std::string_view reason)
{
    return fill(pattern(), {{"reason", reason}});
}

// Same contract as withReason, with {app} as the one placeholder supplied; a pattern that also
// needs a reason, like kHalfFollowed, has to go through fill directly.
std::string withApp(const Text& pattern, std::string_view app)
{
    return fill(pattern(), {{"app", app}});
}

} // namespace

std::string databaseUnreadable(std::string_view reason)
{
    return withReason(kDatabaseUnreadable, reason);
}

std::string readFailed(std::string_view reason)
{
    return withReason(kReadFailed, reason);
}

std::string backgroundFailed()
{
    return fill(kBackgroundFailed(), {{"supportAddress", Brand::supportAddress}});
}

std::string agentMissing()
{
    return fill(kAgentMissing(), {{"website", Brand::website}});
}

std::string added(std::string_view app)
{
    return withApp(kAdded, app);
}

std::string alreadyHere(std::string_view app)
{
    return withApp(kAlreadyHere, app);
}

std::string nowMine(std::string_view app)
{
    return withApp(kNowMine, app);
}

std::string nowCompetitor(std::string_view app)
{
    return withApp(kNowCompetitor, app);
}

std::string isYours(std::string_view app)
{
    return withApp(kIsYours, app);
}

std::string halfFollowed(std::string_view app, std::string_view reason)
{
    return fill(kHalfFollowed(), {{"app", app}, {"reason", reason}});
}

std::string notFoundInUS(std::string_view name)
{
    return fill(kNotFoundInUS(), {{"name", name}});
}

std::string addFailed(std::string_view reason)
{
    return withReason(kAddFailed, reason);
}

// Two values are needed here, so withReason can't serve: it would leave {what} without a value.
std::string removeFailed(std::string_view what, std::string_view reason)
{
    return fill(kRemoveFailed(), {{"what", what}, {"reason", reason}});
}

std::string unknownCountry(std::string_view code)
{
    return fill(kUnknownCountry(), {{"code", code}});
}

std::string unknownPlayCountry(std::string_view code)
{
    return fill(kUnknownPlayCountry(), {{"code", code}});
}

std::string unknownLanguage(std::string_view language)
{
    return fill(kUnknownLanguage(), {{"language", language}});
}

std::string tracked(std::string_view phrase, std::string_view countries)
{
    return fill(kTracked(), {{"phrase", phrase}, {"countries", countries}});
}

std::string trackFailed(std::string_view reason)
{
    return withReason(kTrackFailed, reason);
}

std::string exportFailed(std::string_view reason)
{
    return withReason(kExportFailed, reason);
}

std::string saved(std::string_view file)
{
    return fill(kSaved(), {{"file", file}});
}

std::string saveFailed(std::string_view reason)
{
    return withReason(kSaveFailed, reason);
}

// The time is inserted as received; its format, with two-digit hours and minutes, is up to the
// caller.
std::string dailyAt(std::string_view time)
{
    return fill(kDailyAt(), {{"time", time}});
}

std::string scheduleFailed(std::string_view reason)
{
    return withReason(kScheduleFailed, reason);
}

} // namespace tallisk::Strings::Notice
