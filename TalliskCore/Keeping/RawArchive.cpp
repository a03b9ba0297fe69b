/*
 * Keeps answer bodies as gzip files under day, store and country folders, and reads them back by
 * the relative path that storing returned. Storing checks the country and key, builds the
 * reference, refuses links on the way and writes the compressed body; loading checks the
 * reference's form first and then goes the same way back. The keep calls wrap storing so that
 * archive and file system failures land in a tally guarded by a mutex, which is emptied when it is
 * taken. Pruning works on whole day folders, by age first and then by size and free space.
 */
#include "Keeping/RawArchive.h"

#include "Keeping/ArchiveError.h"
#include "Platform/AtomicWrite.h"
#include "Platform/DiskSpace.h"
#include "Records/ListingHash.h"
#include "Strings/Errors.h"
#include "Text/ASCIIText.h"

#include <openssl/rand.h>
#include <spdlog/spdlog.h>
#include <zlib.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <limits>
#include <system_error>

namespace tallisk {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kScratchBytes = 65'536;
constexpr std::size_t kKeyDigits = 16;
constexpr std::string_view kArchiveSuffix = ".gz";

// True for empty text as well, so callers check the length themselves.
bool isLowerHex(std::string_view text)
{
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

bool isLowerLetters(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

// The folder name of a country: two ASCII letters, lower-cased.
std::string countryFolder(std::string_view country)
{
    const std::string folder = lowercasedASCII(country);
    if (folder.size() != 2 || !isLowerLetters(folder)) throw ArchiveError::badCountry();
    return folder;
}

bool isKey(std::string_view key)
{
    return key.size() == kKeyDigits && isLowerHex(key);
}

// Whether a reference has exactly the form `store` writes: day/store/country/key.gz.
bool isReference(std::string_view rawRef)
{
    std::array<std::string_view, 4> parts;
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto slash = rawRef.find('/', start);
        const bool last = i + 1 == parts.size();
        // A slash must follow each part but the last. "2026-03-10/ios/us" fails at the third part
        // for want of one, and a fifth part fails at the fourth because a slash is still there.
        if (last != (slash == std::string_view::npos)) return false;
        parts[i] = rawRef.substr(start, last ? std::string_view::npos : slash - start);
        start = slash + 1;
    }
    const auto file = parts[3];
    // The length, 16 digits plus 3 for the suffix, is tested before the key is cut out, so the cut
    // always covers 16 characters.
    return Day::parse(parts[0]).has_value() && storeFromRaw(parts[1]).has_value() &&
           parts[2].size() == 2 && isLowerLetters(parts[2]) &&
           file.size() == kKeyDigits + kArchiveSuffix.size() && file.ends_with(kArchiveSuffix) &&
           isKey(file.substr(0, kKeyDigits));
}

// Formats 16 random bytes as upper-case hexadecimal in groups of 8, 4, 4, 4 and 12 digits. The
// masks overwrite only the fixed bits: a seventh byte of 0xA7 becomes 0x47.
std::string randomUUID()
{
    std::array<unsigned char, 16> bytes{};
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw ArchiveError::noRandomBytes();
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::system_error fileError(int error, const std::string& what)
{
    return std::system_error(error, std::generic_category(), what);
}

// Closes a descriptor when it leaves scope.
struct Descriptor {
    // Negative means nothing to close. The destructor closes whatever is held, so a descriptor
    // must have one owner: a copy would close the same number twice.
    int fd = -1;
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
};

// Throws when a step of `rawRef` below the root is a symbolic link: the archive's reads and writes
// stay inside the archive, whatever was planted in it. Steps that do not exist yet pass.
void refuseLinks(const fs::path& root, std::string_view rawRef)
{
    // The walk starts at the root but tests only what lies below it, so the root itself may be a
    // link. Each step is examined without following it.
    fs::path step = root;
    for (const auto& part : fs::path(rawRef)) {
        step /= part;
        std::error_code error;
        if (fs::symlink_status(step, error).type() == fs::file_type::symlink)
            throw fileError(ELOOP, "a raw answer's path holds a link");
    }
}

std::string readAll(const fs::path& file, std::size_t limit)
{
    // A link in the last place makes the open itself fail, even one put there after refuseLinks
    // looked. The checks below use the open descriptor, so they concern the very file that is
    // read.
    Descriptor descriptor{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW)};
    if (descriptor.fd < 0) throw fileError(errno, "cannot open a raw answer");
    struct stat info {};
    if (::fstat(descriptor.fd, &info) != 0) throw fileError(errno, "cannot read a raw answer");
    // Opening a directory for reading can succeed, so the type has to be tested here.
    if (!S_ISREG(info.st_mode)) throw fileError(EISDIR, "a raw answer is not a file");
    if (static_cast<std::uint64_t>(info.st_size) > limit) throw ArchiveError::tooLarge(limit);
    std::string data;
    std::array<char, kScratchBytes> buffer{};
    for (;;) {
        const auto got = ::read(descriptor.fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR) continue;
            throw fileError(errno, "cannot read a raw answer");
        }
        if (got == 0) break;
        // Tested again while reading, since the file may have grown after its size was taken.
        if (data.size() + static_cast<std::size_t>(got) > limit)
            throw ArchiveError::tooLarge(limit);
        data.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return data;
}

// Runs a deflate or inflate step over the whole input until the stream ends, collecting the
// output in 65,536-byte steps; more than `limit` bytes of output fail as `tooLarge`.
template <typename Step>
std::string pump(z_stream& stream, std::string_view input, Step step, int flush, std::size_t limit)
{
    // zlib counts in 32 bits and is handed the whole input at once.
    constexpr std::size_t kMostInput = std::numeric_limits<uInt>::max();
    if (input.size() > kMostInput) throw ArchiveError::tooLarge(kMostInput);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    std::string output;
    std::array<Bytef, kScratchBytes> scratch{};
    for (;;) {
        stream.next_out = scratch.data();
        stream.avail_out = static_cast<uInt>(scratch.size());
        const int code = step(&stream, flush);
        const auto produced = scratch.size() - stream.avail_out;
        // The output never exceeds the limit, so the subtraction cannot wrap. With a limit of
        // 100,000, a full first step of 65,536 leaves 34,464; a second step producing 40,000
        // throws before anything is appended.
        if (produced > limit - output.size()) throw ArchiveError::tooLarge(limit);
        output.append(reinterpret_cast<const char*>(scratch.data()), produced);
        // Z_OK means progress was made and more may follow. A truncated or empty input ends in a
        // call that can make no progress, which zlib reports with another code, so the loop cannot
        // spin on it.
        if (code == Z_OK) continue;
        if (code == Z_STREAM_END) return output;
        throw ArchiveError::compression(code);
    }
}

} // namespace

RawArchive::RawArchive(fs::path root) : m_root(std::move(root)) {}

std::string RawArchive::key(std::initializer_list<std::string_view> texts)
{
    std::string joined = randomUUID();
    for (const auto text : texts) {
        joined.push_back('|');
        joined.append(text);
    }
    return ListingHash::sha256(joined).substr(0, kKeyDigits);
}

std::string RawArchive::store(std::string_view body, Day day, Store store, std::string_view country,
                              std::string_view key)
{
    const auto folder = countryFolder(country);
    if (!isKey(key)) throw ArchiveError::badReference();
    const auto rawRef = day.string() + "/" + std::string(rawValue(store)) + "/" + folder + "/" +
                        std::string(key) + std::string(kArchiveSuffix);
    // Must come before the folders are created, or they could be made through a link to somewhere
    // else.
    refuseLinks(m_root, rawRef);
    const auto file = m_root / rawRef;
    fs::create_directories(file.parent_path());
    writeAtomically(file, gzip(body));
    return rawRef;
}

std::optional<std::string> RawArchive::keep(std::string_view body, Day day, Store store,
                                            std::string_view country, std::string_view key)
{
    return tallied([&] { return this->store(body, day, store, country, key); });
}

std::optional<std::string> RawArchive::keepAnswer(std::string_view body, Day day, Store store,
                                                  std::string_view country,
                                                  std::initializer_list<std::string_view> keyTexts)
{
    // The key is drawn inside the callback, so a failure to draw it is caught by the tally too.
    return tallied([&] { return this->store(body, day, store, country, key(keyTexts)); });
}

// Runs the callback without holding the lock, so slow writes do not hold each other up; only the
// bookkeeping is serialized. Exceptions of other kinds pass through to the caller.
std::optional<std::string> RawArchive::tallied(const std::function<std::string()>& keeping)
{
    std::string why;
    try {
        return keeping();
    } catch (const ArchiveError& error) {
        why = Strings::Errors::plain(error);
    } catch (const std::system_error& error) {
        // The file system's errors, std::filesystem::filesystem_error among them.
        why = Strings::Errors::plain(error);
    }
    std::lock_guard lock(m_tallyMutex);
    m_tally.count += 1;
    m_tally.why = std::move(why);
    return std::nullopt;
}

std::optional<RawArchive::Failures> RawArchive::takeFailures()
{
    std::lock_guard lock(m_tallyMutex);
    if (m_tally.count <= 0) return std::nullopt;
    // Read and reset under one lock, so a failure is handed out exactly once.
    return std::exchange(m_tally, Failures{});
}

std::string RawArchive::load(std::string_view rawRef) const
{
    if (!isReference(rawRef)) throw ArchiveError::badReference();
    refuseLinks(m_root, rawRef);
    // The same cap applies twice: to the compressed file as it is read and to what it inflates to.
    return gunzip(readAll(m_root / rawRef, maxInflatedBytes));
}

std::vector<RawArchive::ListedDay> RawArchive::listedDays() const
{
    std::vector<ListedDay> days;
    for (const auto& entry : fs::directory_iterator(m_root)) {
        const auto day = Day::parse(entry.path().filename().string());
        // A link under a day's name is no day of ours: what it points at is neither counted nor
        // pruned.
        if (!day || entry.is_symlink()) continue;
        std::int64_t bytes = 0;
        std::error_code error;
        // Errors inside a day's folder end or thin out its count instead of throwing: the day is
        // still listed, with the bytes found so far.
        fs::recursive_directory_iterator walk(entry.path(), error), end;
        for (; !error && walk != end; walk.increment(error)) {
            std::error_code sizeError;
            if (walk->symlink_status(sizeError).type() != fs::file_type::regular) continue;
            const auto size = walk->file_size(sizeError);
            if (!sizeError) bytes += static_cast<std::int64_t>(size);
        }
        days.push_back({*day, bytes});
    }
    // Directory order is unspecified, and prune relies on meeting the oldest day first.
    std::sort(days.begin(), days.end(),
              [](const ListedDay& a, const ListedDay& b) { return a.day < b.day; });
    return days;
}

void RawArchive::prune(Day today, int keepDays, std::int64_t maxBytes, FreeSpace freeSpace) const
{
    // Listing a missing root would throw, so that case leaves early.
    if (!fs::exists(m_root)) return;
    // The cut-off day itself stays: with today 2026-03-10 and 30 days, 2026-02-08 is kept and
    // 2026-02-07 goes.
    const auto cutOff = today.adding(-keepDays);
    std::vector<ListedDay> kept;
    for (const auto& listed : listedDays()) {
        if (listed.day < cutOff)
            fs::remove_all(m_root / listed.day.string());
        else
            kept.push_back(listed);
    }

    std::int64_t total = 0;
    for (const auto& listed : kept)
        total += listed.bytes;
    // Asked after the removal by age, so the space that freed already counts. An unknown answer
    // gives no shortfall and leaves only the size cap to act.
    const auto free = freeSpace ? freeSpace() : DiskSpace::available(m_root);
    std::int64_t shortfall = free ? std::max<std::int64_t>(0, minimumFreeSpace - *free) : 0;

    // For 2026-03-10 this is 2026-03-04, which leaves seven days, today included, out of reach.
    const auto protectedFrom = today.adding(-(minimumDays - 1));
    for (const auto& listed : kept) {
        // Each removal lowers both figures, so the loop stops removing once both are met. With
        // 2,300 MB held, a 2,000 MB cap and enough free space, oldest days of 200 and 150 MB go,
        // leaving 1,950. Here `maxBytes` is the parameter, which hides the class constant.
        if (!((total > maxBytes || shortfall > 0) && listed.day < protectedFrom)) continue;
        fs::remove_all(m_root / listed.day.string());
        total -= listed.bytes;
        shortfall -= listed.bytes;
        spdlog::info("{} raw answers: {} removed early to keep the archive small", today.string(),
                     listed.day.string());
    }
}

std::string RawArchive::gzip(std::string_view data)
{
    z_stream stream{};
    const int initialised = deflateInit2(&stream, 9, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY);
    if (initialised != Z_OK) throw ArchiveError::compression(initialised);
    try {
        // The whole input is handed over at once, so finishing is requested from the first call.
        // No output limit applies when compressing.
        auto output =
            pump(stream, data, deflate, Z_FINISH, std::numeric_limits<std::size_t>::max());
        deflateEnd(&stream);
        return output;
    } catch (...) {
        // zlib's state is released on the failing path as well; without this a throw from pump
        // would leak it.
        deflateEnd(&stream);
        throw;
    }
}

std::string RawArchive::gunzip(std::string_view data, std::size_t limit)
{
    z_stream stream{};
    // Window bits 47 let zlib tell a gzip header from a zlib one by itself.
    const int initialised = inflateInit2(&stream, 47);
    if (initialised != Z_OK) throw ArchiveError::compression(initialised);
    try {
        auto output = pump(stream, data, inflate, Z_NO_FLUSH, limit);
        inflateEnd(&stream);
        return output;
    } catch (...) {
        inflateEnd(&stream);
        throw;
    }
}

} // namespace tallisk
