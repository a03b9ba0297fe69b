#pragma once

#include "Base/TalliskError.h"
#include "Records/IconWanted.h"
#include "Records/Store.h"
#include "StoreAccess/Fetching/Fetcher.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallisk {

// App icons kept as files, one per store app, so screens show them without the network. A file
// holds the image bytes exactly as downloaded and is named by the store code and the cleaned store
// id, with no extension. The files are the whole state: the value is immutable and may be used
// from any thread; two saves of one app each write a whole file, and the last one wins. Icons are
// never expired or deleted here.
class IconCache {
public:
    // Bytes that do not decode to an image of at least 16 by 16 pixels.
    class Failure final : public TalliskError {
    public:
        enum class Case { notAnImage };
        static Failure notAnImage();
        Case errorCase() const noexcept { return Case::notAnImage; }

    private:
        explicit Failure(std::string text) : TalliskError(std::move(text)) {}
    };

    // The smallest width and height an icon may have: anything less is a placeholder.
    static constexpr std::int64_t minimumSide = 16;
    // Sent with every icon request.
    static constexpr std::string_view userAgent =
        "Mozilla/5.0 (Macintosh; Intel Mac OS X 14_0) AppleWebKit/605.1.15 (KHTML, like Gecko) "
        "Version/17.0 Safari/605.1.15";

    explicit IconCache(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return m_directory; }

    // The store code, "-" and the store id keeping only ASCII letters, digits, ".", "_" and "-",
    // without leading dots: never a path outside the directory. Touches no file.
    std::filesystem::path file(Store store, std::string_view storeID) const;
    bool has(Store store, std::string_view storeID) const;
    // Writes the bytes atomically, replacing an older icon. Throws Failure for bytes that are not
    // an icon (the file is left as it was), and the file system's errors.
    void save(std::string_view bytes, Store store, std::string_view storeID) const;
    // Downloads up to `limit` icons whose files are missing (each file once), one thread per image
    // host, each host's icons one after the other; a host whose fetch answers offline is left at
    // once. Gives the number of icons written. Never throws: failures only lower the count.
    int fetchMissing(const std::vector<IconWanted>& wanted, const Fetcher& fetcher,
                     int limit) const;

    // Whether the bytes are an image of at least 16 by 16 pixels that decodes whole.
    static bool isIcon(std::string_view bytes);

private:
    std::filesystem::path m_directory;
};

} // namespace tallisk
