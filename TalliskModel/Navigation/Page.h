#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// The page the main window shows, with what that page needs to find its data. Pages are compared
// by case and payload and never sorted.
struct Page {
    struct Today { // the day page of a product
        std::string productID;
        bool operator==(const Today&) const = default;
    };
    struct KeywordTable {
        bool operator==(const KeywordTable&) const = default;
    };
    struct Keyword { // one tracked phrase of one tracked app
        std::int64_t appID = 0;
        std::int64_t phraseID = 0;
        bool operator==(const Keyword&) const = default;
    };
    struct Market { // one app in one country
        std::int64_t appID = 0;
        std::string country;
        bool operator==(const Market&) const = default;
    };
    struct NameWatch { // another app that shows up when the app's name is searched
        std::int64_t appID = 0;
        std::string storeID; // the other app's
        bool operator==(const NameWatch&) const = default;
    };
    struct Ideas {
        bool operator==(const Ideas&) const = default;
    };
    struct NextSteps {
        bool operator==(const NextSteps&) const = default;
    };
    struct Proposer {
        bool operator==(const Proposer&) const = default;
    };
    struct StoreHistory {
        bool operator==(const StoreHistory&) const = default;
    };
    struct Competitors {
        bool operator==(const Competitors&) const = default;
    };
    struct Apps {
        bool operator==(const Apps&) const = default;
    };
    struct Settings {
        bool operator==(const Settings&) const = default;
    };
    struct Experiment {
        std::string productID;
        std::int64_t experimentID = 0;
        bool operator==(const Experiment&) const = default;
    };
    struct Reviews {
        bool operator==(const Reviews&) const = default;
    };
    struct LaunchPlan { // the plan of an app not yet released
        bool operator==(const LaunchPlan&) const = default;
    };
    struct Niche {
        bool operator==(const Niche&) const = default;
    };

    using Value = std::variant<Today, KeywordTable, Keyword, Market, NameWatch, Ideas, NextSteps,
                               Proposer, StoreHistory, Competitors, Apps, Settings, Experiment,
                               Reviews, LaunchPlan, Niche>;
    Value value = KeywordTable{};

    static Page today(std::string productID) { return {Today{std::move(productID)}}; }
    static Page keywordTable() { return {KeywordTable{}}; }
    static Page keyword(std::int64_t appID, std::int64_t phraseID)
    {
        return {Keyword{appID, phraseID}};
    }
    static Page market(std::int64_t appID, std::string country)
    {
        return {Market{appID, std::move(country)}};
    }
    static Page nameWatch(std::int64_t appID, std::string storeID)
    {
        return {NameWatch{appID, std::move(storeID)}};
    }
    static Page ideas() { return {Ideas{}}; }
    static Page nextSteps() { return {NextSteps{}}; }
    static Page proposer() { return {Proposer{}}; }
    static Page storeHistory() { return {StoreHistory{}}; }
    static Page competitors() { return {Competitors{}}; }
    static Page apps() { return {Apps{}}; }
    static Page settings() { return {Settings{}}; }
    static Page experiment(std::string productID, std::int64_t experimentID)
    {
        return {Experiment{std::move(productID), experimentID}};
    }
    static Page reviews() { return {Reviews{}}; }
    static Page launchPlan() { return {LaunchPlan{}}; }
    static Page niche() { return {Niche{}}; }

    template <typename Case> bool is() const { return std::holds_alternative<Case>(value); }
    template <typename Case> const Case* as() const { return std::get_if<Case>(&value); }

    // The detail pages of one app: keyword, market and name watch.
    bool isUnderDayPage() const;
    // The app a detail page belongs to; none on every other page.
    std::optional<std::int64_t> detailAppID() const;

    bool operator==(const Page&) const = default;
};

} // namespace tallisk

template <> struct std::hash<tallisk::Page> {
    std::size_t operator()(const tallisk::Page& page) const noexcept;
};
