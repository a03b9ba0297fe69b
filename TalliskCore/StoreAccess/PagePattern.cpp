/*
 * Runs ICU regular expressions directly over UTF-8 bytes. The constructor compiles the pattern,
 * firstMatch opens the text and makes a matcher of its own for the call, and replacingMatches
 * repeats firstMatch from the end of the last match. Calls share just the compiled pattern, which
 * matching leaves unchanged.
 */
#include "StoreAccess/PagePattern.h"

#include <unicode/regex.h>
#include <unicode/utext.h>

#include <stdexcept>
#include <string>

namespace tallisk {
namespace {

struct UTextCloser {
    void operator()(UText* text) const { utext_close(text); }
};
using UTextPtr = std::unique_ptr<UText, UTextCloser>;

// The bytes are not copied, so they must outlive the returned handle.
UTextPtr openUTF8(std::string_view text, UErrorCode& status)
{
    return UTextPtr(
        utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status));
}

} // namespace

struct PagePattern::Compiled {
    std::unique_ptr<icu::RegexPattern> pattern;
};

PagePattern::PagePattern(std::string_view pattern, std::int32_t timeLimit)
    : m_compiled(std::make_unique<Compiled>()), m_timeLimit(timeLimit)
{
    UErrorCode status = U_ZERO_ERROR;
    // ICU calls do nothing once the status holds a failure, so the one check after compiling
    // covers this step too.
    UTextPtr source = openUTF8(pattern, status);
    UParseError where{};
    m_compiled->pattern.reset(icu::RegexPattern::compile(source.get(), 0, where, status));
    if (U_FAILURE(status) || !m_compiled->pattern)
        throw std::invalid_argument("invalid regular expression: " + std::string(pattern));
}

// Defined here because deleting Compiled needs its full definition, which the header does not
// have.
PagePattern::~PagePattern() = default;

std::optional<PagePattern::Match> PagePattern::firstMatch(std::string_view text,
                                                          std::size_t from) const
{
    // An offset equal to the size is allowed: replacingMatches asks from there after a match that
    // ends the text.
    if (from > text.size()) return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    UTextPtr input = openUTF8(text, status);
    std::unique_ptr<icu::RegexMatcher> matcher(m_compiled->pattern->matcher(status));
    if (U_FAILURE(status)) return std::nullopt;
    matcher->reset(input.get());
    // A matcher has no time limit until one is set, so this must come before find.
    matcher->setTimeLimit(m_timeLimit, status);
    if (U_FAILURE(status) || !matcher->find(static_cast<int64_t>(from), status) ||
        U_FAILURE(status))
        return std::nullopt;

    // With UTF-8 input, ICU's native indexes are byte offsets into `text`.
    const auto span = [&](int32_t group) -> std::optional<std::string_view> {
        // ICU gives -1 for a group that took no part. That becomes nothing, while a group that
        // matched no characters gives an empty view.
        const int64_t start = matcher->start64(group, status);
        const int64_t end = matcher->end64(group, status);
        if (U_FAILURE(status) || start < 0 || end < start) return std::nullopt;
        return text.substr(static_cast<std::size_t>(start), static_cast<std::size_t>(end - start));
    };
    Match match;
    match.whole = span(0).value_or(std::string_view{});
    for (int32_t group = 1; group <= matcher->groupCount(); ++group)
        match.groups.push_back(span(group));
    return match;
}

std::string PagePattern::replacingMatches(std::string_view text, std::string_view replacement) const
{
    std::string out;
    std::size_t from = 0;
    while (const auto match = firstMatch(text, from)) {
        const auto start = static_cast<std::size_t>(match->whole.data() - text.data());
        out.append(text.substr(from, start - from));
        out.append(replacement);
        from = start + match->whole.size();
        if (match->whole.empty()) break;
    }
    out.append(text.substr(from));
    return out;
}

} // namespace tallisk
