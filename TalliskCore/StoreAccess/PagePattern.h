#pragma once

#include <memory>
#include <optional>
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

    // Throws std::invalid_argument for a pattern ICU does not accept: only a bug can write one.
    explicit PagePattern(std::string_view pattern);
    ~PagePattern();
    PagePattern(const PagePattern&) = delete;
    PagePattern& operator=(const PagePattern&) = delete;

    // The first match in `text` (valid UTF-8) starting at byte offset `from`; the views point into
    // `text`.
    std::optional<Match> firstMatch(std::string_view text, std::size_t from = 0) const;

private:
    struct Compiled;
    std::unique_ptr<Compiled> m_compiled;
};

} // namespace tallisk
