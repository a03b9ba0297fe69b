/*
 * Fills the variable lines of a bug report mail and the two messages around it: the help of the
 * button, and the notice shown when the report was copied instead. Each function returns one
 * separate piece of text; putting the pieces in order and sending them is left to the caller.
 */
#include "Strings/BugReport.h"

namespace tallisk::Strings::BugReport {

namespace {

constexpr Text kButtonHelp{
    "Opens an email to {address} with what Ranquill knows of this computer, for context. You "
    "read it before sending.",
    "Ouvre un e-mail à {address} avec ce que Ranquill sait de cet ordinateur, pour le contexte. "
    "Tu le relis avant d'envoyer."};
constexpr Text kCopied{
    "No mail app opened: the report is copied. Paste it into an email to {address}.",
    "Aucune app de mail ne s'est ouverte : le rapport est copié. Colle-le dans un e-mail à "
    "{address}."};
constexpr Text kSubject{"Bug in Ranquill {version}", "Bug dans Ranquill {version}"};
constexpr Text kInterface{"Interface: {name}", "Interface : {name}"};
// Starts with its own separator, so that the line reads correctly with or without this part.
constexpr Text kRegion{" · region {region}", " · région {region}"};
constexpr Text kApps{
    "Apps: {mine} yours, {others} followed · {keywords} keywords · {countries} countries",
    "Applis : {mine} à toi, {others} suivies · {keywords} mots-clés · {countries} pays"};
constexpr Text kLastMeasurement{"Last measurement: {text}", "Dernière mesure : {text}"};
constexpr Text kPage{"Page on screen: {title}", "Page à l'écran : {title}"};

} // namespace

std::string buttonHelp(std::string_view address)
{
    return fill(kButtonHelp(), {{"address", address}});
}

std::string copied(std::string_view address)
{
    return fill(kCopied(), {{"address", address}});
}

std::string subject(std::string_view version)
{
    return fill(kSubject(), {{"version", version}});
}

std::string interface(std::string_view name, const std::optional<std::string>& region)
{
    auto text = fill(kInterface(), {{"name", name}});
    // The region is appended only when there is one: "English" with "FR" gives "Interface: English
    // · region FR", and without a region the line stops after the name.
    if (region) {
        text += fill(kRegion(), {{"region", *region}});
    }
    return text;
}

std::string apps(std::int64_t mine, std::int64_t others, std::int64_t keywords,
                 std::int64_t countries)
{
    // The four counts share one type, so the compiler can't catch two swapped arguments; the keys
    // here tie each to its place in the sentence.
    return fill(kApps(), {{"mine", digits(mine)},
                          {"others", digits(others)},
                          {"keywords", digits(keywords)},
                          {"countries", digits(countries)}});
}

std::string lastMeasurement(std::string_view text)
{
    return fill(kLastMeasurement(), {{"text", text}});
}

std::string page(std::string_view title)
{
    return fill(kPage(), {{"title", title}});
}

} // namespace tallisk::Strings::BugReport
