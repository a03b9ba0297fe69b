#include "Strings/Command.h"

#include "Strings/Text.h"

namespace tallisk::Strings::Command {

namespace {

constexpr Text kReparsed{
    "Read again: {reparsed} · missing archives: {missing} · rejected: {rejected}",
    "Relu : {reparsed} · archives manquantes : {missing} · rejetées : {rejected}"};

} // namespace

std::string reparsed(std::int64_t reparsed, std::int64_t missing, std::int64_t rejected)
{
    return fill(kReparsed(), {{"reparsed", digits(reparsed)},
                              {"missing", digits(missing)},
                              {"rejected", digits(rejected)}});
}

} // namespace tallisk::Strings::Command
