#pragma once

#include "Strings/Text.h"

// Why the raw answer archive, or a decompression through it, failed: sentences that follow a
// colon, as those of Strings::Errors do.
namespace tallisk::Strings::Archive {

inline constexpr Text damaged{"the compressed data is damaged",
                              "les données compressées sont abîmées"};
inline constexpr Text tooLarge{
    "the compressed data is too large to unpack",
    "les données compressées sont trop volumineuses pour être décompressées"};
inline constexpr Text badCountry{"the country code isn’t two letters",
                                 "le code pays ne fait pas deux lettres"};
inline constexpr Text badReference{"the raw answer’s reference isn’t valid",
                                   "la référence de la réponse brute n'est pas valable"};

} // namespace tallisk::Strings::Archive
