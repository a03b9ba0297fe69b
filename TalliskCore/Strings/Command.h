#pragma once

#include <cstdint>
#include <string>

// The texts of the command-line tool.
namespace tallisk::Strings::Command {

// The summary of a day read again from its raw answers: samples read again, samples whose answer
// is missing or damaged, and samples whose answer the reader rejected.
std::string reparsed(std::int64_t reparsed, std::int64_t missing, std::int64_t rejected);

} // namespace tallisk::Strings::Command
