// Speaks to the built MCP helper through the official client library: connects (initialize, then
// the initialized notification), lists the tools and calls "apps". Exits 0 when every answer is
// as expected, 1 otherwise.
//   node mcp-sdk-client.cjs <folder holding node_modules> <helper> <temporary folder>
const path = require("path");

const [sdkFolder, helper, folder] = process.argv.slice(2);
const sdk = path.join(path.resolve(sdkFolder), "node_modules", "@modelcontextprotocol", "sdk", "dist", "cjs");
const { Client } = require(path.join(sdk, "client", "index.js"));
const { StdioClientTransport } = require(path.join(sdk, "client", "stdio.js"));

function expect(condition, what) {
    if (!condition) throw new Error(what);
}

(async () => {
    const transport = new StdioClientTransport({
        command: helper,
        env: {
            TALLISK_DATA_DIR: path.join(folder, "data"),
            TALLISK_LANGUAGE: "en",
            XDG_CONFIG_HOME: path.join(folder, "config"),
            HOME: folder,
            ASAN_OPTIONS: "detect_leaks=1",
        },
        stderr: "inherit",
    });
    const client = new Client({ name: "ranquill-test", version: "1.0.0" });
    await client.connect(transport);
    expect(client.getServerVersion().name === "ran-quill", "the server's name");

    const { tools } = await client.listTools();
    expect(tools.length === 9, `nine tools, not ${tools.length}`);
    expect(tools[0].name === "apps" && tools[8].name === "follow_competitor", "the tools' order");

    const apps = await client.callTool({ name: "apps", arguments: {} });
    expect(apps.isError === false, "apps succeeds");
    expect(apps.content[0].type === "text" && apps.content[0].text === "[]", "no app yet");

    const status = await client.callTool({ name: "status", arguments: {} });
    expect(status.structuredContent && Array.isArray(status.structuredContent.apps),
           "status carries structured content");

    await client.close();
    console.log("MCP client library: connected, listed 9 tools, called apps");
})().catch((error) => {
    console.error(error);
    process.exit(1);
});
