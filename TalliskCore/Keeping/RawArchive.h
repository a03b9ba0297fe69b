#pragma once

#include "Records/Day.h"
#include "Records/Store.h"
#include "StoreAccess/Search/AnswerKeeper.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// The raw answers of rank searches, kept compressed so that a day can be read again after a
// store changes its page format. One folder per day under the root, then one per store and one
// per country, then one gzip file per answer:
//
//     <root>/2026-03-10/ios/us/3f09a1c2d4e5b678.gz
//
// The path below the root is the answer's reference (`rawRef`), the only link from an observation
// to its answer. Country codes and references come from outside (store answers, the database), so
// only a two-letter country and a reference of exactly this form are taken: nothing can point
// outside the root. Any number of threads may keep and load answers at once.
class RawArchive final : public AnswerKeeper {
public:
    struct Failures {
        std::int64_t count = 0;
        std::string why; // the sentence of the latest failure
        bool operator==(const Failures&) const = default;
    };

    struct ListedDay {
        Day day;
        std::int64_t bytes = 0;
        bool operator==(const ListedDay&) const = default;
    };

    // Free bytes for the archive's volume; none when the volume can't tell.
    using FreeSpace = std::function<std::optional<std::int64_t>()>;

    // The size cap the daily job prunes to.
    static constexpr std::int64_t maxBytes = 2'000'000'000;
    // Under this much free disk space, prune removes days early.
    static constexpr std::int64_t minimumFreeSpace = 2'000'000'000;
    // The newest days (today and the six before it) that early removal never touches.
    static constexpr int minimumDays = 7;
    // The most a decompression may produce unless the caller sets another cap: far above any
    // store answer or report, far below what would exhaust memory.
    static constexpr std::size_t maxInflatedBytes = std::size_t{256} * 1024 * 1024;

    // Creates no folder: the first kept answer does.
    explicit RawArchive(std::filesystem::path root);

    const std::filesystem::path& root() const { return m_root; }

    // 16 lower-case hexadecimal digits: SHA-256 of a fresh random UUID and the texts joined by
    // "|", first 8 bytes. Never the same twice, so every kept answer gets a file of its own.
    static std::string key(std::initializer_list<std::string_view> texts);

    // Writes the body, compressed, under day/store/country/key.gz (the country lower-cased) and
    // answers that reference. Throws ArchiveError for a country that is not two letters or a key
    // that is not 16 lower-case hexadecimal digits, and the file system's errors.
    std::string store(std::string_view body, Day day, Store store, std::string_view country,
                      std::string_view key);
    // As `store`, but a failure of the archive or the file system is counted in the tally instead
    // of thrown.
    std::optional<std::string> keep(std::string_view body, Day day, Store store,
                                    std::string_view country, std::string_view key);
    // `keep` under a fresh `key(keyTexts)`: how the live search keeps its answers. A key that
    // cannot be drawn is counted as a failed keep.
    std::optional<std::string>
    keepAnswer(std::string_view body, Day day, Store store, std::string_view country,
               std::initializer_list<std::string_view> keyTexts) override;
    // Hands out the tally of failed keeps and empties it; none when nothing failed.
    std::optional<Failures> takeFailures();

    // The body kept under a reference. Throws ArchiveError for a reference not of the archive's
    // form or a damaged stream, and the file system's error for a missing or unreadable file.
    std::string load(std::string_view rawRef) const;

    // Every folder of the root named as a day, with the bytes of the files below it, oldest
    // first. Throws the file system's error when the root can't be listed.
    std::vector<ListedDay> listedDays() const;

    // Removes the day folders older than `keepDays` before today; then, while the archive is over
    // `maxBytes` or the volume has less than `minimumFreeSpace` free, the oldest days outside the
    // newest `minimumDays`, each announced by one line in the log. A missing root is
    // fine; a failed removal throws. `freeSpace` absent: the volume's own answer.
    void prune(Day today, int keepDays, std::int64_t maxBytes, FreeSpace freeSpace = {}) const;

    // One gzip stream: deflate at level 9, window bits 31, memory level 8, default strategy.
    static std::string gzip(std::string_view data);
    // A gzip or zlib stream, decompressed. Throws ArchiveError: `compression(code)` for a
    // damaged, truncated or empty stream, `tooLarge` when it would produce more than `limit`.
    static std::string gunzip(std::string_view data, std::size_t limit = maxInflatedBytes);

private:
    std::optional<std::string> tallied(const std::function<std::string()>& keeping);

    std::filesystem::path m_root;

    mutable std::mutex m_tallyMutex;
    Failures m_tally;
};

} // namespace tallisk
