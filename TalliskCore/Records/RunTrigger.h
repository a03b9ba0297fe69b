#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// What started a measurement run. Stored and coded by its raw text, the case name; the run row's
// trigger column holds it (results taken from the backup service are recorded with "server",
// which is not a case).
enum class RunTrigger { schedule, login, interval, manual };

inline constexpr std::array kAllRunTriggers{RunTrigger::schedule, RunTrigger::login,
                                            RunTrigger::interval, RunTrigger::manual};

std::string_view rawValue(RunTrigger trigger);
// The trigger text of the run rows written for days taken from the backup service: not this
// computer's own measuring.
inline constexpr std::string_view kServerTrigger = "server";
// Exact, case-sensitive match of a raw text; none otherwise.
std::optional<RunTrigger> runTriggerFromRaw(std::string_view raw);

void to_json(nlohmann::json& json, RunTrigger trigger);
void from_json(const nlohmann::json& json, RunTrigger& trigger);

} // namespace tallisk
