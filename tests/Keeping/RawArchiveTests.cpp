/*
 * Exercises RawArchive against a real temporary folder, from packing one body to pruning whole
 * days. A kept body goes through store() or keep() into a gzip file below a day/store/country
 * folder, and load() brings it back by that relative path, its reference. store() and load() throw
 * when they refuse, while keep() returns nothing and adds to a tally that takeFailures() hands out
 * once. Several tests write files or links straight into the root, so that the archive meets
 * content it did not make. caseOf() and codeOf() turn a thrown ArchiveError into a value to
 * compare.
 */
#include "Keeping/RawArchive.h"

#include "Keeping/ArchiveError.h"
#include "Strings/Language.h"
#include "Support/LogCapture.h"
#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <fstream>
#include <system_error>

namespace tallisk {
namespace {

namespace fs = std::filesystem;
using testing::LogCapture;
using testing::TemporaryFolder;

// Stands for the current day: passed to store() as the folder's date and to prune() as the day
// from which ages are counted.
constexpr Day kRawArchiveToday{2026, 3, 10};

// The empty second iterator marks the end of the stream, so the whole file is read as raw bytes. A
// file that cannot be opened gives an empty string, not an error.
std::string readFile(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the call and returns which kind of ArchiveError it threw. Other exception types pass
// through and fail the test by themselves. ADD_FAILURE is used because the fatal FAIL returns
// without a value and cannot stand in a function that returns one.
ArchiveError::Case caseOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ArchiveError& error) {
        return error.errorCase();
    }
    ADD_FAILURE() << "no ArchiveError";
    // A filler to satisfy the return type; the test has already been marked as failed.
    return ArchiveError::Case::compression;
}

// Like caseOf(), but for compression errors, whose code() carries the zlib result. A different
// case is reported, yet its code is still returned, so the caller's comparison prints as well.
std::int32_t codeOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.errorCase(), ArchiveError::Case::compression);
        return error.code();
    }
    ADD_FAILURE() << "no ArchiveError";
    return 0;
}

// The order of the fields matters: the archive's root is built from the folder, so the folder must
// be constructed first and destroyed last. Constructing the archive does not create "raw"; two
// tests below rely on the root being absent.
class RawArchiveTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
    RawArchive archive{folder / "raw"};
};

// Follows one body out and back. The country goes in as "US" and appears as "us" in the reference,
// and the key must be 16 lower-case hex digits, the form that load() accepts.
TEST_F(RawArchiveTest, keptAnswersComeBackByTheirReference)
{
    const std::string body = R"({"results":[1,2,3]})";
    const auto key = RawArchive::key({"photo editor", "ios", "US"});
    const auto rawRef = archive.store(body, kRawArchiveToday, Store::appStore, "US", key);
    EXPECT_EQ(rawRef, "2026-03-10/ios/us/" + key + ".gz");
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(archive.load(rawRef), body);

    // One plain gzip stream: no name, no time stamp.
    const auto file = readFile(archive.root() / rawRef);
    // A gzip header is ten bytes long; the fatal check keeps substr() below from comparing a
    // shorter piece.
    ASSERT_GE(file.size(), 10u);
    // Signature, deflate method, zero flags and a zero time stamp. The explicit length 8 is needed
    // because the literal contains zero bytes, at which a plain C string would end.
    EXPECT_EQ(file.substr(0, 8), std::string("\x1f\x8b\x08\x00\x00\x00\x00\x00", 8));
    EXPECT_EQ(RawArchive::gunzip(file), body);

    // The same body, day, country and key again. The second answer gets a reference of its own, so
    // the folder holds two files and the first reference still leads to the first file.
    const auto again = archive.keep(body, kRawArchiveToday, Store::appStore, "us",
                                    RawArchive::key({"photo editor", "ios", "US"}));
    ASSERT_TRUE(again);
    EXPECT_NE(*again, rawRef);
    EXPECT_EQ(std::distance(fs::directory_iterator(archive.root() / "2026-03-10/ios/us"),
                            fs::directory_iterator()),
              2);
    EXPECT_FALSE(archive.takeFailures());
}

