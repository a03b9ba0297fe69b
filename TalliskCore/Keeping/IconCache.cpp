/*
 * Stores app icons as plain files and downloads the ones that are missing. Lookup and writing go
 * through one path built from the store code and a cleaned id, so a file's presence is the only
 * record that an icon is held. Downloads are chosen and grouped by host on the calling thread,
 * then each host's thread fetches its group and passes the bytes to the same checked save, which
 * refuses anything that is not an icon.
 */
#include "Keeping/IconCache.h"

#include "Imaging/ImageDecoder.h"
#include "Imaging/ImageFetch.h"
#include "Platform/AtomicWrite.h"
#include "Text/ASCIIText.h"

#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <utility>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

// Drops the characters outside the kept set first and the leading dots second, so "../a b.1"
// becomes "..ab.1" and then "ab.1". An id with nothing left gives an empty string.
std::string cleanedID(std::string_view storeID)
{
    std::string cleaned;
    for (const char c : storeID) {
        const bool kept = isASCIIAlphanumeric(c) || c == '.' || c == '_' || c == '-';
        if (kept) cleaned += c;
    }
    // No leading dot: the name is never "." or "..", nor a hidden file.
    const auto first = cleaned.find_first_not_of('.');
    return first == std::string::npos ? std::string() : cleaned.substr(first);
}

} // namespace

IconCache::Failure IconCache::Failure::notAnImage()
{
    return Failure("the bytes are not an icon image");
}

IconCache::IconCache(fs::path directory) : m_directory(std::move(directory)) {}

fs::path IconCache::file(Store store, std::string_view storeID) const
{
    return m_directory / (std::string(rawValue(store)) + "-" + cleanedID(storeID));
}

bool IconCache::has(Store store, std::string_view storeID) const
{
    std::error_code error;
    return fs::exists(file(store, storeID), error);
}

bool IconCache::isIcon(std::string_view bytes)
{
    try {
        const auto image = ImageDecoder::decode(bytes);
        return image.width >= minimumSide && image.height >= minimumSide;
    } catch (const ImageError&) {
        return false;
    }
}

void IconCache::save(std::string_view bytes, Store store, std::string_view storeID) const
{
    // Checked before the folder is made, so refused bytes leave the disk as it was.
    if (!isIcon(bytes)) throw Failure::notAnImage();
    fs::create_directories(m_directory);
    writeAtomically(file(store, storeID), bytes);
}

int IconCache::fetchMissing(const std::vector<IconWanted>& wanted, const Fetcher& fetcher,
                            int limit) const
{
    // Missing files only, each once, in the given order, at most `limit`; grouped by host with
    // the order kept inside each group.
    std::set<fs::path> chosen;
    std::map<std::string, std::vector<const IconWanted*>> byHost;
    int taken = 0;
    for (const auto& icon : wanted) {
        if (taken >= limit) break;
        const auto target = file(icon.store, icon.storeID);
        std::error_code error;
        // The path enters the set only when no file exists; a second entry with the same path
        // fails the insert and uses up none of the limit.
        if (fs::exists(target, error) || !chosen.insert(target).second) continue;
        byHost[HTTPRequest(icon.url).host()].push_back(&icon);
        ++taken;
    }
    if (byHost.empty()) return 0;

    const HTTPHeaders headers{{"User-Agent", std::string(userAgent)}};
    // One slot per host: each thread writes only its own, so the counts need no lock.
    std::vector<int> saved(byHost.size(), 0);
    {
        std::vector<std::jthread> hosts;
        hosts.reserve(byHost.size());
        std::size_t index = 0;
        for (const auto& [host, icons] : byHost) {
            // The slot and group are captured by value because both change with the next turn of
            // the loop, while this thread may still be running.
            hosts.emplace_back([&, slot = index, group = &icons] {
                for (const auto* icon : *group) {
                    const auto outcome = ImageFetch::fetch(fetcher, icon->url, headers,
                                                           Fetcher::Patience::background);
                    if (outcome.kind() == FetchOutcome::Case::offline) return;
                    const auto* response = outcome.response();
                    if (!response) continue;
                    try {
                        save(response->body, icon->store, icon->storeID);
                        saved[slot] += 1;
                    } catch (const Failure&) {
                        // Not an icon: it only counts for nothing.
                    } catch (const fs::filesystem_error&) {
                        // Not written: the same.
                    }
                }
            });
            ++index;
        }
    } // every host's thread joins here
    int total = 0;
    for (const int count : saved)
        total += count;
    return total;
}

} // namespace tallisk
