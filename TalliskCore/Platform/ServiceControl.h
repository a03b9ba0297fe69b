#pragma once

#include <string>
#include <vector>

namespace tallisk {

// The user's service manager, asked through its command-line tool (`systemctl --user`), so the
// launch agent can be tested against a recording fake.
class ServiceControl {
public:
    struct Result {
        int status = 0;     // the tool's exit status
        std::string output; // its standard output and standard error, as one text
        bool operator==(const Result&) const = default;
    };

    virtual ~ServiceControl() = default;
    // Runs the tool with `arguments` after "--user" and waits for it. Throws std::system_error
    // when the tool cannot be started.
    virtual Result run(const std::vector<std::string>& arguments) = 0;
};

} // namespace tallisk
