#pragma once

#include "Base/Environment.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The page a launch asks to open first, from TALLISK_OPEN: "pays|<country>", "reglages|<any>",
// "idees|<seed>" or "<phrase text>|<country>". Empty parts ("|pays||fr|") do not count, and only a
// value of exactly two parts asks for anything; the first part is compared exactly.
struct StartPage {
    enum class Kind { country, settings, ideas, keyword };

    Kind kind = Kind::settings;
    std::string first;
    std::string second;
    // For the ideas: TALLISK_IDEAS_COUNTRY (empty when unset), and whether TALLISK_IDEAS_CHECK
    // is exactly "1".
    std::string ideasCountry;
    bool checkIdeas = false;

    static std::optional<StartPage> from(const Environment& environment);

    bool operator==(const StartPage&) const = default;
};

// TALLISK_STORE exactly "android": the first page shows Google Play.
bool startsOnGooglePlay(const Environment& environment);

namespace PageCodes {

// The pieces of `text` between "|" signs, empty ones dropped.
std::vector<std::string> pieces(std::string_view text);

} // namespace PageCodes

} // namespace tallisk
