#pragma once

#include "Strings/Text.h"

#include <string>
#include <string_view>

namespace tallisk::Strings::Settings {

// The first choice of the language and appearance pickers: follow the computer's own setting.
inline constexpr Text languageSystem{"System", "Comme l'ordinateur"};
inline constexpr const Text& appearanceSystem = languageSystem;
inline constexpr Text appearanceLight{"Light", "Clair"};
inline constexpr Text appearanceDark{"Dark", "Sombre"};

// The daily wake. It resumes the computer from suspend only, and the note says so: a computer that
// is switched off or hibernating is not woken.
inline constexpr Text wakeToggle{"Wake the computer to measure",
                                 "Réveiller l'ordinateur pour mesurer"};
inline constexpr Text wakeNote{
    "Suspended at the measurement’s time, the computer wakes a minute later and measures, then "
    "your power settings put it back to sleep. It only wakes from suspend: switched off or "
    "hibernating, it stays so until you start it. The system asks for your password to set the "
    "wake.",
    "En veille à l'heure de la mesure, l'ordinateur se réveille une minute plus tard et mesure, "
    "puis tes réglages d'énergie le remettent en veille. Il ne sort que de la veille : éteint ou "
    "en "
    "hibernation, il le reste jusqu'à ce que tu le démarres. Le système demande ton mot de passe "
    "pour régler le réveil."};
inline constexpr Text wakeCancelled{"Nothing changed: the password wasn’t given.",
                                    "Rien n'a changé : le mot de passe n'a pas été donné."};

// `time`: the wake time as the window writes it.
std::string wakeOn(std::string_view time);
// `description`: the timer's calendar line.
std::string wakeTaken(std::string_view description);
std::string wakeBehind(std::string_view wake, std::string_view measurement);
std::string wakeMove(std::string_view time);
// `reason`: the helper's or pkexec's own message.
std::string wakeFailed(std::string_view reason);

} // namespace tallisk::Strings::Settings
