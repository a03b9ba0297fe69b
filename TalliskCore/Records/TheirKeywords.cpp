/*
 * Turns the origin of a searched term into its stored text and back; the reverse lookup compares
 * against the forward mapping, so each spelling is written in one place.
 */
#include "Records/TheirKeywords.h"

namespace tallisk::TheirKeywords {

std::string_view rawValue(Source source)
{
    switch (source) {
    case Source::measured:
        return "measured";
    case Source::name:
        return "name";
    case Source::subtitle:
        return "subtitle";
    case Source::suggested:
        return "suggested";
    case Source::yours:
        return "yours";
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

} // namespace tallisk::TheirKeywords
