#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace tallisk::testing {

// A fresh folder under the system's temporary folder, removed with everything in it at the end.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::filesystem::path& path() const { return m_path; }
    std::filesystem::path operator/(const std::filesystem::path& relative) const
    {
        return m_path / relative;
    }

private:
    std::filesystem::path m_path;
};

// The whole file as bytes; a file that cannot be opened is an error, not an empty text.
std::string fileBytes(const std::filesystem::path& file);
// Writes the bytes as the whole file, making its folders first.
void writeFileBytes(const std::filesystem::path& file, std::string_view bytes);

} // namespace tallisk::testing
