/*
 * Turns a store's language code into a name to show, by searching a small fixed table from top to
 * bottom. A row holds one or two codes and a name in English and French, and the name is read in
 * the language in force at the moment of the call. Codes are compared whole, with no step from a
 * regional code to its bare language or back. A code that no row holds is returned unchanged, so
 * an unknown language still shows as its code.
 */
#include "Strings/LanguageNames.h"

#include "Strings/Text.h"

#include <array>

namespace tallisk::Strings {

namespace {

struct NamedLanguage {
    std::array<std::string_view, 2> codes; // the second empty for a language with one code
    Text name;
};

// Only a code written here matches: "it" and "it-IT" both give "Italian", but "de" finds nothing
// beside "de-DE" and comes back as "de". A code should stand in one row only, since the first
// match wins.
constexpr std::array kLanguageNames{
    NamedLanguage{{"en-US"}, {"English (US)", "anglais (É.-U.)"}},
    NamedLanguage{{"en-GB"}, {"English (UK)", "anglais (R.-U.)"}},
    NamedLanguage{{"en-AU"}, {"English (Australia)", "anglais (Australie)"}},
    NamedLanguage{{"en-CA"}, {"English (Canada)", "anglais (Canada)"}},
    NamedLanguage{{"fr-FR"}, {"French", "français"}},
    NamedLanguage{{"fr-CA"}, {"French (Canada)", "français (Canada)"}},
    NamedLanguage{{"de-DE"}, {"German", "allemand"}},
    NamedLanguage{{"it", "it-IT"}, {"Italian", "italien"}},
    NamedLanguage{{"es-ES"}, {"Spanish (Spain)", "espagnol (Espagne)"}},
    NamedLanguage{{"es-MX"}, {"Spanish (Mexico)", "espagnol (Mexique)"}},
    NamedLanguage{{"es-419"}, {"Spanish (Latin America)", "espagnol (Amérique latine)"}},
    NamedLanguage{{"pt-BR"}, {"Portuguese (Brazil)", "portugais (Brésil)"}},
    NamedLanguage{{"pt-PT"}, {"Portuguese (Portugal)", "portugais (Portugal)"}},
    NamedLanguage{{"ja", "ja-JP"}, {"Japanese", "japonais"}},
    NamedLanguage{{"ko", "ko-KR"}, {"Korean", "coréen"}},
    NamedLanguage{{"ru", "ru-RU"}, {"Russian", "russe"}},
    NamedLanguage{{"tr", "tr-TR"}, {"Turkish", "turc"}},
    NamedLanguage{{"zh-Hans", "zh-CN"}, {"Chinese (Simplified)", "chinois simplifié"}},
    NamedLanguage{{"zh-Hant"}, {"Chinese (Traditional)", "chinois traditionnel"}},
    NamedLanguage{{"nl-NL"}, {"Dutch", "néerlandais"}},
    NamedLanguage{{"ar-SA"}, {"Arabic", "arabe"}},
    NamedLanguage{{"vi"}, {"Vietnamese", "vietnamien"}},
    NamedLanguage{{"ca"}, {"Catalan", "catalan"}},
    NamedLanguage{{"uk"}, {"Ukrainian", "ukrainien"}},
    NamedLanguage{{"sv"}, {"Swedish", "suédois"}},
    NamedLanguage{{"no"}, {"Norwegian", "norvégien"}},
    NamedLanguage{{"da"}, {"Danish", "danois"}},
    NamedLanguage{{"fi"}, {"Finnish", "finnois"}},
    NamedLanguage{{"pl"}, {"Polish", "polonais"}},
};

} // namespace

std::string languageName(std::string_view code)
{
    // Rows with one code have an empty second slot, which must be skipped: otherwise an empty code
    // would match the first row and come back as "English (US)".
    for (const NamedLanguage& language : kLanguageNames)
        for (std::string_view known : language.codes)
            if (!known.empty() && known == code) return std::string(language.name());
    return std::string(code);
}

} // namespace tallisk::Strings
