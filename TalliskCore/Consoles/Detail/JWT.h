#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <string>

namespace tallisk::jwt {

// Whole seconds since 1970 at `now`, cut toward zero (also before 1970).
std::int64_t issuedAt(std::chrono::system_clock::time_point now);

// Base64url(compact header) + "." + Base64url(compact claims): members sorted, "/" not escaped.
std::string signingInput(const nlohmann::json& header, const nlohmann::json& claims);

} // namespace tallisk::jwt
