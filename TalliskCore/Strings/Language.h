#pragma once

#include "Base/Environment.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The language of every text the user reads. English texts format days as British English, French
// ones as France French, whatever the machine's region.
enum class UILanguage { en, fr };

inline constexpr std::array kUILanguages{UILanguage::en, UILanguage::fr};

std::string_view rawValue(UILanguage language);
// Exact, case-sensitive "en" or "fr".
std::optional<UILanguage> uiLanguageFromRaw(std::string_view raw);
// "en_GB" or "fr_FR": the locale that writes month, weekday and region names.
std::string_view localeIdentifier(UILanguage language);
// The first tag naming English or French decides ("fr-CA", "FR_ca" and "_fr" are French); English
// when none does.
UILanguage firstLanguage(const std::vector<std::string>& tags);

// The user's language setting, stored under `languageChoice::storageKey` in the preferences.
enum class LanguageChoice { system, english, french };

inline constexpr std::array kLanguageChoices{LanguageChoice::system, LanguageChoice::english,
                                             LanguageChoice::french};

// "system", "en", "fr".
std::string_view rawValue(LanguageChoice choice);
std::optional<LanguageChoice> languageChoiceFromRaw(std::string_view raw);
// What a stored value means: "en" and "fr" choose; anything else, or nothing, is `system`.
LanguageChoice languageChoiceFromStored(const std::optional<std::string>& stored);
// "English" and "Français" read the same in both languages; only `system` is translated.
std::string_view label(LanguageChoice choice);
UILanguage resolve(LanguageChoice choice, const std::vector<std::string>& preferred);

namespace languageChoice {

inline constexpr std::string_view storageKey = "language";
inline constexpr std::string_view environmentVariable = "TALLISK_LANGUAGE";

// The first source that decides: `TALLISK_LANGUAGE` when exactly "en" or "fr", then the stored
// setting when "en" or "fr", then the user's preferred languages.
UILanguage resolve(const Environment& environment, const std::optional<std::string>& stored,
                   const std::vector<std::string>& preferred);

// The user's preferred languages as Linux gives them: every entry of `LANGUAGE` (a list separated
// by ":"), then the locale that messages follow, the first of `LC_ALL`, `LC_MESSAGES` and `LANG`
// that is set (the later ones are then overridden, not second choices). Codesets and modifiers
// ("fr_FR.UTF-8@euro") are dropped.
std::vector<std::string> preferredLanguages(const Environment& environment);

// The language of this process from its environment and the stored setting (the caller reads the
// preferences: this area sits below them).
UILanguage forThisProcess(const Environment& environment, const std::optional<std::string>& stored);

} // namespace languageChoice

namespace Strings {

// The language in force: the scoped override of the calling thread when one is set, else the
// process language. Every text reads it when it is built.
UILanguage language();
// The locale identifier of the language in force.
std::string_view locale();
std::optional<UILanguage> scoped();

// The process language: set once by main, before any text is read, from
// `languageChoice::forThisProcess`; English until then. Later calls change nothing, so every text
// of a process is in one language.
UILanguage processLanguage();
void setProcessLanguage(UILanguage language);

// Sets the language of the texts built on this thread until the guard leaves scope, then puts back
// the one before. For tests, and for the few texts that must be written in one given language.
// Threads started meanwhile do not inherit it.
class ScopedLanguage {
public:
    explicit ScopedLanguage(UILanguage language);
    ScopedLanguage(const ScopedLanguage&) = delete;
    ScopedLanguage& operator=(const ScopedLanguage&) = delete;
    ~ScopedLanguage();

private:
    std::optional<UILanguage> m_previous;
};

} // namespace Strings

} // namespace tallisk
