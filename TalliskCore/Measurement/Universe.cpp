/*
 * Turns the text of the search universe into entries, and entries back into text. parse() cuts the
 * text into lines as views, then each line into trimmed fields, and copies them into strings only
 * once the line has passed the field and store checks. csv() writes the same four fields back,
 * without the comments and the skipped lines.
 */
#include "Measurement/Universe.h"

#include "Text/UnicodeText.h"

#include <algorithm>
#include <set>

namespace tallisk {
namespace {

// Splits at every line break: LF, VT, FF, CR, NEL, LS, PS; CR LF is one break. Empty lines go.
std::vector<std::string_view> lines(std::string_view text)
{
    std::vector<std::string_view> result;
    std::size_t start = 0;
    std::size_t at = 0;
    // Keeps the piece before a break unless it is empty, then moves both positions past the break,
    // `width` being its length in bytes.
    const auto cut = [&](std::size_t end, std::size_t width) {
        if (end > start) result.push_back(text.substr(start, end - start));
        at = end + width;
        start = at;
    };
    while (at < text.size()) {
        const auto c = static_cast<unsigned char>(text[at]);
        if (c == '\n' || c == '\v' || c == '\f') {
            cut(at, 1);
        } else if (c == '\r') {
            cut(at, at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
        } else if (text.substr(at, 2) == "\xC2\x85") {
            cut(at, 2);
        } else if (text.substr(at, 3) == "\xE2\x80\xA8" || text.substr(at, 3) == "\xE2\x80\xA9") {
            cut(at, 3);
        } else {
            ++at;
        }
    }
    if (start < text.size()) result.push_back(text.substr(start));
    return result;
}

} // namespace

namespace Universe {

std::vector<UniverseEntry> parse(std::string_view text)
{
    std::vector<UniverseEntry> entries;
    std::set<std::string> keys;
    for (const auto rawLine : lines(text)) {
        const auto line = trimmedBlanksAndTabs(rawLine);
        if (line.empty() || line.front() == '#') continue;

        std::vector<std::string_view> parts;
        std::string_view rest = line;
        // At most three cuts, so the fourth field keeps its commas: "store,us,en,to do, list"
        // gives the keyword "to do, list".
        while (parts.size() < 3) {
            const auto comma = rest.find(',');
            if (comma == std::string_view::npos) break;
            parts.push_back(rest.substr(0, comma));
            rest.remove_prefix(comma + 1);
        }
        parts.push_back(rest);
        if (parts.size() != 4) continue;
        for (auto& part : parts)
            part = trimmedBlanksAndTabs(part);

        // A store that is known but not in `stores` drops the line just as an unknown one does.
        const auto store = storeFromRaw(parts[0]);
        if (!store || std::find(stores.begin(), stores.end(), *store) == stores.end()) continue;
        if (parts[1].empty() || parts[2].empty() || parts[3].empty()) continue;
        UniverseEntry entry{*store, parts[1], std::string(parts[2]), std::string(parts[3])};
        // The set holds the keys met so far, so the first of two equal entries stays.
        if (!keys.insert(entry.key()).second) continue;
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::string csv(const std::vector<UniverseEntry>& entries)
{
    std::string text;
    for (std::size_t index = 0; index < entries.size(); ++index) {
        const auto& entry = entries[index];
        if (index > 0) text += '\n';
        text += std::string(rawValue(entry.store)) + "," + entry.country + "," + entry.language +
                "," + entry.keyword;
    }
    // Ends the last line, since the loop puts a feed only between entries.
    text += '\n';
    return text;
}

} // namespace Universe

} // namespace tallisk
