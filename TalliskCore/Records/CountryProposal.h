#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {

// A country proposed for measuring the user's app, with why.
struct CountryProposal {
    // One reason, listed within a proposal in the order of the kinds.
    struct Reason {
        enum class Kind { ratings, languages, macRegion };

        Kind kind = Kind::ratings;
        std::int64_t count = 0;             // ratings: the app's ratings there, at least 1
        std::vector<std::string> languages; // languages: the app's languages spoken there

        static Reason ratings(std::int64_t count) { return {Kind::ratings, count, {}}; }
        static Reason inLanguages(std::vector<std::string> languages)
        {
            return {Kind::languages, 0, std::move(languages)};
        }
        // The country is the computer's own region.
        static Reason macRegion() { return {Kind::macRegion, 0, {}}; }

        bool operator==(const Reason&) const = default;
    };

    std::string country;
    std::vector<Reason> reasons; // never empty

    // The count of the first ratings reason; none when there is none.
    std::optional<std::int64_t> ratings() const;

    bool operator==(const CountryProposal&) const = default;
};

} // namespace tallisk
