#include "Records/BetterKeywords.h"

namespace tallisk::BetterKeywords {

std::string_view rawValue(Source source)
{
    switch (source) {
    case Source::competitor:
        return "competitor";
    case Source::suggested:
        return "suggested";
    case Source::topTen:
        return "topTen";
    }
    return "suggested";
}

std::optional<Source> sourceFromRaw(std::string_view raw)
{
    for (const Source source : kAllSources) {
        if (rawValue(source) == raw) return source;
    }
    return std::nullopt;
}

} // namespace tallisk::BetterKeywords
