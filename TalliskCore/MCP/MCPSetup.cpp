#include "MCP/MCPSetup.h"

#include <nlohmann/json.hpp>

namespace tallisk::MCPSetup {

std::filesystem::path server(const std::filesystem::path& app)
{
    // A folder given with its trailing slash names the same helper.
    auto folder = app;
    if (!folder.has_filename() && folder.has_relative_path()) folder = folder.parent_path();
    return folder / executable;
}

std::string config(const std::filesystem::path& app)
{
    const nlohmann::json text{{"mcpServers", {{"ran-quill", {{"command", server(app).string()}}}}}};
    return text.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}

} // namespace tallisk::MCPSetup
