/*
 * Gathers what the program can learn about the computer it runs on and writes it into a mailto
 * link with a prefilled subject and body. thisComputer fills a BugContext from files under a root
 * directory, the kernel, the environment and the build; the helpers in bugContext turn the raw
 * values into display text. It leaves the app counts, the last measurement and the page as the
 * context starts them. mail then calls subject and body on that context and percent-encodes both.
 * A fact that can't be read is left out or replaced by a plainer one.
 */
#include "Agent/BugReport.h"

#include "Base/Version.h"
#include "Strings/BugReport.h"
#include "Strings/Language.h"
#include "StoreAccess/Transport/QueryItems.h"
#include "Text/UnicodeText.h"

#include <sys/utsname.h>

#include <fstream>
#include <iterator>
#include <map>
#include <vector>

namespace tallisk {

namespace {

#if defined(__x86_64__)
// Chosen when the program is compiled, so it names the build's architecture and not what the
// machine reports.
constexpr std::string_view kArchitecture = "x86_64";
#elif defined(__aarch64__)
constexpr std::string_view kArchitecture = "arm64";
#else
constexpr std::string_view kArchitecture = "unknown";
#endif

// A query's characters less the five that would end or add a parameter: what stays unescaped in
// the subject and the body besides letters, digits and "-._~".
constexpr std::string_view kAlsoAllowed = "!$'()*,/:;@";

std::optional<std::string> fileText(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) return std::nullopt;
    // Reads to the end of the stream instead of asking for a size first, because files under /proc
    // report a size of zero. An empty file gives an empty string; only one that can't be opened
    // gives none.
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<std::string> firstLine(const std::filesystem::path& path)
{
    auto text = fileText(path);
    if (!text) return std::nullopt;
    // Without a newline, find returns npos and substr takes the whole text. A blank first line
    // counts as no value.
    auto line = std::string(trimmedWhitespace(text->substr(0, text->find('\n'))));
    if (line.empty()) return std::nullopt;
    return line;
}

// os-release assignments: values may be quoted with " or ', with backslash escapes inside.
std::map<std::string, std::string, std::less<>> osReleaseFields(std::string_view text)
{
    std::map<std::string, std::string, std::less<>> fields;
    while (!text.empty()) {
        auto end = text.find('\n');
        auto line = trimmedWhitespace(text.substr(0, end));
        // The npos check ends the loop on a last line without a newline: npos + 1 wraps to 0,
        // which would read the same line forever.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        auto equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) continue;
        auto raw = line.substr(equals + 1);
        std::string value;
        if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
            const char quote = raw.front();
            // Stops at the first unescaped closing quote and drops what follows it. A backslash is
            // skipped and the next character taken as it is, so "a\"b" gives a"b.
            for (std::size_t i = 1; i < raw.size() && raw[i] != quote; ++i) {
                if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
                value += raw[i];
            }
        } else {
            value = raw;
        }
        fields[std::string(line.substr(0, equals))] = value;
    }
    return fields;
}

std::optional<std::string> kernelRelease(const std::filesystem::path& root)
{
    // uname describes the running kernel, which says nothing about a system under another root, so
    // there the release is read from that root's own file.
    if (root != "/") return firstLine(root / "proc/sys/kernel/osrelease");
    utsname names{};
    if (uname(&names) != 0 || names.release[0] == '\0') return std::nullopt;
    return std::string(names.release);
}

} // namespace

