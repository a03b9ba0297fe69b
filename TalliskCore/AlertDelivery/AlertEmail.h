#pragma once

#include "Records/ListingField.h"
#include "Records/Store.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace tallisk {

// One alert mail as the maker's mail relay receives it: the relay composes and sends the message,
// the program only tells it what happened. Each case carries exactly the facts the relay needs;
// `object` is what goes to the relay, with the limits below applied whatever the builders gave.
// Texts (store, app and competitor names, listing texts) are data: they are written as JSON
// strings and never interpreted.
struct AlertEmail {
    enum class Problem { notAnswering, blocked };

    // One line of a daily summary. `from` and `to` are ranks; none when the app was not ranked.
    struct Move {
        std::string app;
        std::string keyword;
        std::string country;
        std::optional<std::int64_t> from;
        std::optional<std::int64_t> to;
        bool operator==(const Move&) const = default;
    };

    // One better keyword; the scores are on a scale of 0 to 100.
    struct Find {
        std::string phrase;
        std::int64_t popularity = 0;
        std::int64_t difficulty = 0;
        std::string country;
        bool operator==(const Find&) const = default;
    };

    struct StoreProblem {
        Store store = Store::appStore;
        Problem problem = Problem::notAnswering;
        bool operator==(const StoreProblem&) const = default;
    };
    // The lines shown and how many further moves were left out.
    struct DailySummary {
        std::vector<Move> lines;
        std::int64_t more = 0;
        bool operator==(const DailySummary&) const = default;
    };
    // A competitor changed one field of its listing, seen in `countries`.
    struct RivalListingChanged {
        std::string competitor;
        ListingField field = ListingField::name;
        std::optional<std::string> oldValue;
        std::optional<std::string> newValue;
        std::vector<std::string> countries;
        bool operator==(const RivalListingChanged&) const = default;
    };
    // Another app shows up when the user's app name is searched in `country`.
    struct NameIntruder {
        std::string intruder;
        std::string app;
        std::string country;
        std::int64_t intruderRank = 0;
        std::optional<std::int64_t> appRank;
        bool operator==(const NameIntruder&) const = default;
    };
    struct BetterKeywords {
        std::string app;
        std::vector<Find> keywords;
        bool operator==(const BetterKeywords&) const = default;
    };

    using Payload =
        std::variant<StoreProblem, DailySummary, RivalListingChanged, NameIntruder, BetterKeywords>;

    // The most lines a daily summary carries, and the most keywords a better-keywords mail does.
    static constexpr std::size_t summaryLines = 10;
    static constexpr std::size_t keywordsAtMost = 5;

    Payload payload;

    // The day's moves, already in the order they are shown; none for no moves.
    static std::optional<AlertEmail> summary(const std::vector<Move>& moves);

    // The relay's word for the kind: "store_problem", "daily_summary", ...
    std::string_view kind() const;
    // The JSON object the relay receives; always holds "kind". Country codes are lower-cased,
    // scores clamped to 0...100, the lists cut to their limits (summary lines left out are added
    // to "more"); an absent rank of a move is null, every other absent value is left out.
    nlohmann::json object() const;

    bool operator==(const AlertEmail&) const = default;
};

// "not_answering", "blocked".
std::string_view rawValue(AlertEmail::Problem problem);
// Exactly one of the two raw values; anything else gives none.
std::optional<AlertEmail::Problem> alertProblemFromRaw(std::string_view raw);

} // namespace tallisk
