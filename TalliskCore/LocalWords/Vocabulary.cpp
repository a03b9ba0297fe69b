#include "LocalWords/Vocabulary.h"

#include "Base/CancellationError.h"
#include "Text/UnicodeText.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <fstream>
#include <future>
#include <iterator>
#include <utility>

namespace tallisk {

namespace {

// Debian's word lists, installed by the packages wamerican, wfrench, wngerman, wspanish, witalian,
// wportuguese and wbrazilian. Portuguese reads both of its spellings.
constexpr std::string_view kSystemFolder = "/usr/share/dict";
struct ListFile {
    std::string_view language;
    std::string_view file;
};
constexpr std::array kListFiles{ListFile{"en", "american-english"}, ListFile{"fr", "french"},
                                ListFile{"de", "ngerman"},          ListFile{"es", "spanish"},
                                ListFile{"it", "italian"},          ListFile{"pt", "portuguese"},
                                ListFile{"pt", "brazilian"}};

// FNV-1a: stable across runs and platforms, unlike std::hash.
std::uint64_t hashed(std::string_view text)
{
    std::uint64_t hash = 14695981039346656037ULL;
    for (const auto byte : text) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

bool foldedASCII(std::string_view word, std::string& out)
{
    out.clear();
    for (const auto byte : word) {
        const auto c = static_cast<unsigned char>(byte);
        if (c >= 'A' && c <= 'Z')
            out.push_back(static_cast<char>(c - 'A' + 'a'));
        else if (c >= 'a' && c <= 'z')
            out.push_back(static_cast<char>(c));
        else
            return false;
    }
    return !out.empty();
}

bool isASCII(std::string_view text)
{
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// Letters lower-cased one by one (the simple mapping: enough for the letters of these languages,
// and fast over a few hundred thousand words) and composed when a mark was met.
std::optional<std::string> foldedUnicode(std::string_view word)
{
    std::string out;
    bool marked = false;
    for (const auto scalar : scalars(word)) {
        const auto c = static_cast<UChar32>(scalar);
        if ((U_GET_GC_MASK(c) & U_GC_M_MASK) != 0) {
            if (out.empty()) return std::nullopt;
            marked = true;
        } else if (!u_isalpha(c)) {
            return std::nullopt;
        }
        appendUTF8(out, static_cast<char32_t>(u_tolower(c)));
    }
    if (out.empty()) return std::nullopt;
    if (marked) return composed(out);
    return out;
}

// Sorted by 16 bits at a time, lowest first, each pass stable: the same order as a comparison
// sort, in four linear passes over the few hundred thousand hashes of a list.
void radixSort(std::vector<std::uint64_t>& values, const std::stop_token& stop)
{
    std::vector<std::uint64_t> buffer(values.size());
    std::vector<std::size_t> counts(1U << 16);
    for (int shift = 0; shift < 64; shift += 16) {
        throwIfStopped(stop);
        std::fill(counts.begin(), counts.end(), 0);
        for (const auto value : values)
            ++counts[(value >> shift) & 0xFFFF];
        std::size_t total = 0;
        for (auto& count : counts)
            total += std::exchange(count, total);
        for (const auto value : values)
            buffer[counts[(value >> shift) & 0xFFFF]++] = value;
        values.swap(buffer);
    }
}

// How many lines are folded between two looks at the stop request: a few milliseconds' work.
constexpr std::size_t kLinesBetweenStopChecks = 4096;

std::vector<std::uint64_t> readList(const std::filesystem::path& path, const std::stop_token& stop)
{
    throwIfStopped(stop);
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return {};
    // Read in one piece: a character at a time takes seconds on a slow machine, with no place to
    // look at the stop request.
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size()))) return {};
    throwIfStopped(stop);
    std::vector<std::uint64_t> hashes;
    hashes.reserve(text.size() / 9);
    std::string folded;
    std::size_t start = 0;
    std::size_t lines = 0;
    while (start < text.size()) {
        if (++lines % kLinesBetweenStopChecks == 0) throwIfStopped(stop);
        auto end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        auto line = std::string_view(text).substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        if (isASCII(line)) {
            if (foldedASCII(line, folded)) hashes.push_back(hashed(folded));
        } else if (const auto word = foldedUnicode(line)) {
            hashes.push_back(hashed(*word));
        }
    }
    radixSort(hashes, stop);
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    return hashes;
}

} // namespace

Vocabulary::Vocabulary(const std::map<std::string, std::vector<std::string>>& words)
{
    for (const auto& [language, list] : words) {
        std::vector<std::uint64_t> hashes;
        for (const auto& word : list)
            if (const auto folded = Vocabulary::folded(word)) hashes.push_back(hashed(*folded));
        add(language, std::move(hashes));
    }
}

Vocabulary Vocabulary::fromFolder(const std::filesystem::path& folder, std::stop_token stop)
{
    Vocabulary vocabulary;
    // The lists are read side by side, one thread each: reading them one after another took most
    // of a second, which the first to-do report of a session waited for.
    std::vector<std::future<std::vector<std::uint64_t>>> reading;
    reading.reserve(kListFiles.size());
    for (const auto& list : kListFiles)
        reading.push_back(std::async(std::launch::async, [path = folder / list.file, stop] {
            return readList(path, stop);
        }));
    std::map<std::string_view, std::vector<std::uint64_t>> read;
    for (std::size_t index = 0; index < kListFiles.size(); ++index) {
        auto hashes = reading[index].get();
        throwIfStopped(stop);
        auto& into = read[kListFiles[index].language];
        // Each list comes sorted: a language of two lists merges them.
        const auto middle = static_cast<std::ptrdiff_t>(into.size());
        into.insert(into.end(), hashes.begin(), hashes.end());
        std::inplace_merge(into.begin(), into.begin() + middle, into.end());
    }
    for (auto& [language, hashes] : read) {
        throwIfStopped(stop);
        vocabulary.add(language, std::move(hashes));
    }
    return vocabulary;
}

const Vocabulary& Vocabulary::system(std::stop_token stop)
{
    // A throw leaves the static unmade, so the next call reads the lists again.
    static const Vocabulary lists = fromFolder(std::filesystem::path(kSystemFolder), stop);
    return lists;
}

void Vocabulary::add(std::string_view language, std::vector<std::uint64_t> hashes)
{
    if (hashes.empty()) return;
    if (!std::is_sorted(hashes.begin(), hashes.end())) std::sort(hashes.begin(), hashes.end());
    hashes.erase(std::unique(hashes.begin(), hashes.end()), hashes.end());
    hashes.shrink_to_fit();
    m_lists.insert_or_assign(std::string(language), std::move(hashes));
}

bool Vocabulary::has(std::string_view language) const
{
    return m_lists.find(language) != m_lists.end();
}

bool Vocabulary::holds(std::string_view language, std::string_view word) const
{
    const auto list = m_lists.find(language);
    if (list == m_lists.end()) return false;
    const auto key = folded(word);
    return key && std::ranges::binary_search(list->second, hashed(*key));
}

std::size_t Vocabulary::bytes() const
{
    std::size_t total = 0;
    for (const auto& [language, hashes] : m_lists)
        total += hashes.capacity() * sizeof(std::uint64_t) + language.capacity();
    return total;
}

std::optional<std::string> Vocabulary::folded(std::string_view word)
{
    std::string out;
    if (isASCII(word)) return foldedASCII(word, out) ? std::optional(std::move(out)) : std::nullopt;
    return foldedUnicode(word);
}

} // namespace tallisk
