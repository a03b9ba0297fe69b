#pragma once

#include "Platform/ServiceControl.h"

namespace tallisk {

// The real `systemctl --user`, found on the PATH, with its standard output and standard error in
// one pipe. Blocks the calling thread while it runs; any thread may call.
class SystemctlControl final : public ServiceControl {
public:
    Result run(const std::vector<std::string>& arguments) override;
};

} // namespace tallisk
