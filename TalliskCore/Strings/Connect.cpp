/*
 * Builds the sentences about writing to App Store Connect: what it refused, what failed, and what
 * was prepared in the end. Most functions fill one English and French pattern and put text
 * arguments in as they come, so joining, labelling and translating them is the caller's part. The
 * name of a version state is looked up instead, by comparing its code with the two known here.
 */
#include "Strings/Connect.h"

namespace tallisk::Strings::Connect {

namespace {

constexpr Text kForbidden{"App Store Connect refuses access with these keys ({detail}).",
                          "App Store Connect refuse l'accès avec ces clés ({detail})."};
constexpr Text kLanguageMissing{
    "The language {language} doesn’t exist in the version being prepared: Ranquill doesn’t create "
    "it (an empty language would block the submission).",
    "La langue {language} n'existe pas dans la version en préparation : Ranquill ne la crée pas "
    "(une langue vide bloquerait la soumission)."};
constexpr Text kCustomPagesUse{
    "Your custom product pages use {words}: the proposal would remove them from the keyword "
    "field. Nothing is sent.",
    "Tes pages produit personnalisées utilisent {words} : la proposition les retirerait du champ "
    "des mots-clés. Rien n'est envoyé."};
// No full stop follows {detail} here, in kInvalid or in kUnreadable: the sentence ends the way the
// detail does.
constexpr Text kConflict{"App Store Connect refuses the change as it stands: {detail}",
                         "App Store Connect refuse le changement en l'état : {detail}"};
constexpr Text kInvalid{"App Store Connect refuses these texts: {detail}",
                        "App Store Connect refuse ces textes : {detail}"};
// The quotation marks belong to the pattern and differ by language, so the request is passed bare,
// unlike the words of kCustomPagesUse, which arrive quoted.
constexpr Text kRefusedByTallisk{
    "Ranquill refuses to send “{request}”: it only reads and prepares, never submits.",
    "Ranquill refuse d'envoyer « {request} » : il lit et prépare seulement, il ne soumet jamais."};
constexpr Text kServer{"App Store Connect answered with error {status}: try again later.",
                       "App Store Connect a répondu avec l'erreur {status} : réessaie plus tard."};
constexpr Text kUnreadable{"App Store Connect’s answer can’t be read: {detail}",
                           "La réponse d'App Store Connect est illisible : {detail}"};
// Another sentence follows {reason} directly, so the reason has to be a whole sentence with its
// own full stop.
constexpr Text kPartlyWritten{
    "Partly written in App Store Connect: {fields}. The rest was refused: {reason} Nothing is "
    "submitted.",
    "Écrit en partie dans App Store Connect : {fields}. Le reste a été refusé : {reason} Rien "
    "n'est soumis."};

// In lower case and without a full stop, so that it can stand after a colon, as the detail of
// kUnreadable does.
constexpr Text kListExpected{"a list was expected for {path}", "liste attendue pour {path}"};
constexpr Text kPrepared{
    "Prepared in version {version} ({locale}): {fields}. Nothing is submitted.",
    "Préparé dans la version {version} ({locale}) : {fields}. Rien n'est soumis."};

constexpr Text kPrepareForSubmission{"Prepare for Submission", "Préparation pour la soumission"};
constexpr Text kDeveloperRejected{"Developer Rejected", "Rejetée par le développeur"};

} // namespace

std::string forbidden(std::string_view detail)
{
    return fill(kForbidden(), {{"detail", detail}});
}

std::string languageMissing(std::string_view language)
{
    return fill(kLanguageMissing(), {{"language", language}});
}

std::string customPagesUse(std::string_view words)
{
    return fill(kCustomPagesUse(), {{"words", words}});
}

std::string conflict(std::string_view detail)
{
    return fill(kConflict(), {{"detail", detail}});
}

std::string invalid(std::string_view detail)
{
    return fill(kInvalid(), {{"detail", detail}});
}

std::string refusedByTallisk(std::string_view request)
{
    return fill(kRefusedByTallisk(), {{"request", request}});
}

std::string server(std::int64_t status)
{
    return fill(kServer(), {{"status", digits(status)}});
}

std::string unreadable(std::string_view detail)
{
    return fill(kUnreadable(), {{"detail", detail}});
}

std::string partlyWritten(std::string_view fields, std::string_view reason)
{
    return fill(kPartlyWritten(), {{"fields", fields}, {"reason", reason}});
}

std::string listExpected(std::string_view path)
{
    return fill(kListExpected(), {{"path", path}});
}

std::string prepared(std::string_view version, std::string_view locale, std::string_view fields)
{
    return fill(kPrepared(), {{"version", version}, {"locale", locale}, {"fields", fields}});
}

std::string versionState(std::string_view state)
{
    // Another state needs its own constant above and a comparison here. "IN_REVIEW", for example,
    // has neither and is shown as that code.
    if (state == "PREPARE_FOR_SUBMISSION") return std::string(kPrepareForSubmission());
    if (state == "DEVELOPER_REJECTED") return std::string(kDeveloperRejected());
    // Copied into a string of its own, so the result doesn't depend on how long the caller keeps
    // the text behind the view.
    return std::string(state);
}

} // namespace tallisk::Strings::Connect
