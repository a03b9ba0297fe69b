#pragma once

#include <string>
#include <vector>

namespace tallisk {

// One store language a listing is proposed and written in.
struct ProposalLanguage {
    std::string country; // the country proposed for: a storefront, or a Play group's first country
    std::string locale;  // an App Store locale, or a Play language such as "pt-BR"
    std::vector<std::string> countries; // every country this one listing serves, `country` first

    bool operator==(const ProposalLanguage&) const = default;
};

} // namespace tallisk
