/*
 * Builds the lines that tell why the custom product page keywords are unknown, or which ones are
 * kept. The results nest: the sentence from keychain() or keys() can be passed to failed() as its
 * reason.
 */
#include "Strings/Keep.h"

namespace tallisk::Strings::Keep {

namespace {

// The text goes straight on after {reason} with a new sentence, so the reason has to bring its own
// full stop, as kKeyring and kKeys do.
constexpr Text kFailed{
    "Custom product page keywords: unknown. App Store Connect: {reason} “Prepare” will read them "
    "again and refuse to remove any.",
    "Mots des pages produit personnalisées : inconnus — App Store Connect : {reason} « Préparer » "
    "les relira et refusera d'en retirer."};
constexpr Text kKeyring{"Keyring unreadable (error {status}).",
                        "Trousseau illisible (erreur {status})."};
constexpr Text kKeys{"unreadable keys ({reason}).", "clés illisibles ({reason})."};
constexpr Text kKept{"Kept for the custom product pages: {words}",
                     "Gardés pour les pages produit personnalisées : {words}"};

} // namespace

std::string failed(std::string_view reason)
{
    return fill(kFailed(), {{"reason", reason}});
}

std::string keychain(std::int32_t status)
{
    return fill(kKeyring(), {{"status", digits(status)}});
}

std::string keys(std::string_view reason)
{
    return fill(kKeys(), {{"reason", reason}});
}

std::string kept(std::string_view words)
{
    return fill(kKept(), {{"words", words}});
}

} // namespace tallisk::Strings::Keep