// An empty body is still a complete gzip stream and loads as "". A file of zero bytes is something
// else: the test of damaged files expects an error for it.
TEST_F(RawArchiveTest, anEmptyBodyIsKeptToo)
{
    const auto rawRef = archive.store("", kRawArchiveToday, Store::googlePlay, "fr",
                                      RawArchive::key({"", "android", "fr"}));
    EXPECT_TRUE(rawRef.starts_with("2026-03-10/android/fr/"));
    EXPECT_EQ(archive.load(rawRef), "");
}

TEST_F(RawArchiveTest, onlyTwoLetterCountriesAndArchiveKeysAreWritten)
{
    const auto key = RawArchive::key({"x"});
    // "u1" has the right length but holds a digit, and the entry starting with \xc3\xa9 is two
    // letters long yet three bytes, because its first letter lies outside ASCII.
    for (const std::string country : {"", "u", "usa", "u1", "..", "u/", "/u", "\xc3\xa9s", "u\0"}) {
        SCOPED_TRACE(country);
        EXPECT_EQ(caseOf([&] { archive.store("x", kRawArchiveToday, Store::mac, country, key); }),
                  ArchiveError::Case::badCountry);
    }
    // The near misses are upper case, 15 digits, 17 digits, and 16 characters ending in "g". A bad
    // key is reported as a bad reference, since it would become part of one.
    for (const std::string badKey : {"", "../../../../etc/x", "0123456789ABCDEF", "0123456789abcde",
                                     "0123456789abcdef0", "0123456789abcdeg"}) {
        SCOPED_TRACE(badKey);
        EXPECT_EQ(caseOf([&] { archive.store("x", kRawArchiveToday, Store::mac, "us", badKey); }),
                  ArchiveError::Case::badReference);
    }
    // Country and key are checked before any folder is made, so the refused calls leave not even
    // the root behind.
    EXPECT_FALSE(fs::exists(archive.root()));
}

TEST_F(RawArchiveTest, onlyReferencesOfTheArchivesOwnFormAreRead)
{
    // A readable gzip file just outside the root. If "../secret.gz" were followed, load() would
    // return its text and caseOf() would report that nothing was thrown.
    testing::writeFileBytes(folder / "secret.gz", RawArchive::gzip("secret"));
    // This file has to exist: the variants with a doubled or leading slash are near copies of its
    // reference, so they must fail by their form and not because a file is missing.
    const auto good = archive.store("x", kRawArchiveToday, Store::iPad, "us", "0123456789abcdef");
    EXPECT_EQ(archive.load(good), "x");
    // Each entry breaks one part of the form. "2026-02-30" has the right shape but is no calendar
    // day, "web" is no store of the archive, and the four ".." steps climb from the country folder
    // to the folder above the root.
    for (const std::string rawRef :
         {"", "/etc/passwd", "../secret.gz", "2026-03-10/ipad/us/../../../../secret.gz",
          "2026-03-10/ipad/us/0123456789abcdef.gz/", "/2026-03-10/ipad/us/0123456789abcdef.gz",
          "2026-3-10/ipad/us/0123456789abcdef.gz", "2026-02-30/ipad/us/0123456789abcdef.gz",
          "2026-03-10/web/us/0123456789abcdef.gz", "2026-03-10/ipad/US/0123456789abcdef.gz",
          "2026-03-10/ipad/usa/0123456789abcdef.gz", "2026-03-10/ipad/us/0123456789ABCDEF.gz",
          "2026-03-10/ipad/us/0123456789abcdef.gzip", "2026-03-10/ipad/us/x/0123456789abcdef.gz",
          "2026-03-10//ipad/us/0123456789abcdef.gz"}) {
        SCOPED_TRACE(rawRef);
        EXPECT_EQ(caseOf([&] { archive.load(rawRef); }), ArchiveError::Case::badReference);
    }
}

