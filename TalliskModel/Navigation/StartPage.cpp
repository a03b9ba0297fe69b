/*
 * Works out from the launch environment what to show first. StartPage::from splits TALLISK_OPEN
 * with PageCodes::pieces and takes the kind from the first part, while startsOnGooglePlay reads
 * its own variable independently.
 */
#include "Navigation/StartPage.h"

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
        // An unset variable gives an empty optional, which compares unequal to "1".
        start.checkIdeas = variable(environment, "TALLISK_IDEAS_CHECK") == "1";
    } else {
        // Any other first part is a phrase, so "Pays|fr" asks for the keyword "Pays".
        start.kind = Kind::keyword;
    }
    return start;
}

namespace PageCodes {

std::vector<std::string> pieces(std::string_view text)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    // For "|pays||fr|" the empty stretches are skipped and "pays" and "fr" are kept. The last bar
    // leaves start equal to the size, where find reports no bar and the loop ends.
    while (start <= text.size()) {
        const auto bar = text.find('|', start);
        const auto end = bar == std::string_view::npos ? text.size() : bar;
        if (end > start) out.emplace_back(text.substr(start, end - start));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    return out;
}

} // namespace PageCodes

bool startsOnGooglePlay(const Environment& environment)
{
    return variable(environment, "TALLISK_STORE") == "android";
}

} // namespace tallisk
