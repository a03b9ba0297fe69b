#pragma once

#include "Strings/Text.h"

namespace tallisk::Strings::Catalogue {

// Adding the apps of the user's developer catalogue.
inline constexpr Text noneChosen{"Tick the apps to add.", "Coche les apps à ajouter."};
inline constexpr Counted added{
    {"1 app added: its keywords are set up from its own page.",
     "1 app ajoutée : ses mots-clés se règlent depuis sa page."},
    {"{n} apps added: each one's keywords are set up from its own page.",
     "{n} apps ajoutées : les mots-clés de chacune se règlent depuis sa page."}};

} // namespace tallisk::Strings::Catalogue
