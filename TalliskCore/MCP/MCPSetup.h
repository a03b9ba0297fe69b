#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tallisk {

// Where an assistant finds the MCP helper, and the configuration text the user pastes into the
// assistant's list of servers. The helper is installed in the application's folder, beside the
// window program and the background agent.
namespace MCPSetup {

inline constexpr std::string_view executable = "ran-quill-mcp";

// The helper inside the application folder `app`.
std::filesystem::path server(const std::filesystem::path& app);
// {"mcpServers": {"ran-quill": {"command": <the helper's path>}}}, indented by two spaces, with no
// line end after the last brace.
std::string config(const std::filesystem::path& app);

} // namespace MCPSetup

} // namespace tallisk
