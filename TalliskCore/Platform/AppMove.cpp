/*
 * Installs an app folder under the user's home and gives it a desktop entry. plan() decides
 * without touching the disk itself, through two callbacks that planFor() supplies from the real
 * file system; perform() then carries the plan out. The copy is built and checked in a hidden
 * folder beside the destination and renamed into place, with an earlier copy set aside first and
 * handed to the trash afterwards. The identity file inside each installed copy is what a later
 * plan reads to tell this app from another.
 */
#include "Platform/AppMove.h"

#include "Platform/AtomicWrite.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <ctime>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace tallisk {

namespace {

namespace fs = std::filesystem;

// 32 random hex digits in groups of 8, 4, 4, 4 and 12, so that working folders and trashed items
// of one app do not collide.
std::string workingSuffix()
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::random_device random;
    std::string out;
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20) out += '-';
        out += kHex[random() % 16];
    }
    return out;
}

// For cleaning up, also inside catch blocks, where a failure to remove must not replace the error
// being passed on.
void removeQuietly(const fs::path& path)
{
    std::error_code ignored;
    fs::remove_all(path, ignored);
}

// None means the file could not be opened; an empty file gives an empty string.
std::optional<std::string> readWhole(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The programs of an app folder, which are what an install copies: the entries at its top that
// the owner may run, folders aside. A build folder holds the build system's own files beside them
// (CMakeFiles/, cmake_install.cmake), which no program needs.
std::vector<fs::path> programsIn(const fs::path& folder)
{
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        std::error_code error;
        // The status follows symbolic links, so a link to a runnable file counts as a program and
        // a link to a folder does not.
        const auto status = entry.status(error);
        if (error || fs::is_directory(status)) continue;
        if ((status.permissions() & fs::perms::owner_exec) == fs::perms::none) continue;
        found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

// Whether `copy` holds exactly `originals`, with the same bytes and permissions.
bool sameFiles(const std::vector<fs::path>& originals, const fs::path& copy)
{
    for (const auto& original : originals) {
        const auto twin = copy / original.filename();
        // Links are compared as links, since the copying keeps them as such; only regular files
        // have their bytes compared.
        const auto status = fs::symlink_status(twin);
        const auto expected = fs::symlink_status(original);
        if (status.type() != expected.type()) return false;
        if (status.permissions() != expected.permissions()) return false;
        if (fs::is_regular_file(expected) && readWhole(original) != readWhole(twin)) return false;
    }
    // The loop finds missing or differing files, the count finds extra ones. The comparison must
    // therefore run before the identity file is added to the copy.
    const auto copied = std::distance(fs::directory_iterator(copy), fs::directory_iterator{});
    return copied == static_cast<std::ptrdiff_t>(originals.size());
}

// One argument of a desktop entry's Exec key, quoted, then escaped as a string value.
std::string execWord(std::string_view path)
{
    std::string quoted = "\"";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            throw std::invalid_argument("a control character in " + std::string(path));
        // Two layers of escaping: a $ becomes \$ here and \\$ in the second loop. A percent sign
        // is doubled because a single one starts a field code in Exec.
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    quoted += '"';
    std::string out;
    for (const char c : quoted) {
        if (c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// The trash's record of a path: every byte but the unreserved ones and "/" as %XX.
std::string trashPathEncoded(std::string_view path)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : path) {
        // Unsigned, because isalnum is undefined for negative values and the shifts below must
        // give an index from 0 to 15. A space, 0x20, becomes %20.
        const auto byte = static_cast<unsigned char>(c);
        if (std::isalnum(byte) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace

bool AppMove::offers(BuildKind build, const AppPlacement& placement, bool alreadyOffered)
{
    return build == BuildKind::release && !alreadyOffered &&
           std::holds_alternative<AppPlacement::Elsewhere>(placement.value);
}

std::variant<AppMove, AppMove::Refusal>
AppMove::plan(const fs::path& source, std::string_view program, const fs::path& home,
              const fs::path& dataHome, std::string_view bundleID,
              const std::function<bool(const fs::path&)>& isWritable,
              const std::function<std::optional<std::string>(const fs::path&)>& bundleIDAt)
{
    const fs::path library = home / ".local" / "lib";
    if (!isWritable(library)) return Refusal{NowhereToWrite{}};
    // A path with a trailing slash has no file name: "/opt/App/" is first cut to "/opt/App", so
    // the destination still ends in "App".
    const auto named = source.has_filename() ? source : source.parent_path();
    const fs::path destination = library / named.filename();
    // None means the place is free. A found identity must equal this app's; an empty one, from a
    // folder without an identity file, is refused as another app.
    const auto found = bundleIDAt(destination);
    if (found && *found != bundleID) return Refusal{AnotherAppIsThere{destination}};
    // The third value records whether a copy of this app is already there, which perform() reads
    // as its leave to replace it.
    return AppMove{source,
                   destination,
                   found.has_value(),
                   std::string(bundleID),
                   std::string(program),
                   dataHome / "applications"};
}

std::variant<AppMove, AppMove::Refusal>
AppMove::planFor(const fs::path& source, std::string_view program, const fs::path& home,
                 const fs::path& dataHome, std::string_view bundleID)
{
    // A missing folder can be written when its nearest existing parent can: it will be created.
    const auto isWritable = [](const fs::path& folder) {
        std::error_code error;
        fs::path probe = folder;
        // Climbs to the nearest folder that exists: if ~/.local is there but lib is not, ~/.local
        // is asked. The climb ends at the root.
        while (!fs::exists(probe, error) && probe.has_parent_path() && probe != probe.root_path())
            probe = probe.parent_path();
        return ::access(probe.c_str(), W_OK) == 0;
    };
    const auto bundleIDAt = [](const fs::path& path) -> std::optional<std::string> {
        std::error_code error;
        // The link itself is looked at, so even a dangling one counts as something in the way.
        if (!fs::exists(fs::symlink_status(path, error))) return std::nullopt;
        auto text = readWhole(path / kIdentityFile).value_or("");
        // perform() ends the identity with a newline, which has to go before the comparison with
        // the bundle ID.
        while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
            text.pop_back();
        return text;
    };
    return plan(source, program, home, dataHome, bundleID, isWritable, bundleIDAt);
}

fs::path AppMove::desktopEntryFile() const
{
    return applications / (bundleID + ".desktop");
}

std::string AppMove::desktopEntry(const fs::path& program)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=" +
           std::string(Brand::name) +
           "\n"
           "Exec=" +
           execWord(program.string()) +
           "\n"
           "Terminal=false\n"
           "Categories=Office;\n";
}

void AppMove::perform(const Trash& trash) const
{
    const fs::path folder = destination.parent_path();
    const std::string name = destination.filename().string();
    // Made before anything is written, because a control character in the path makes it throw; the
    // disk is then still untouched.
    const std::string entry = desktopEntry(destination / program);
    fs::create_directories(folder);

    // Leftovers of an interrupted move.
    std::error_code listing;
    for (const auto& item : fs::directory_iterator(folder, listing)) {
        const auto itemName = item.path().filename().string();
        // Both prefixes hold the app's name, so only its own working folders match: for "App"
        // these are ".App.incoming-" and ".App.earlier-" with any suffix.
        if (itemName.starts_with("." + name + ".incoming-") ||
            itemName.starts_with("." + name + ".earlier-"))
            removeQuietly(item.path());
    }

    // In the same folder as the destination, so the final step is a rename within one file system
    // and no half-copied app appears under the final name.
    const fs::path incoming = folder / ("." + name + ".incoming-" + workingSuffix());
    try {
        const auto programs = programsIn(source);
        fs::create_directory(incoming);
        for (const auto& program : programs)
            fs::copy(program, incoming / program.filename(), fs::copy_options::copy_symlinks);
        if (!sameFiles(programs, incoming))
            throw fs::filesystem_error("the copy differs from the original", source, incoming,
                                       std::make_error_code(std::errc::io_error));
        // Written after the comparison, which would otherwise count it as an extra file.
        writeAtomically(incoming / kIdentityFile, bundleID + "\n");
    } catch (...) {
        removeQuietly(incoming);
        throw;
    }

    std::error_code there;
    // Looked at again, as the earlier copy may have gone since the plan was made; the move then
    // takes the plain path below.
    if (replacing && fs::exists(fs::symlink_status(destination, there))) {
        const fs::path earlier = folder / ("." + name + ".earlier-" + workingSuffix());
        // Kept under its own name inside the working folder, so that the trash receives an item
        // called like the app.
        const fs::path setAside = earlier / name;
        try {
            fs::create_directory(earlier);
            fs::rename(destination, setAside);
        } catch (...) {
            removeQuietly(earlier);
            removeQuietly(incoming);
            throw;
        }
        try {
            fs::rename(incoming, destination);
        } catch (...) {
            std::error_code ignored;
            fs::rename(setAside, destination, ignored);
            removeQuietly(earlier);
            removeQuietly(incoming);
            throw;
        }
        try {
            // Called only once the new copy is in place, so a failing trash does not undo the
            // move.
            trash(setAside);
        } catch (...) {
            // A copy that cannot go to the trash goes with its working folder.
        }
        removeQuietly(earlier);
    } else {
        try {
            // Renaming onto a folder that is not empty fails, so an app that turned up there since
            // the plan is left alone and the error goes to the caller.
            fs::rename(incoming, destination);
        } catch (...) {
            removeQuietly(incoming);
            throw;
        }
    }

    // The entry comes last, when the program it names is in place. An error here reaches the
    // caller with the app already moved.
    fs::create_directories(desktopEntryFile().parent_path());
    writeAtomically(desktopEntryFile(), entry);
}

AppMove::Trash AppMove::xdgTrash(const fs::path& dataHome)
{
    // The path is captured by value, so the returned function does not depend on the caller's
    // argument staying alive.
    return [dataHome](const fs::path& item) {
        const fs::path files = dataHome / "Trash" / "files";
        const fs::path info = dataHome / "Trash" / "info";
        fs::create_directories(files);
        fs::create_directories(info);
        // The suffix keeps several trashed copies of one app apart; the record and the item must
        // share this name, as that is how the trash pairs them.
        const std::string name = item.filename().string() + "." + workingSuffix();
        const auto now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
        ::localtime_r(&now, &local);
        char when[32];
        std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%S", &local);
        // The record is written before the item moves, so the item does not appear in the trash
        // without its origin and date.
        writeAtomically(info / (name + ".trashinfo"),
                        "[Trash Info]\nPath=" + trashPathEncoded(item.string()) +
                            "\nDeletionDate=" + when + "\n");
        fs::rename(item, files / name);
    };
}

} // namespace tallisk
