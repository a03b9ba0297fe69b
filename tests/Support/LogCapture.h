#pragma once

#include <memory>
#include <sstream>
#include <string>

namespace spdlog {
class logger;
}

namespace tallisk::testing {

// While it lives, what the core logs at info level and above goes here instead of the default
// logger's sink, as bare lines (the message only, ended by a line feed); the previous default
// logger is put back at the end. One capture at a time.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    ~LogCapture();

    // Everything logged so far.
    std::string lines() const;

private:
    std::shared_ptr<spdlog::logger> m_previous;
    std::shared_ptr<std::ostringstream> m_lines;
};

} // namespace tallisk::testing
