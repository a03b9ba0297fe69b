#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tallisk {

class Preferences;

// The identifier of this computer that the maker's services receive (the backup service, the alert
// mail relay): 64 lower-case hexadecimal digits, the SHA-256 of a fixed salt and the system's
// machine id, so the raw id never leaves the machine and cannot be matched with what other
// programs derive from it. A machine without a readable machine-id file gets a random id instead,
// made once and kept in the preferences, so the identifier stays the same from launch to launch.
class MachineIdentity {
public:
    // Where systemd keeps the machine id.
    static constexpr std::string_view kMachineIDFile = "/etc/machine-id";
    // The preference that keeps the random id of a machine without one.
    static constexpr std::string_view kPreferenceKey = "machine.id";
    static constexpr std::string_view kSalt = "Ranquill machine identifier:";

    // Reads `machineIDFile` (trimmed of white space); without a usable id, takes the kept random id
    // or makes and keeps one. Throws the preferences' write error when a new id cannot be kept:
    // an identifier that changes at every launch would be worse than none.
    static std::string identifier(Preferences& preferences,
                                  const std::filesystem::path& machineIDFile = kMachineIDFile);

    // The identifier of one raw id.
    static std::string hashed(std::string_view rawID);
};

} // namespace tallisk
