/*
 * Swaps spdlog's process-wide default logger for one that writes into a string stream, and puts
 * the earlier one back on destruction.
 */
#include "Support/LogCapture.h"

#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>

namespace tallisk::testing {

LogCapture::LogCapture()
    : m_previous(spdlog::default_logger()), m_lines(std::make_shared<std::ostringstream>())
{
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(*m_lines);
    auto logger = std::make_shared<spdlog::logger>("capture", std::move(sink));
    // With the bare message as pattern, a test can compare whole lines, free of time and level.
    logger->set_pattern("%v");
    logger->set_level(spdlog::level::info);
    spdlog::set_default_logger(std::move(logger));
}

LogCapture::~LogCapture()
{
    spdlog::set_default_logger(m_previous);
}

std::string LogCapture::lines() const
{
    spdlog::default_logger()->flush();
    return m_lines->str();
}

} // namespace tallisk::testing
