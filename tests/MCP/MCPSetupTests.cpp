/*
 * Compares the helper path and the configuration built for an application folder with literal
 * text, so indentation, key names and escaping are all part of what is held fixed.
 */
#include "MCP/MCPSetup.h"

#include <gtest/gtest.h>

namespace tallisk {
namespace {

TEST(MCPSetup, namesTheHelperInTheApplicationFolder)
{
    EXPECT_EQ(MCPSetup::config("/home/ana/.local/lib/ranquill"),
              "{\n"
              "  \"mcpServers\": {\n"
              "    \"ran-quill\": {\n"
              "      \"command\": \"/home/ana/.local/lib/ranquill/ran-quill-mcp\"\n"
              "    }\n"
              "  }\n"
              "}");
}

TEST(MCPSetup, keepsThePathAsItIs)
{
    // One slash stands before the helper whether or not the folder ends in one.
    EXPECT_EQ(MCPSetup::server("/opt/My Apps/Rañquill/"), "/opt/My Apps/Rañquill/ran-quill-mcp");
    EXPECT_EQ(MCPSetup::server("/opt/My Apps/Rañquill"), "/opt/My Apps/Rañquill/ran-quill-mcp");
    const auto text = MCPSetup::config("/opt/My Apps/Rañquill");
    EXPECT_NE(text.find("\"/opt/My Apps/Rañquill/ran-quill-mcp\""), std::string::npos) << text;
    // A quote in the folder has to arrive as backslash and quote, or the JSON string would end
    // early.
    EXPECT_NE(MCPSetup::config("/opt/a\"b").find(R"("/opt/a\"b/ran-quill-mcp")"), text.npos);
}

} // namespace
} // namespace tallisk
