#pragma once

#include "Base/AppIdentity.h"
#include "Base/Environment.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk {

// What a bug report tells the maker about the program, this computer and the user's data. The
// window fills in the counts, the last measurement and the page on screen.
struct BugContext {
    // The version number, then " (" + the build number + ")" when the build has one.
    std::string version;
    BuildKind build = BuildKind::release;
    // The system's name and version, then the kernel release in parentheses when known.
    std::string system;
    // The hardware model when the firmware names it, and the processor architecture.
    std::string machine;
    // The interface language's name.
    std::string interface;
    // The region code of the user's locale.
    std::optional<std::string> region;
    std::int64_t mine = 0;
    std::int64_t others = 0;
    std::int64_t keywords = 0;
    std::int64_t countries = 0;
    std::optional<std::string> lastMeasurement;
    std::optional<std::string> page;

    bool operator==(const BugContext&) const = default;

    // The facts of this computer: os-release, the kernel release and the firmware's model are read
    // under `root` ("/" but in tests), the region from the locale variables. The counts are 0 and
    // the last measurement and page are none, for the caller to fill.
    static BugContext thisComputer(const Environment& environment,
                                   const std::filesystem::path& root = "/");
};

namespace bugContext {

// "NAME VERSION_ID" of an os-release text (PRETTY_NAME when either is missing, "Linux" when both
// are), then " (" + kernel + ")" when the kernel release is known.
std::string system(std::string_view osRelease, const std::optional<std::string>& kernel);
// The model and the architecture joined by " · "; the architecture alone without a model.
std::string machine(const std::optional<std::string>& model);
// The region of the locale that formats follow (`LC_ALL`, else `LANG`): "FR" of "fr_FR.UTF-8";
// none for "C", "POSIX" or a locale without a region.
std::optional<std::string> region(const Environment& environment);
// The name of the language the program speaks now.
std::string interfaceLanguage();

} // namespace bugContext

// The prepared bug-report mail: its subject, its body and the mailto link that opens it.
struct BugReport {
    static constexpr std::string_view address = Brand::supportAddress;

    static std::string subject(const BugContext& context);
    // The three questions, then the context lines, joined by line feeds.
    static std::string body(const BugContext& context);
    // "mailto:" + address + "?subject=…&body=…", both parts percent-encoded so that neither can
    // end its parameter early or add one: "&", "+", "=", "?" and "#" are escaped too.
    static std::string mail(const BugContext& context);
};

} // namespace tallisk
