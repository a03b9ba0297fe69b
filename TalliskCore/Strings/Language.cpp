/*
 * Decides whether the interface speaks English or French and holds that decision for the program.
 * At start, forThisProcess() weighs an environment variable, the stored choice and the system's
 * locale variables, and setProcessLanguage() records a result once. Readers call language(), which
 * prefers the current thread's ScopedLanguage and falls back to the process value. English is the
 * answer whenever nothing names a supported language.
 */
#include "Strings/Language.h"

#include "Strings/Settings.h"
#include "Text/ASCIIText.h"

#include <atomic>

namespace tallisk {

namespace {

// Has to differ from the number of any UILanguage value, since setProcessLanguage() takes it to
// mean that no language was recorded yet.
constexpr int kUnset = -1;
std::atomic<int> g_processLanguage{kUnset};
thread_local std::optional<UILanguage> t_scopedLanguage;

// The first piece of a tag split at "-" and "_", empty pieces dropped, in lower case.
std::string firstPiece(std::string_view tag)
{
    const std::size_t start = tag.find_first_not_of("-_");
    if (start == std::string_view::npos) return {};
    const std::size_t end = tag.find_first_of("-_", start);
    std::string piece(tag.substr(start, end == std::string_view::npos ? end : end - start));
    for (char& c : piece)
        c = lowercasedASCII(c);
    return piece;
}

// A locale name without its codeset and modifier: "fr_FR.UTF-8@euro" gives "fr_FR".
std::string withoutCodeset(std::string_view name)
{
    return std::string(name.substr(0, name.find_first_of(".@")));
}

// Empty when the stored value does not settle the language by itself: "system" is no UILanguage,
// so it leaves the decision to the preferred list.
std::optional<UILanguage> deciding(const std::optional<std::string>& value)
{
    if (!value) return std::nullopt;
    return uiLanguageFromRaw(*value);
}

} // namespace

std::string_view rawValue(UILanguage language)
{
    return language == UILanguage::fr ? "fr" : "en";
}

// The match is exact and case-sensitive, so "FR" or "fr_FR" gives nothing; looser tags go through
// firstLanguage() instead.
std::optional<UILanguage> uiLanguageFromRaw(std::string_view raw)
{
    if (raw == "en") return UILanguage::en;
    if (raw == "fr") return UILanguage::fr;
    return std::nullopt;
}

std::string_view localeIdentifier(UILanguage language)
{
    return language == UILanguage::fr ? "fr_FR" : "en_GB";
}

// The order of the tags is the order of preference, and unsupported ones are passed over: "de",
// "fr_CA", "en_US" gives French.
UILanguage firstLanguage(const std::vector<std::string>& tags)
{
    for (const std::string& tag : tags) {
        const std::string piece = firstPiece(tag);
        if (piece == "fr") return UILanguage::fr;
        if (piece == "en") return UILanguage::en;
    }
    return UILanguage::en;
}

std::string_view rawValue(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::system:
        return "system";
    case LanguageChoice::english:
        return "en";
    case LanguageChoice::french:
        return "fr";
    }
    return "system";
}

// Searches by rawValue(), so reading and writing share one spelling; a choice absent from
// kLanguageChoices could be written but not read back.
std::optional<LanguageChoice> languageChoiceFromRaw(std::string_view raw)
{
    for (LanguageChoice choice : kLanguageChoices) {
        if (rawValue(choice) == raw) return choice;
    }
    return std::nullopt;
}

// An absent or unknown value, such as "de", counts as following the system rather than as an
// error.
LanguageChoice languageChoiceFromStored(const std::optional<std::string>& stored)
{
    if (!stored) return LanguageChoice::system;
    return languageChoiceFromRaw(*stored).value_or(LanguageChoice::system);
}

