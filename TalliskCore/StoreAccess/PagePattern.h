#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// A regular expression in ICU syntax, compiled once and matched against the UTF-8 text of a store
// page under a time limit, so that no page, however it is written, can hold a reader up. A match
// that runs out of time counts as no match. One pattern may be used from any number of threads.
class PagePattern {
public:
    struct Match {
        std::string_view whole;
        // Capture groups 1..n; nothing for a group that took no part in the match.
        std::vector<std::optional<std::string_view>> groups;
    };

    // In the match engine's steps, which ICU counts in blocks of roughly a tenth of a millisecond:
    // a whole scan of a page of several megabytes stays well inside it, a stuck match does not.
    static constexpr std::int32_t kTimeLimit = 10000;

    // Throws std::invalid_argument for a pattern ICU does not accept: only a bug can write one.
    explicit PagePattern(std::string_view pattern, std::int32_t timeLimit = kTimeLimit);
    ~PagePattern();
    PagePattern(const PagePattern&) = delete;
    PagePattern& operator=(const PagePattern&) = delete;

    // The first match in `text` (valid UTF-8) starting at byte offset `from`; the views point into
    // `text`.
    std::optional<Match> firstMatch(std::string_view text, std::size_t from = 0) const;
    // `text` with every match replaced by `replacement`, left to right. Replacing stops at a match
    // of no characters: only patterns that always take at least one are meant for it.
    std::string replacingMatches(std::string_view text, std::string_view replacement) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
    std::int32_t m_timeLimit;
};

} // namespace tallisk
