/*
 * Builds the question asked before an app is removed, with its name filled in.
 */
#include "Strings/Apps.h"

namespace tallisk::Strings::Apps {

namespace {

constexpr Text kRemoveQuestion{"Remove {name}?", "Retirer {name} ?"};

} // namespace

std::string removeQuestion(std::string_view name)
{
    return fill(kRemoveQuestion(), {{"name", name}});
}

} // namespace tallisk::Strings::Apps