std::string_view label(LanguageChoice choice)
{
    switch (choice) {
    case LanguageChoice::system:
        return Strings::Settings::languageSystem();
    case LanguageChoice::english:
        // Both languages are named in themselves whatever the interface language, so users can
        // find their own in a list they cannot read.
        return "English";
    case LanguageChoice::french:
        return "Français";
    }
    return Strings::Settings::languageSystem();
}

UILanguage resolve(LanguageChoice choice, const std::vector<std::string>& preferred)
{
    switch (choice) {
    case LanguageChoice::english:
        return UILanguage::en;
    case LanguageChoice::french:
        return UILanguage::fr;
    case LanguageChoice::system:
        break;
    }
    return firstLanguage(preferred);
}

namespace languageChoice {

UILanguage resolve(const Environment& environment, const std::optional<std::string>& stored,
                   const std::vector<std::string>& preferred)
{
    const auto variable = environment.find(environmentVariable);
    if (variable != environment.end()) {
        // A value other than "en" or "fr" does not stop the search: the stored choice is tried
        // next, then the preferred tags.
        if (auto language = uiLanguageFromRaw(variable->second)) return *language;
    }
    if (auto language = deciding(stored)) return *language;
    return firstLanguage(preferred);
}

// Puts the entries of LANGUAGE first, in their order, then at most one locale. LANGUAGE "de:fr_CA"
// with LANG "en_US.UTF-8" gives "de", "fr_CA", "en_US".
std::vector<std::string> preferredLanguages(const Environment& environment)
{
    std::vector<std::string> tags;
    if (auto list = nonEmpty(environment, "LANGUAGE")) {
        std::string_view rest = *list;
        while (!rest.empty()) {
            const std::size_t colon = rest.find(':');
            const std::string_view entry = rest.substr(0, colon);
            if (!entry.empty()) tags.push_back(withoutCodeset(entry));
            // The last entry needs its own case: npos + 1 wraps to 0, so the substr would return
            // the same text again and the loop would never end.
            rest = colon == std::string_view::npos ? std::string_view{} : rest.substr(colon + 1);
        }
    }
    // Keeps the POSIX precedence, LC_ALL over LC_MESSAGES over LANG; the break stops a weaker
    // variable from adding a second locale.
    for (std::string_view variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (auto locale = nonEmpty(environment, variable)) {
            tags.push_back(withoutCodeset(*locale));
            break;
        }
    }
    return tags;
}

UILanguage forThisProcess(const Environment& environment, const std::optional<std::string>& stored)
{
    return resolve(environment, stored, preferredLanguages(environment));
}

} // namespace languageChoice

namespace Strings {

UILanguage language()
{
    if (t_scopedLanguage) return *t_scopedLanguage;
    return processLanguage();
}

std::string_view locale()
{
    return localeIdentifier(language());
}

std::optional<UILanguage> scoped()
{
    return t_scopedLanguage;
}

UILanguage processLanguage()
{
    // Before any language is recorded the value is kUnset, which reads as English. Relaxed order
    // is enough because no other data is published along with this number.
    return g_processLanguage.load(std::memory_order_relaxed) == static_cast<int>(UILanguage::fr)
               ? UILanguage::fr
               : UILanguage::en;
}

void setProcessLanguage(UILanguage language)
{
    // The exchange succeeds only while the value is still kUnset, so the first call wins and later
    // ones change nothing, even when threads race.
    int expected = kUnset;
    g_processLanguage.compare_exchange_strong(expected, static_cast<int>(language));
}

// The previous value is saved before the body replaces it, so scopes can nest. The change is seen
// by this thread alone; work handed to another thread does not inherit it.
ScopedLanguage::ScopedLanguage(UILanguage language) : m_previous(t_scopedLanguage)
{
    t_scopedLanguage = language;
}

ScopedLanguage::~ScopedLanguage()
{
    // Restores the outer scope's language, or none. Scopes must therefore end in reverse order and
    // on the thread that opened them.
    t_scopedLanguage = m_previous;
}

} // namespace Strings

} // namespace tallisk
