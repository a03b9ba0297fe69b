#include "Strings/Health.h"

namespace tallisk::Strings::Health {

namespace {

constexpr Text kDiskAlmostFull{"only {megabytes} MB left on the disk",
                               "il ne reste que {megabytes} Mo sur le disque"};

} // namespace

std::string diskAlmostFull(std::int64_t megabytes)
{
    return fill(kDiskAlmostFull(), {{"megabytes", digits(megabytes)}});
}

} // namespace tallisk::Strings::Health
