/*
 * Fills the settings page's sentences that carry a value known only at run time: the day Apple Ads
 * refused the keys, and the times, messages and path of the daily wake. Each function picks its
 * text's wording, replaces the named placeholders and returns a new string. The values are
 * inserted as given, so the caller formats them first.
 */
#include "Strings/Settings.h"

namespace tallisk::Strings::Settings {

namespace {

constexpr Text kAdsRefused{
    "Apple Ads refused these keys on {day}: check the three IDs and that the public key is in "
    "Apple Ads, then save the keys again.",
    "Apple Ads a refusé ces clés le {day} : vérifie les trois identifiants et que la clé publique "
    "est bien dans Apple Ads, puis enregistre à nouveau les clés."};

constexpr Text kWakeOn{"The computer wakes at {time} every day.",
                       "L'ordinateur se réveille à {time} chaque jour."};
constexpr Text kWakeTaken{
    "This computer already has a wake timer ({description}): Ranquill leaves it as it is.",
    "Cet ordinateur a déjà un réveil programmé ({description}) : Ranquill le laisse tel quel."};
constexpr Text kWakeBehind{
    "The computer still wakes at {wake}, but the measurement is now at {measurement}.",
    "L'ordinateur se réveille encore à {wake}, mais la mesure est maintenant à {measurement}."};
constexpr Text kWakeMove{"Move the Wake to {time}", "Déplacer le réveil à {time}"};
// No full stop follows `{reason}`: the inserted message closes the sentence with whatever
// punctuation it has.
constexpr Text kWakeFailed{"The system refused: {reason}", "Le système a refusé : {reason}"};
// “make wake” is fixed text in both languages; only the path is filled in.
constexpr Text kWakeHelperMissing{
    "The wake needs {path}, which this computer doesn’t have: run “make wake” in Ranquill’s "
    "source folder (it asks for an administrator’s password), then try again.",
    "Le réveil a besoin de {path}, absent de cet ordinateur : lance « make wake » dans le dossier "
    "des sources de Ranquill (il demande le mot de passe d'un administrateur), puis réessaie."};

} // namespace

std::string adsRefused(std::string_view day)
{
    return fill(kAdsRefused(), {{"day", day}});
}

std::string wakeOn(std::string_view time)
{
    return fill(kWakeOn(), {{"time", time}});
}

std::string wakeTaken(std::string_view description)
{
    return fill(kWakeTaken(), {{"description", description}});
}

std::string wakeBehind(std::string_view wake, std::string_view measurement)
{
    // Both times have the same type, so swapped arguments would still compile and give a sentence
    // that reads well but is false: the timer's present time comes first, the measurement's
    // second.
    return fill(kWakeBehind(), {{"wake", wake}, {"measurement", measurement}});
}

std::string wakeMove(std::string_view time)
{
    return fill(kWakeMove(), {{"time", time}});
}

std::string wakeFailed(std::string_view reason)
{
    return fill(kWakeFailed(), {{"reason", reason}});
}

std::string wakeHelperMissing(std::string_view path)
{
    return fill(kWakeHelperMissing(), {{"path", path}});
}

} // namespace tallisk::Strings::Settings
