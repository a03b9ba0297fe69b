/*
 * Tests the archive's gzip and gunzip against each other, and gunzip against its size limit. The
 * input serves twice: first as plain bytes that must survive a round trip, then as a compressed
 * stream that may fail only in the ways checkFailure accepts. When it does decompress, the size of
 * the output becomes the limit for the next probes.
 */
#include "FuzzInput.h"

#include "Keeping/ArchiveError.h"
#include "Keeping/RawArchive.h"

#include <zlib.h>

using namespace tallisk;

namespace {

void checkFailure(const ArchiveError& error, std::size_t limit)
{
    if (error.errorCase() == ArchiveError::Case::tooLarge) {
        fuzz::check(error.limit() == limit, "too large names the limit");
        return;
    }
    // Z_OK and Z_STREAM_END are zlib's success codes, so a compression error carrying either would
    // contradict itself.
    fuzz::check(error.errorCase() == ArchiveError::Case::compression && error.code() != Z_OK &&
                    error.code() != Z_STREAM_END,
                "a stream fails on a compression error");
}

} // namespace

// Any bytes as a gzip or zlib stream: the limit holds exactly, and what decompresses comes back
// through the archive's own compression unchanged; so do the bytes themselves.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto input = fuzz::bytes(data, size);
    fuzz::check(RawArchive::gunzip(RawArchive::gzip(input)) == input,
                "the bytes come back through gzip");

    std::string output;
    try {
        output = RawArchive::gunzip(input);
    } catch (const ArchiveError& error) {
        checkFailure(error, RawArchive::maxInflatedBytes);
        return 0;
    }
    fuzz::check(RawArchive::gunzip(input, output.size()) == output,
                "a limit of the output's size is enough");
    // An empty output has no smaller limit to try: size() - 1 would wrap around to the largest
    // size_t. With 10 bytes of output, limit 10 must pass and limit 9 must throw tooLarge naming
    // 9.
    if (!output.empty()) {
        try {
            (void)RawArchive::gunzip(input, output.size() - 1);
            fuzz::fail("a limit one byte short is refused");
        } catch (const ArchiveError& error) {
            fuzz::check(error.errorCase() == ArchiveError::Case::tooLarge &&
                            error.limit() == output.size() - 1,
                        "a limit one byte short is refused as too large");
        }
    }
    fuzz::check(RawArchive::gunzip(RawArchive::gzip(output)) == output,
                "the output comes back through gzip");
    return 0;
}
