#pragma once

#include "Base/AppIdentity.h"
#include "Base/Environment.h"
#include "Platform/Preferences.h"

#include <filesystem>

namespace tallisk {

// The preferences domain as one JSON object in one file, shared by every process of the identity.
// A write takes an exclusive flock on a companion lock file, reads the file afresh, changes its one
// key and replaces the file atomically (temporary file, fsync, rename), so two processes writing at
// once never lose each other's keys. Reads take no lock: the rename makes every read see either
// the old file or the new one whole.
class FilePreferences final : public Preferences {
public:
    // `file` need not exist yet; its folder is made, private to the user, by the first write.
    explicit FilePreferences(std::filesystem::path file);

    // $XDG_CONFIG_HOME (else ~/.config), the identity's folder name, "preferences.json"; with a
    // data folder of its own (TALLISK_DATA_DIR), "preferences.json" in that folder, so that a copy
    // or a test never changes the marks and choices of the user's real data.
    static std::filesystem::path location(const Environment& environment,
                                          const AppIdentity& identity);

    const std::filesystem::path& file() const noexcept { return m_file; }

    std::optional<Value> value(std::string_view key) const override;
    Value values() const override;
    std::optional<std::filesystem::path> backingFile() const override { return m_file; }
    // A file that holds no readable JSON object, or one nested too deep to rewrite safely, is
    // moved aside (same name + ".unreadable") and replaced by one that holds only this key.
    void modify(std::string_view key, const Change& change) override;

private:
    std::filesystem::path m_file;
};

} // namespace tallisk
