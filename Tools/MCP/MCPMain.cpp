// The MCP helper an AI assistant starts: `ran-quill-mcp`, with no arguments. It serves the MCP
// server over standard input and output, one JSON-RPC message a line, on the data folder the
// window uses (`TALLISK_DATA_DIR` names another), until its input ends. Its log lines go to
// standard error only: standard output carries the protocol and nothing else.
//
// TALLISK_MCP_WRITES sets how many keywords and competitors one run may add (20 when unset).
// Exit status 0 at the end of input; 1 when the data folder or the database cannot be opened.

#include "Agent/Runtime.h"
#include "Base/AppIdentity.h"
#include "Base/Environment.h"
#include "Base/SystemSleeper.h"
#include "Countries/OnboardingCountries.h"
#include "FirstRun/AppAdder.h"
#include "FirstRun/AppReference.h"
#include "MCP/MCPPacer.h"
#include "MCP/MCPServer.h"
#include "MCP/MCPStdio.h"
#include "Platform/FilePreferences.h"
#include "Platform/HealthMarks.h"
#include "Storage/DataPaths.h"
#include "StoreAccess/Transport/CurlTransport.h"
#include "Strings/Errors.h"
#include "Strings/Language.h"

#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>

using namespace tallisk;

namespace {

constexpr int kFailed = 1;
constexpr std::int64_t kDefaultWrites = 20;

std::int64_t writes(const Environment& environment)
{
    const auto text = nonEmpty(environment, "TALLISK_MCP_WRITES");
    if (!text) return kDefaultWrites;
    std::int64_t count = 0;
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), count);
    if (error != std::errc() || end != text->data() + text->size() || count < 0)
        return kDefaultWrites;
    return count;
}

} // namespace

int main()
{
    spdlog::set_default_logger(spdlog::stderr_logger_mt("mcp"));

    const auto environment = processEnvironment();
    const auto& identity = AppIdentity::current();
    FilePreferences preferences(FilePreferences::location(environment, identity));
    Strings::setProcessLanguage(languageChoice::forThisProcess(
        environment, preferences.string(languageChoice::storageKey)));
    PreferencesHealthMarks marks(preferences);
    SystemSleeper sleeper;
    const auto calendar = Calendar::current();
    CurlTransport transport(Runtime::storeTimeout, Runtime::storeResourceTimeout);

    try {
        Runtime runtime(DataPaths::from(environment, identity), calendar,
                        TalliskDatabase::backgroundBusyTimeout, sleeper, transport,
                        Runtime::liveProbe(), marks);
        MCPPacer pacer(sleeper);
        MCPStoreAccess access;
        access.search = &runtime.search();
        // A store request here answers an assistant that waits: impatient, no long retries.
        access.add = [&runtime](const AppReference& reference, std::optional<Store> as,
                                std::string_view country) {
            const auto store = reference.kind == AppReference::Kind::googlePlay
                                   ? Store::googlePlay
                                   : as.value_or(Store::appStore);
            const auto market = OnboardingCountries::market(country, store);
            return AppAdder::add(reference, as, false, std::nullopt, runtime.db(),
                                 runtime.fetcher(), country, market ? market->language : "en",
                                 FetchScope::userAction());
        };
        access.pace = [&pacer] { pacer.wait(); };
        const MCPServer server(
            runtime.db(), [&sleeper, calendar] { return Day::of(sleeper.now(), calendar); },
            calendar, access, writes(environment));
        MCPStdio::serve(server, stdin, stdout);
        return 0;
    } catch (const std::exception& error) {
        spdlog::error("The MCP server can't start: {}", Strings::Errors::plain(error));
        return kFailed;
    }
}
