#pragma once

#include "Records/FailureReason.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallisk {

// Why a measurement was not attempted. Stored and coded by its stored name, the case name.
enum class SkipReason {
    noRunThatDay,   // no measurement run took place that day
    notTrackedYet,  // the app did not yet track the phrase on that day
    marketDisabled, // the phrase's market is switched off
};

inline constexpr std::array kAllSkipReasons{SkipReason::noRunThatDay, SkipReason::notTrackedYet,
                                            SkipReason::marketDisabled};

std::string_view rawValue(SkipReason reason);
std::optional<SkipReason> skipReasonFromRaw(std::string_view raw);

void to_json(nlohmann::json& json, SkipReason reason);
void from_json(const nlohmann::json& json, SkipReason& reason);

// The outcome of one measurement of one app on one phrase.
struct ObservationStatus {
    // The payloads have no default member initialisers: nested in this class, GCC would then not
    // count ObservationStatus as default-constructible. The variant value-initialises them.

    // Found at `rank` (from 1). `min` and `max` bound the samples a day's final value rests on; a
    // single sample has neither.
    struct Measured {
        std::int64_t rank;
        std::optional<std::int64_t> min;
        std::optional<std::int64_t> max;
        bool operator==(const Measured&) const = default;
    };
    // Not among the first `cap` results (the store's search cap).
    struct NotRanked {
        std::int64_t cap;
        bool operator==(const NotRanked&) const = default;
    };
    // The store searched `to` instead; `rank` in those results when the app is among them.
    struct Corrected {
        std::string to;
        std::optional<std::int64_t> rank;
        bool operator==(const Corrected&) const = default;
    };
    // In doubt because a check of that day and market failed; `reason` names the check.
    struct Suspect {
        std::string reason;
        std::optional<std::int64_t> rank;
        bool operator==(const Suspect&) const = default;
    };
    struct Failed {
        FailureReason reason;
        bool operator==(const Failed&) const = default;
    };
    struct Skipped {
        SkipReason reason;
        bool operator==(const Skipped&) const = default;
    };

    enum class Case { measured, notRanked, corrected, suspect, failed, skipped };

    std::variant<Measured, NotRanked, Corrected, Suspect, Failed, Skipped> value;

    static ObservationStatus measured(std::int64_t rank, std::optional<std::int64_t> min = {},
                                      std::optional<std::int64_t> max = {});
    static ObservationStatus notRanked(std::int64_t cap);
    static ObservationStatus corrected(std::string to, std::optional<std::int64_t> rank);
    static ObservationStatus suspect(std::string reason, std::optional<std::int64_t> rank);
    static ObservationStatus failed(FailureReason reason);
    static ObservationStatus skipped(SkipReason reason);

    Case statusCase() const noexcept { return static_cast<Case>(value.index()); }
    // The case's payload, or nullptr when the status is another case.
    template <typename Payload> const Payload* as() const noexcept
    {
        return std::get_if<Payload>(&value);
    }

    bool operator==(const ObservationStatus&) const = default;
};

// The case name: "measured", "notRanked", "corrected", "suspect", "failed", "skipped".
std::string_view caseName(ObservationStatus::Case statusCase);

// JSON: one key, the case name, holding the carried values ({"measured":{"rank":3}},
// {"failed":{"_0":"offline"}}); optional values only when present.
void to_json(nlohmann::json& json, const ObservationStatus& status);
void from_json(const nlohmann::json& json, ObservationStatus& status);

} // namespace tallisk

template <> struct std::hash<tallisk::ObservationStatus> {
    std::size_t operator()(const tallisk::ObservationStatus& status) const noexcept;
};
