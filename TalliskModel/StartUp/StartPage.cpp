/*
 * Reads from the environment what the window should open first and whether it starts on Google
 * Play. An unset variable, or a value that does not split in two, gives no start page.
 */
#include "StartUp/StartPage.h"

#include "StartUp/PageCodes.h"

#include <string_view>

namespace tallisk {

namespace {

std::optional<std::string> variable(const Environment& environment, std::string_view name)
{
    const auto found = environment.find(name);
    if (found == environment.end()) return std::nullopt;
    return found->second;
}

} // namespace

std::optional<StartPage> StartPage::from(const Environment& environment)
{
    const auto open = variable(environment, "TALLISK_OPEN");
    if (!open) return std::nullopt;
    const auto parts = PageCodes::pieces(*open);
    if (parts.size() != 2) return std::nullopt;

    StartPage start;
    start.first = parts[0];
    start.second = parts[1];
    if (start.first == "pays") {
        start.kind = Kind::country;
    } else if (start.first == "reglages") {
        start.kind = Kind::settings;
    } else if (start.first == "idees") {
        start.kind = Kind::ideas;
        start.ideasCountry = variable(environment, "TALLISK_IDEAS_COUNTRY").value_or("");
        // An unset variable compares unequal to "1", so the check stays off.
        start.checkIdeas = variable(environment, "TALLISK_IDEAS_CHECK") == "1";
    } else {
        // Every other first part is taken as a keyword, so a mistyped code is not refused.
        start.kind = Kind::keyword;
    }
    return start;
}

bool startsOnGooglePlay(const Environment& environment)
{
    return variable(environment, "TALLISK_STORE") == "android";
}

} // namespace tallisk
