#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace tallisk::Strings::Keep {

// The keywords that App Store custom product pages use, which must not leave the keyword field:
// the line the proposer's reasons column and the report show, and why they could not be read.
inline constexpr Text unknown{
    "Custom product page keywords: unknown. “Prepare” will read them and refuse to remove any.",
    "Mots des pages produit personnalisées : inconnus. « Préparer » les lira et refusera d'en "
    "retirer."};
inline constexpr Text notLinked{
    "Custom product page keywords: unknown (App Store Connect not connected). “Prepare” will read "
    "them and refuse to remove any.",
    "Mots des pages produit personnalisées : inconnus (App Store Connect non relié). « Préparer » "
    "les lira et refusera d'en retirer."};
inline constexpr Text notReadInDryRun{"Custom product page keywords: not read (--dry-run).",
                                      "Mots des pages produit personnalisées : non lus "
                                      "(--dry-run)."};
inline constexpr Text noneUsed{
    "No custom product page uses a keyword of this field in this language.",
    "Aucune page produit personnalisée n'utilise de mot de ce champ dans cette langue."};

// `reason` is a sentence: keychain(), keys() or an error's message.
std::string failed(std::string_view reason);
// The status code of the secret store (the keyring), in plain digits.
std::string keychain(std::int32_t status);
std::string keys(std::string_view reason);
// `words` already joined with ", ".
std::string kept(std::string_view words);

} // namespace tallisk::Strings::Keep
