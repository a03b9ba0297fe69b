#pragma once

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <optional>
#include <string_view>

namespace tallisk {

// The App Store's top charts of a category; stored as "free", "paid" and "grossing".
enum class ChartKind { topFree, topPaid, topGrossing };

// Every chart, in the order screens and jobs list them.
inline constexpr std::array kAllChartKinds{ChartKind::topFree, ChartKind::topPaid,
                                           ChartKind::topGrossing};

// Stored name: "free", "paid", "grossing"; every chart reading and JSON value holds it.
std::string_view rawValue(ChartKind kind);
// Exact match of a stored name, letter case included; anything else gives none.
std::optional<ChartKind> chartKindFromRaw(std::string_view raw);

// JSON: the stored name as one string. Decoding an unknown name is a data-corruption error, a
// value that is no string a type mismatch.
void to_json(nlohmann::json& json, ChartKind kind);
void from_json(const nlohmann::json& json, ChartKind& kind);

} // namespace tallisk