namespace bugContext {

std::string system(std::string_view osRelease, const std::optional<std::string>& kernel)
{
    auto fields = osReleaseFields(osRelease);
    auto field = [&](std::string_view key) -> std::optional<std::string> {
        auto found = fields.find(key);
        // An assignment with an empty value is treated like a missing one, so the fallbacks below
        // apply to both.
        if (found == fields.end() || found->second.empty()) return std::nullopt;
        return found->second;
    };
    std::string text;
    // Both parts are needed here: NAME=Foo, VERSION_ID=12 and kernel 6.1 give "Foo 12 (6.1)".
    // Otherwise PRETTY_NAME is used, then NAME alone, then "Linux"; name stays in scope through
    // the else branches.
    if (auto name = field("NAME"), version = field("VERSION_ID"); name && version) {
        text = *name + " " + *version;
    } else if (auto pretty = field("PRETTY_NAME")) {
        text = *pretty;
    } else {
        text = name.value_or("Linux");
    }
    if (kernel) text += " (" + *kernel + ")";
    return text;
}

std::string machine(const std::optional<std::string>& model)
{
    if (!model) return std::string(kArchitecture);
    return *model + " · " + std::string(kArchitecture);
}

std::optional<std::string> region(const Environment& environment)
{
    // LC_ALL comes first because it overrides LANG in the locale rules.
    auto locale = nonEmpty(environment, "LC_ALL");
    if (!locale) locale = nonEmpty(environment, "LANG");
    if (!locale) return std::nullopt;
    auto tag = std::string_view(*locale);
    // Cuts the encoding and modifier before looking for the region: "fr_CA.UTF-8" becomes "fr_CA"
    // and gives "CA", while "C.UTF-8" becomes "C" and gives none.
    tag = tag.substr(0, tag.find_first_of(".@"));
    auto underscore = tag.find('_');
    if (underscore == std::string_view::npos || underscore + 1 == tag.size()) return std::nullopt;
    return std::string(tag.substr(underscore + 1));
}

std::string interfaceLanguage()
{
    return std::string(label(Strings::language() == UILanguage::fr ? LanguageChoice::french
                                                                   : LanguageChoice::english));
}

} // namespace bugContext

BugContext BugContext::thisComputer(const Environment& environment,
                                    const std::filesystem::path& root)
{
    auto osRelease = fileText(root / "etc/os-release");
    // Tried only when the first file can't be opened; an empty one there is still used.
    if (!osRelease) osRelease = fileText(root / "usr/lib/os-release");
    BugContext context;
    context.version = std::string(Tallisk::version);
    context.build = buildKind::current;
    context.system = bugContext::system(osRelease.value_or(""), kernelRelease(root));
    context.machine = bugContext::machine(firstLine(root / "sys/class/dmi/id/product_name"));
    context.interface = bugContext::interfaceLanguage();
    context.region = bugContext::region(environment);
    return context;
}

std::string BugReport::subject(const BugContext& context)
{
    return Strings::BugReport::subject(context.version);
}

std::string BugReport::body(const BugContext& context)
{
    namespace Texts = Strings::BugReport;
    // The empty strings and bare step numbers leave room for the user to write; the facts about
    // the computer follow below the dash line.
    std::vector<std::string> lines{
        std::string(Texts::happened()),
        "",
        "",
        std::string(Texts::expected()),
        "",
        "",
        std::string(Texts::steps()),
        "1. ",
        "2. ",
        "",
        "——",
        std::string(Texts::contextHeader()),
        "Ranquill " + context.version + " · " + std::string(rawValue(context.build)),
        context.system + " · " + context.machine,
        Texts::interface(context.interface, context.region),
        Texts::apps(context.mine, context.others, context.keywords, context.countries),
    };
    if (context.lastMeasurement) lines.push_back(Texts::lastMeasurement(*context.lastMeasurement));
    if (context.page) lines.push_back(Texts::page(*context.page));
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The break goes before each line but the first, so the body doesn't end in one.
        if (i > 0) text += '\n';
        text += lines[i];
    }
    return text;
}

std::string BugReport::mail(const BugContext& context)
{
    // Subject and body are encoded separately, before joining, so an "&" or a line break inside
    // them can't be taken for part of the link's own structure.
    return "mailto:" + std::string(address) +
           "?subject=" + percentEncoded(subject(context), kAlsoAllowed) +
           "&body=" + percentEncoded(body(context), kAlsoAllowed);
}

} // namespace tallisk
