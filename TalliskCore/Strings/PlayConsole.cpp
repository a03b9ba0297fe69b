/*
 * Words what the user reads after an attempt to prepare a listing in the Play Console: a refusal,
 * a failure, nothing to change, or success. Each function fills one two-language pattern with the
 * details given and returns a new string. Deciding which outcome applies is left to the caller.
 */
#include "Strings/PlayConsole.h"

namespace tallisk::Strings::PlayConsole {

namespace {

constexpr Text kForbidden{"The Play Console refuses access to this service account ({message}).",
                          "La Play Console refuse l'accès à ce compte de service ({message})."};
constexpr Text kLanguageMissing{
    "The listing doesn’t exist in {language} in the Play Console: Ranquill doesn’t create it.",
    "La fiche n'existe pas en {language} dans la Play Console : Ranquill ne la crée pas."};
// Only a space separates the message from the next sentence, so its closing punctuation has to
// come with the message.
constexpr Text kRejected{"The Play Console refuses the change: {message} Nothing was kept.",
                         "La Play Console refuse le changement : {message} Rien n'a été gardé."};
constexpr Text kRefusedByTallisk{
    "Ranquill refuses to send “{what}”: it only prepares a listing, never publishes.",
    "Ranquill refuse d'envoyer « {what} » : il prépare seulement une fiche, il ne publie jamais."};
constexpr Text kServer{"Google answered with error {status}: try again later.",
                       "Google a répondu avec l'erreur {status} : réessaie plus tard."};
constexpr Text kUnreadable{"Google’s answer can’t be read: {what}",
                           "La réponse de Google est illisible : {what}"};
constexpr Text kNothingToChange{
    "Nothing to change in {language}: the listing already says the same.",
    "Rien à changer en {language} : la fiche dit déjà la même chose."};
constexpr Text kPrepared{
    "Prepared in the Play Console ({language}): {fields}, as “changes not sent for review”. "
    "Nothing is published.",
    "Préparé dans la Play Console ({language}) : {fields}, en « modifications non envoyées pour "
    "examen ». Rien n'est publié."};

} // namespace

std::string forbidden(std::string_view message)
{
    return fill(kForbidden(), {{"message", message}});
}

std::string languageMissing(std::string_view language)
{
    return fill(kLanguageMissing(), {{"language", language}});
}

std::string rejected(std::string_view message)
{
    return fill(kRejected(), {{"message", message}});
}

// The text goes between quotation marks already in the pattern, so pass it without any, as with
// anAppStoreListing.
std::string refusedByTallisk(std::string_view what)
{
    return fill(kRefusedByTallisk(), {{"what", what}});
}

// The status is written in plain digits: 503 gives “error 503”.
std::string server(std::int64_t status)
{
    return fill(kServer(), {{"status", digits(status)}});
}

// Expects a short fragment to follow the colon, such as noToken, which gives “can’t be read: no
// access token”.
std::string unreadable(std::string_view what)
{
    return fill(kUnreadable(), {{"what", what}});
}

std::string nothingToChange(std::string_view language)
{
    return fill(kNothingToChange(), {{"language", language}});
}

// Says that nothing is published, so it suits only changes left unsent for review.
std::string prepared(std::string_view language, std::string_view fields)
{
    return fill(kPrepared(), {{"language", language}, {"fields", fields}});
}

} // namespace tallisk::Strings::PlayConsole
