#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallisk {

// Starts `program` with `arguments` once the calling process has ended, from a detached process
// that waits on a pid file descriptor of the caller: unlike polling a process number, which the
// system may hand to another process meanwhile, the descriptor names this process alone. Returns
// as soon as the waiting process is in place. Throws std::system_error when `program` cannot be
// run or the waiting process cannot be started.
void startAfterExit(const std::filesystem::path& program,
                    const std::vector<std::string>& arguments = {});

} // namespace tallisk
