/*
 * Starts the built helper as a child process and exchanges JSON-RPC messages with it, one a line,
 * over two pipes. The constructor fills the data folder and spawns the child, send writes to its
 * input, next gathers its output until a whole line is there, and finish closes the input and
 * waits for the exit status. The tests cover protocol answers, over-long and deeply nested lines,
 * and keyword tracking, whose stored rows are read back after the helper has ended. Many answers
 * are compared as exact text, so key order and spacing count.
 */
#include "Records/Calendar.h"
#include "Records/Day.h"
#include "Records/Market.h"
#include "Records/TrackedApp.h"
#include "Storage/TalliskDatabase.h"

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tallisk {
namespace {

using namespace std::chrono_literals;

// The built helper as an assistant starts it, on a data folder of its own, spoken to line by line
// through its standard input and output.
class MCPProgram {
public:
    // `prepare` writes what the data folder holds before the helper starts.
    explicit MCPProgram(std::vector<std::string> extra = {},
                        const std::function<void(const std::filesystem::path&)>& prepare = {})
    {
        // Runs before the spawn, with the folder already made, so the helper finds the data when
        // it starts.
        if (prepare) {
            std::filesystem::create_directories(data());
            prepare(data());
        }
        int in[2];
        int out[2];
        // The child reads from in[0] and writes to out[1]. O_CLOEXEC closes the original
        // descriptors at exec; a child that kept in[1] would hold its own input open and never see
        // it end.
        if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0)
            throw std::runtime_error("pipe");
        // The child's whole environment is this list and the extra entries; nothing is inherited
        // from the test process.
        std::vector<std::string> variables{
            "TALLISK_DATA_DIR=" + data().string(), "TALLISK_LANGUAGE=en",
            "XDG_CONFIG_HOME=" + (m_folder / "config").string(), "HOME=" + m_folder.path().string(),
            "ASAN_OPTIONS=detect_leaks=1"};
        variables.insert(variables.end(), extra.begin(), extra.end());
        // posix_spawn wants a null-terminated array of mutable pointers. They point into
        // variables, which must not change from here to the spawn.
        std::vector<char*> envp;
        for (auto& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        std::string program = TALLISK_MCP_PROGRAM;
        char* argv[] = {program.data(), nullptr};
        const auto log = (m_folder / "stderr.txt").string();

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The copies made on 0 and 1 do not carry the close-on-exec flag, so they stay open in the
        // helper.
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        posix_spawn_file_actions_addopen(&actions, 2, log.c_str(), O_WRONLY | O_CREAT, 0600);
        const int failed = posix_spawn(&m_child, argv[0], &actions, nullptr, argv, envp.data());
        posix_spawn_file_actions_destroy(&actions);
        // The parent gives up the child's two ends. If it kept out[1], reading m_output would not
        // reach the end after the child exits.
        close(in[0]);
        close(out[1]);
        m_input = in[1];
        m_output = out[0];
        if (failed != 0) throw std::runtime_error("spawn");
    }
    MCPProgram(const MCPProgram&) = delete;
    MCPProgram& operator=(const MCPProgram&) = delete;
    // A child that finish has not reaped is killed and waited for, so no zombie stays. After a
    // finished wait the process id may belong to another process, hence the check of m_waited.
    ~MCPProgram()
    {
        if (m_input >= 0) close(m_input);
        if (m_child > 0 && !m_waited) {
            kill(m_child, SIGKILL);
            waitpid(m_child, nullptr, 0);
        }
        close(m_output);
    }

    std::filesystem::path data() const { return m_folder / "data"; }
    std::string errors() const { return testing::fileBytes(m_folder / "stderr.txt"); }

    // Adds the line end that completes a message; sendBytes sends the text as it stands.
    void send(std::string_view line) { sendBytes(std::string(line) + '\n'); }

    void sendBytes(const std::string& bytes)
    {
        std::size_t written = 0;
        while (written < bytes.size()) {
            // write may take fewer bytes than asked, which matters for the mebibyte lines below,
            // so the loop goes on from the first unsent byte.
            const auto n = write(m_input, bytes.data() + written, bytes.size() - written);
            if (n <= 0) throw std::runtime_error("write");
            written += static_cast<std::size_t>(n);
        }
    }

    // The next answer line; none when none came within the limit.
    std::optional<std::string> next(std::chrono::milliseconds limit = 60s)
    {
        // Fixed once, so output that arrives in small pieces does not extend the wait.
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (true) {
            // One read can bring part of a line or several lines. The first whole line is cut out,
            // and the rest waits in m_buffer for the next call.
            if (const auto end = m_buffer.find('\n'); end != std::string::npos) {
                auto line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left <= 0ms) return std::nullopt;
            pollfd ready{m_output, POLLIN, 0};
            // After a timeout or an interrupted poll, the time left at the top of the loop decides
            // whether to stop.
            if (poll(&ready, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[65536];
            const auto n = read(m_output, chunk, sizeof chunk);
            // At the end of the output, a last piece without a line end is not returned.
            if (n <= 0) return std::nullopt;
            m_buffer.append(chunk, static_cast<std::size_t>(n));
        }
    }

    // Takes the next line as the answer without comparing ids, so earlier answers must have been
    // read first.
    nlohmann::json ask(std::string_view line)
    {
        send(line);
        const auto answer = next();
        if (!answer) throw std::runtime_error("no answer to " + std::string(line));
        return nlohmann::json::parse(*answer);
    }

    // Ends the input and gives the exit status; -1 when it did not end within the limit.
    int finish()
    {
        // The end of its input is what tells the helper to leave. The -1 keeps the destructor from
        // closing the descriptor a second time.
        close(m_input);
        m_input = -1;
        const auto limit = std::chrono::steady_clock::now() + 60s;
        int status = 0;
        while (waitpid(m_child, &status, WNOHANG) == 0) {
            // m_waited is still false here, so the destructor kills and reaps the child.
            if (std::chrono::steady_clock::now() > limit) return -1;
            std::this_thread::sleep_for(10ms);
        }
        m_waited = true;
        // A child ended by a signal also gives -1.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    // Members are destroyed after the destructor's body, so the folder is still there until the
    // child is gone.
    testing::TemporaryFolder m_folder;
    pid_t m_child = 0;
    bool m_waited = false;
    int m_input = -1;
    int m_output = -1;
    // Output already read from the pipe but not yet returned by next.
    std::string m_buffer;
};

TEST(MCPProgram, answersTheProtocolLineByLine)
{
    MCPProgram helper;
    // An empty line is not skipped: it gets a parse error, with a null id since there is none to
    // repeat.
    helper.send("");
    EXPECT_EQ(helper.next(),
              R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})");
    helper.send(R"({"jsonrpc":"2.0","id":7,"method":"ping"})");
    EXPECT_EQ(helper.next(), R"({"id":7,"jsonrpc":"2.0","result":{}})");
    // A client asking for a version the helper does not speak gets the helper's own version, not
    // an error.
    EXPECT_EQ(
        helper
            .ask(
                R"({"jsonrpc":"2.0","id":1,"method":"initialize","params":{"protocolVersion":"2030-01-01","capabilities":{},"clientInfo":{"name":"t","version":"1"}}})")
            .at("result")
            .at("protocolVersion"),
        "2025-06-18");
    helper.send(R"({"jsonrpc":"2.0","id":2,"method":"Initialize"})");
    EXPECT_EQ(
        helper.next(),
        R"({"error":{"code":-32601,"message":"Method not found: Initialize"},"id":2,"jsonrpc":"2.0"})");
    // A batch is refused as a whole: one error line, not an answer for each ping.
    helper.send(
        R"([{"jsonrpc":"2.0","id":3,"method":"ping"},{"jsonrpc":"2.0","id":4,"method":"ping"}])");
    EXPECT_EQ(helper.next(),
              R"({"error":{"code":-32600,"message":"Invalid Request"},"id":null,"jsonrpc":"2.0"})");
    // The notification gets no line: the next line is the ping's after it.
    helper.send(R"({"jsonrpc":"2.0","method":"notifications/initialized"})");
    helper.send(R"({"jsonrpc":"2.0","id":8,"method":"ping"})");
    EXPECT_EQ(helper.next(), R"({"id":8,"jsonrpc":"2.0","result":{}})");
    EXPECT_EQ(
        helper.ask(R"({"jsonrpc":"2.0","id":9,"method":"tools/call","params":{"name":"apps"}})")
            .at("result")
            .at("content")
            .at(0)
            .at("text"),
        "[]");
    EXPECT_EQ(helper.finish(), 0);
    // Nothing is left in the output, so no message was answered twice.
    EXPECT_FALSE(helper.next(100ms));
}

TEST(MCPProgram, refusesALineOverOneMebibyteAndGoesOn)
{
    MCPProgram helper;
    const std::string ping = R"({"jsonrpc":"2.0","id":1,"method":"ping"})";
    // Exactly the limit, padded with blanks that JSON allows: answered.
    helper.send(ping + std::string((1u << 20) - ping.size(), ' '));
    EXPECT_EQ(helper.next(), R"({"id":1,"jsonrpc":"2.0","result":{}})");
    // One blank more makes 1,048,577 bytes without the line end. The id is not recovered, hence
    // null, and the next request shows that the tail of the line is not taken for a new message.
    helper.send(ping + std::string((1u << 20) - ping.size() + 1, ' '));
    EXPECT_EQ(helper.next(),
              R"({"error":{"code":-32700,"message":"Parse error"},"id":null,"jsonrpc":"2.0"})");
    EXPECT_EQ(helper.ask(R"({"id":2,"method":"ping"})").at("id"), 2);
    EXPECT_EQ(helper.finish(), 0);
}

TEST(MCPProgram, refusesALineNestedTooDeepAndGoesOn)
{
    MCPProgram helper;
    const auto invalid = [](std::string_view id) {
        return R"({"error":{"code":-32600,"message":"Invalid Request"},"id":)" + std::string(id) +
               R"(,"jsonrpc":"2.0"})";
    };
    // Opening and closing brackets come to 400,000 bytes, well under the line limit, so the
    // refusal is due to depth alone. The id is still repeated in the error.
    const std::size_t deep = 200'000;
    helper.send(R"({"id":3,"method":"tools/call","params":{"name":"apps","arguments":{"a":)" +
                std::string(deep, '[') + std::string(deep, ']') + "}}}");
    EXPECT_EQ(helper.next(), invalid("3"));
    // A whole mebibyte of nesting, the longest line read.
    const std::size_t half = 1u << 19;
    helper.send(std::string(half, '[') + std::string(half, ']'));
    // Invalid Request, not Parse error, shows the line passed the length limit; an outer array has
    // no id to give back.
    EXPECT_EQ(helper.next(), invalid("null"));
    EXPECT_EQ(helper.ask(R"({"id":4,"method":"ping"})").at("id"), 4);
    EXPECT_EQ(helper.finish(), 0);
}

TEST(MCPProgram, answersALastLineWithoutItsLineEnd)
{
    MCPProgram helper;
    // Without a line end the helper can take this as complete only when its input ends, so finish
    // comes before next. The answer waits in the pipe after the child has exited.
    helper.sendBytes(R"({"id":4,"method":"ping"})");
    EXPECT_EQ(helper.finish(), 0);
    EXPECT_EQ(helper.next(), R"({"id":4,"jsonrpc":"2.0","result":{}})");
}

// The text of a tool call's result, or its error sentence.
std::string toolText(MCPProgram& helper, int id, std::string_view name,
                     const nlohmann::json& arguments)
{
    const nlohmann::json call{{"jsonrpc", "2.0"},
                              {"id", id},
                              {"method", "tools/call"},
                              {"params", {{"name", name}, {"arguments", arguments}}}};
    // A tool's refusal also arrives as text inside the result. A protocol error has no result, so
    // at throws and the test fails.
    return helper.ask(call.dump()).at("result").at("content").at(0).at("text");
}

TEST(MCPProgram, tracksKeywordsInItsDataFolderWithinItsBudget)
{
    // The seeding database is closed when the callback returns, before the helper opens the same
    // file. The variable sets the budget to two additions.
    MCPProgram helper({"TALLISK_MCP_WRITES=2"}, [](const std::filesystem::path& data) {
        TalliskDatabase db(data / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout);
        db.upsert(
            TrackedApp{std::nullopt, Store::appStore, "123456789", "Lux", true, std::nullopt});
    });
    const auto today = Day::of(std::chrono::system_clock::now(), Calendar::current()).string();

    const auto added = nlohmann::json::parse(
        toolText(helper, 1, "track_keyword", {{"phrase", "light meter"}, {"country", "us"}}));
    EXPECT_EQ(added.at("first_rank"), "with the next daily measurement");
    EXPECT_EQ(added.at("since"), today);
    // Other case and a doubled blank still name the phrase tracked above. The repeat costs nothing
    // from the budget, as the next call shows.
    EXPECT_EQ(nlohmann::json::parse(toolText(helper, 2, "track_keyword",
                                             {{"phrase", "Light  Meter"}, {"country", "us"}}))
                  .at("already_tracked"),
              true);
    // The second real addition, after light meter, still fits the budget of two; exposure would be
    // the third and is refused.
    EXPECT_FALSE(toolText(helper, 3, "track_keyword", {{"phrase", "lux meter"}, {"country", "us"}})
                     .starts_with("This session"));
    EXPECT_EQ(toolText(helper, 4, "track_keyword", {{"phrase", "exposure"}, {"country", "us"}}),
              "This session already added 2 keywords or competitors, the most one session adds. "
              "Check them in Ranquill, then start the assistant again to add more.");

    const auto history = nlohmann::json::parse(
        toolText(helper, 5, "keyword_history",
                 {{"phrase", "light meter"}, {"country", "us"}, {"days", 100000}}));
    // The number of days is held between 1 and 3650: 100000 gives 3650 entries, and 0 below gives
    // one.
    EXPECT_EQ(history.at("series").size(), 3650u);
    EXPECT_EQ(
        nlohmann::json::parse(toolText(helper, 6, "keyword_history",
                                       {{"phrase", "light meter"}, {"country", "us"}, {"days", 0}}))
            .at("series")
            .size(),
        1u);
    // Tracking belongs to one country: the phrase was added for us, so de has no history.
    EXPECT_EQ(
        toolText(helper, 7, "keyword_history", {{"phrase", "light meter"}, {"country", "de"}}),
        "« light meter » is not tracked for Lux in de");
    EXPECT_EQ(helper.finish(), 0);

    TalliskDatabase db(helper.data() / "tallisk.sqlite", TalliskDatabase::backgroundBusyTimeout);
    const auto rows = db.trackings();
    // The repeated and the refused phrase left no row, so light meter and lux meter are all there
    // is.
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].phrase.text, "light meter");
    EXPECT_EQ(rows[0].since.string(), today);
}

} // namespace
} // namespace tallisk
