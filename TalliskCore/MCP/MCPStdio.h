#pragma once

#include <cstddef>
#include <cstdio>

namespace tallisk {

class MCPServer;

// The protocol's standard input and output transport: one message a line in, one answer a line
// out. Messages are handled on a few threads at once, so a slow store request holds up no ping;
// answers are written whole, one at a time, and flushed.
namespace MCPStdio {

// A longer line is refused as a parse error, unread, so no assistant can make the helper hold
// more than this of one message.
inline constexpr std::size_t kLineLimit = 1 << 20;
inline constexpr std::size_t kWorkers = 4;

// Answers every line of `input` until its end, then returns once every answer is written.
void serve(const MCPServer& server, std::FILE* input, std::FILE* output);

} // namespace MCPStdio

} // namespace tallisk