// The reference is well formed, so it passes the check of its form and the failure comes from
// opening the file. Callers can thus tell a lost file from a bad reference.
TEST_F(RawArchiveTest, aMissingFileThrowsTheFileSystemsError)
{
    try {
        archive.load("2026-03-10/ios/us/0123456789abcdef.gz");
        ADD_FAILURE() << "no error";
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
}

// The three files are written past store(), each replacing the one before at the same reference. A
// stream that ends early and an empty file both give Z_BUF_ERROR, as more input is wanted; text
// without a valid header gives Z_DATA_ERROR.
TEST_F(RawArchiveTest, damagedFilesFailWithTheCompressionCode)
{
    const auto whole = RawArchive::gzip(std::string(5000, 'a') + "tail");
    const std::string rawRef = "2026-03-10/ios/us/0123456789abcdef.gz";
    testing::writeFileBytes(archive.root() / rawRef, whole.substr(0, whole.size() / 2));
    EXPECT_EQ(codeOf([&] { archive.load(rawRef); }), Z_BUF_ERROR);
    testing::writeFileBytes(archive.root() / rawRef, "");
    EXPECT_EQ(codeOf([&] { archive.load(rawRef); }), Z_BUF_ERROR);
    testing::writeFileBytes(archive.root() / rawRef, "this is no compressed stream");
    EXPECT_EQ(codeOf([&] { archive.load(rawRef); }), Z_DATA_ERROR);
}

// compress2() writes a zlib header instead of a gzip one, so this shows that gunzip() recognises
// both wrappers.
TEST(RawArchiveCompression, gunzipReadsZlibStreamsAsWell)
{
    const std::string text = "search results, twice: search results";
    std::string packed(compressBound(text.size()), '\0');
    // Goes in as the room available and comes back as the bytes written. Without the resize()
    // below, the unused zero bytes would stay behind the stream.
    auto size = static_cast<uLongf>(packed.size());
    ASSERT_EQ(compress2(reinterpret_cast<Bytef*>(packed.data()), &size,
                        reinterpret_cast<const Bytef*>(text.data()), text.size(), 9),
              Z_OK);
    packed.resize(size);
    EXPECT_EQ(RawArchive::gunzip(packed), text);
}

TEST(RawArchiveCompression, inflatingStopsAtItsCap)
{
    // 196,625 bytes, deliberately not a multiple of 65,536. Zeros shrink to less than 1,000 bytes,
    // so the packed size says little about the unpacked one.
    const std::string zeros(3 * 65'536 + 17, '\0');
    const auto bomb = RawArchive::gzip(zeros);
    EXPECT_LT(bomb.size(), 1000u);
    // The cap is inclusive: 196,625 bytes pass under a cap of 196,625, and a cap of 196,624 throws
    // with that cap as its limit().
    EXPECT_EQ(RawArchive::gunzip(bomb, zeros.size()), zeros);
    try {
        RawArchive::gunzip(bomb, zeros.size() - 1);
        ADD_FAILURE() << "no error";
    } catch (const ArchiveError& error) {
        EXPECT_EQ(error.errorCase(), ArchiveError::Case::tooLarge);
        EXPECT_EQ(error.limit(), zeros.size() - 1);
    }
}

TEST_F(RawArchiveTest, failedKeepsAreTalliedWithTheLastSentence)
{
    // The tallied reason is a sentence in the interface language, so the language is fixed for the
    // comparison.
    Strings::ScopedLanguage english(UILanguage::en);
    // Three different failures: a bad country, a bad key, then a plain file in place of the day's
    // folder. None throws; the tally counts all three but keeps the sentence of the last.
    EXPECT_FALSE(archive.keep("x", kRawArchiveToday, Store::appStore, "usa", "0123456789abcdef"));
    EXPECT_FALSE(archive.keep("x", kRawArchiveToday, Store::appStore, "us", "nope"));
    testing::writeFileBytes(archive.root() / "2026-03-10",
                            "a file where the day's folder should be");
    EXPECT_FALSE(archive.keep("x", kRawArchiveToday, Store::appStore, "us", "0123456789abcdef"));

    const auto failures = archive.takeFailures();
    ASSERT_TRUE(failures);
    EXPECT_EQ(failures->count, 3);
    EXPECT_EQ(failures->why, "the system refused (error 20)"); // ENOTDIR
    // Taking the tally clears it, so a second call has nothing to report.
    EXPECT_FALSE(archive.takeFailures());
}

// Sizes add up over the stores and countries of a day: 10 + 5 = 15 bytes for 10 March. Days come
// oldest first, though the newer one was written first. "tmp" and "2026-3-10" are not spelled as
// days, so they are not listed.
TEST_F(RawArchiveTest, listsOnlyFoldersNamedAsDaysWithTheirSizes)
{
    testing::writeFileBytes(archive.root() / "2026-03-10/ios/us/a.gz", std::string(10, 'x'));
    testing::writeFileBytes(archive.root() / "2026-03-10/android/fr/b.gz", std::string(5, 'x'));
    testing::writeFileBytes(archive.root() / "2026-01-02/mac/de/c.gz", std::string(7, 'x'));
    testing::writeFileBytes(archive.root() / "tmp/d.gz", "x");
    testing::writeFileBytes(archive.root() / "2026-3-10/ios/us/e.gz", "x");
    using Listed = RawArchive::ListedDay;
    EXPECT_EQ(archive.listedDays(),
              (std::vector<Listed>{{Day{2026, 1, 2}, 7}, {Day{2026, 3, 10}, 15}}));

    // With a kept span of 0 days only today's folder remains of the listed ones. Folders that are
    // not named as days stay untouched, whatever they hold.
    archive.prune(kRawArchiveToday, 0, RawArchive::maxBytes, [] { return std::nullopt; });
    EXPECT_TRUE(fs::exists(archive.root() / "tmp"));
    EXPECT_TRUE(fs::exists(archive.root() / "2026-3-10"));
    EXPECT_EQ(archive.listedDays(), (std::vector<Listed>{{kRawArchiveToday, 15}}));
}

// Links planted in the archive lead outside it: nothing is read, written, counted or pruned
// through them.
TEST_F(RawArchiveTest, linksPlantedInTheArchiveAreNeverFollowed)
{
    const fs::path outside = folder / "outside";
    // The outside tree copies the archive's layout and holds a valid gzip file, so following a
    // link would succeed visibly instead of failing for some other reason.
    testing::writeFileBytes(outside / "ios/us/0123456789abcdef.gz", RawArchive::gzip("secret"));
    testing::writeFileBytes(outside / "big.bin", std::string(100, 'x'));
    fs::create_directories(archive.root() / "2026-03-10/ios/us");
    // Two kinds of link: a whole day folder, and single files inside a real day folder.
    fs::create_directory_symlink(outside, archive.root() / "2026-03-09");
    fs::create_symlink(outside / "ios/us/0123456789abcdef.gz",
                       archive.root() / "2026-03-10/ios/us/0123456789abcdef.gz");
    fs::create_symlink(outside / "big.bin", archive.root() / "2026-03-10/ios/us/big.gz");

    for (const auto* rawRef :
         {"2026-03-09/ios/us/0123456789abcdef.gz", "2026-03-10/ios/us/0123456789abcdef.gz"}) {
        SCOPED_TRACE(rawRef);
        // Both references are well formed, so the refusal comes as a system error and not as a bad
        // reference.
        EXPECT_THROW(archive.load(rawRef), std::system_error);
    }
    EXPECT_THROW(archive.store("body", Day{2026, 3, 9}, Store::appStore, "fr", "fedcba9876543210"),
                 std::system_error);
    EXPECT_FALSE(fs::exists(outside / "ios/fr"));
    // The linked day is not listed at all, and the real day counts 0 bytes although one of its
    // links points to a file of 100.
    EXPECT_EQ(archive.listedDays(), (std::vector<RawArchive::ListedDay>{{kRawArchiveToday, 0}}));

    // By 1 June with a span of 0 both days are due for removal, so the pruning does reach the
    // links; their targets must survive it.
    archive.prune(Day{2026, 6, 1}, 0, RawArchive::maxBytes, [] { return std::nullopt; });
    EXPECT_EQ(readFile(outside / "big.bin"), std::string(100, 'x'));
    EXPECT_TRUE(fs::exists(outside / "ios/us/0123456789abcdef.gz"));
}

// Pruning may run before anything was ever kept, so a missing root is no error there. This call
// also leaves out the free-space callback and uses the default.
TEST_F(RawArchiveTest, listingAMissingRootThrowsButPruningItDoesNothing)
{
    EXPECT_THROW(archive.listedDays(), fs::filesystem_error);
    EXPECT_NO_THROW(archive.prune(kRawArchiveToday, 90, RawArchive::maxBytes));
}

// The kept span is inclusive: 10 December is exactly 90 days before 10 March and stays, 9 December
// is 91 days before and goes.
TEST_F(RawArchiveTest, daysOlderThanTheKeptSpanGo)
{
    for (const auto* day : {"2025-12-09", "2025-12-10", "2026-03-10"})
        testing::writeFileBytes(archive.root() / day / "ios/us/0123456789abcdef.gz", "x");
    archive.prune(kRawArchiveToday, 90, RawArchive::maxBytes, [] { return std::nullopt; });
    EXPECT_FALSE(fs::exists(archive.root() / "2025-12-09"));
    EXPECT_TRUE(fs::exists(archive.root() / "2025-12-10"));
    EXPECT_TRUE(fs::exists(archive.root() / "2026-03-10"));
}

// One row of the pruning table. An empty freeSpace means that the free space could not be found
// out.
struct PruneCase {
    const char* name;
    int newestDaysAgo; // ten days of 300,000,000 bytes, one a day, up to this
    std::int64_t maxBytes;
    std::optional<std::int64_t> freeSpace;
    int removed; // the oldest ones
};

// GoogleTest finds this by the type's namespace and prints the case's name instead of the struct's
// bytes.
void PrintTo(const PruneCase& c, std::ostream* os)
{
    *os << c.name;
}

class RawArchivePrune : public RawArchiveTest, public ::testing::WithParamInterface<PruneCase> {};

// The oldest folder is at most 16 days old, well inside the span of 90, so each removal comes from
// the size cap or from the lack of free space.
TEST_P(RawArchivePrune, removesTheOldestDaysButNeverTheNewestWeek)
{
    const auto& c = GetParam();
    constexpr std::int64_t kDayBytes = 300'000'000;
    std::vector<Day> days;
    // Counts down so that days runs from oldest to newest; the expectations below treat the first
    // c.removed entries as the ones pruned.
    for (int i = 9; i >= 0; --i) {
        days.push_back(kRawArchiveToday.adding(-(c.newestDaysAgo + i)));
        // Sparse: the size is counted, no disk is used.
        const auto file = archive.root() / days.back().string() / "ios/us/0123456789abcdef.gz";
        testing::writeFileBytes(file, "");
        fs::resize_file(file, kDayBytes);
    }
    // Starts after the files are laid out and is read right after prune(), so it holds the lines
    // of the pruning alone.
    LogCapture log;
    archive.prune(kRawArchiveToday, 90, c.maxBytes, [&] { return c.freeSpace; });
    const auto printed = log.lines();

    std::string expectedLines;
    std::vector<RawArchive::ListedDay> expected;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // The date at the head of a line is the day of the run; the removed day follows in the
        // text.
        if (static_cast<int>(i) < c.removed)
            expectedLines += "2026-03-10 raw answers: " + days[i].string() +
                             " removed early to keep the archive small\n";
        else
            expected.push_back({days[i], kDayBytes});
    }
    EXPECT_EQ(archive.listedDays(), expected);
    EXPECT_EQ(printed, expectedLines);
}

// The ten days hold 3,000,000,000 bytes. Removing four leaves 1,800,000,000; ending today, the
// removal stops at three, with seven protected days left. With 500,000,000 free, five removals
// bring 2,000,000,000, while 1,999,999,999 needs one. Unknown free space removes nothing. An
// offset of -3 spans six days ago to three days ahead, so even a cap of 1 byte finds nothing to
// take.
INSTANTIATE_TEST_SUITE_P(
    Cases, RawArchivePrune,
    ::testing::Values(PruneCase{"overTheSizeCap", 7, RawArchive::maxBytes,
                                RawArchive::minimumFreeSpace, 4},
                      PruneCase{"overTheCapEndingToday", 0, RawArchive::maxBytes,
                                RawArchive::minimumFreeSpace, 3},
                      PruneCase{"shortOfFreeSpace", 7, 10'000'000'000, 500'000'000, 5},
                      PruneCase{"slightlyShortOfFreeSpace", 7, 10'000'000'000, 1'999'999'999, 1},
                      PruneCase{"unknownFreeSpace", 7, 10'000'000'000, std::nullopt, 0},
                      PruneCase{"allWithinTheNewestWeek", -3, 1, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace tallisk
