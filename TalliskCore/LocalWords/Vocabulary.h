#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// Which languages a word belongs to, from plain word lists (one word a line, UTF-8). Each list is
// kept as the sorted 64-bit hashes of its words, case-folded and composed, so a membership test is
// one binary search and the seven system lists fit in a few megabytes. Entries that are not letters
// only (apostrophes, digits, hyphens) are left out, as a keyword's pieces never hold them.
// Immutable once built: any thread may ask.
class Vocabulary {
public:
    // The languages a keyword can be written in, in the order they are reported.
    static constexpr std::array<std::string_view, 6> languages{"en", "fr", "de", "es", "it", "pt"};

    Vocabulary() = default;
    // By language code, the words of each list; a language without words is absent.
    explicit Vocabulary(const std::map<std::string, std::vector<std::string>>& words);
    // The lists of `folder` named in the table of system lists; a language none of whose files
    // reads is absent. A stop request ends the reading within a few thousand words with
    // CancellationError.
    static Vocabulary fromFolder(const std::filesystem::path& folder, std::stop_token stop = {});
    // The system's lists, read once on first use (which blocks, so never on the window's thread).
    // A stop request during that first reading throws CancellationError and leaves the lists to be
    // read by the next caller.
    static const Vocabulary& system(std::stop_token stop = {});

    bool has(std::string_view language) const;
    // Whether the language's list holds the word, compared case-folded and composed.
    bool holds(std::string_view language, std::string_view word) const;
    // The memory the lists take, in bytes.
    std::size_t bytes() const;

    // The word as lists file it: lower-cased letter by letter and composed; none when it holds
    // anything but letters and their marks.
    static std::optional<std::string> folded(std::string_view word);

private:
    void add(std::string_view language, std::vector<std::uint64_t> hashes);

    std::map<std::string, std::vector<std::uint64_t>, std::less<>> m_lists;
};

} // namespace tallisk
