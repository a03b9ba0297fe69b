#include "StoreAccess/Transport/Detail/ContentDecoder.h"

#include "StoreAccess/Transport/URLError.h"
#include "Support/CompressedBodies.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace tallisk::contentDecoder {
namespace {

using detail::ContentDecoder;

struct Fed {
    std::string body;
    bool withinLimit = true;
    bool complete = false;
};

// The raw body fed in pieces of `piece` bytes, as a connection may hand them over.
Fed fed(std::string_view encoding, std::string_view raw, std::size_t piece,
        std::size_t limit = 1 << 20)
{
    ContentDecoder decoder(encoding);
    Fed out;
    for (std::size_t at = 0; at < raw.size() && out.withinLimit; at += piece)
        out.withinLimit = decoder.feed(raw.substr(at, piece), out.body, limit);
    out.complete = decoder.complete();
    return out;
}

struct EncodingCase {
    const char* name;
    const char* field;   // the Content-Encoding field
    const char* packing; // how compressedAs packs it; none: sent as it stands
};
void PrintTo(const EncodingCase& c, std::ostream* os)
{
    *os << c.name;
}

class ContentDecoderEncoding : public ::testing::TestWithParam<EncodingCase> {};

// However the bytes arrive, the body comes out whole and the stream is seen to end; one byte
// short, it is seen not to; a limit of the body's size is enough and one byte less is not.
TEST_P(ContentDecoderEncoding, decodesInAnyPiecesAndTellsAStreamCutShort)
{
    const std::string json = testing::cutBodyJSON();
    const auto& c = GetParam();
    std::string raw = c.packing ? testing::compressedAs(json, c.packing) : json;
    if (std::string_view(c.field) == "zstd, gzip") raw = testing::compressedAs(raw, "gzip");
    for (const std::size_t piece :
         {raw.size(), std::size_t{1}, std::size_t{7}, std::size_t{1000}}) {
        SCOPED_TRACE(piece);
        const auto whole = fed(c.field, raw, piece);
        EXPECT_EQ(whole.body, json);
        EXPECT_TRUE(whole.withinLimit);
        EXPECT_TRUE(whole.complete);
        if (c.packing) {
            const auto cut = fed(c.field, std::string_view(raw).substr(0, raw.size() - 1), piece);
            EXPECT_FALSE(cut.complete);
        }
    }
    EXPECT_TRUE(fed(c.field, raw, raw.size(), json.size()).withinLimit);
    EXPECT_FALSE(fed(c.field, raw, raw.size(), json.size() - 1).withinLimit);
}

INSTANTIATE_TEST_SUITE_P(Cases, ContentDecoderEncoding,
                         ::testing::Values(EncodingCase{"gzip", "gzip", "gzip"},
                                           EncodingCase{"zlibDeflate", "deflate", "deflate"},
                                           EncodingCase{"bareDeflate", "Deflate", "rawDeflate"},
                                           EncodingCase{"br", "br", "br"},
                                           EncodingCase{"zstd", "zstd", "zstd"},
                                           EncodingCase{"stacked", "zstd, gzip", "zstd"},
                                           EncodingCase{"identity", "identity", nullptr},
                                           EncodingCase{"none", "", nullptr}),
                         [](const auto& info) { return std::string(info.param.name); });

// An encoding not asked for, or bytes that are no such stream, cannot be decoded; an answer
// without a body is whole whatever it names.
TEST(ContentDecoder, refusesWhatItCannotDecodeAndTakesNoBodyAsWhole)
{
    for (const char* field : {"compress", "gzip, snappy"}) {
        try {
            ContentDecoder decoder(field);
            ADD_FAILURE() << field << " was taken";
        } catch (const URLError& error) {
            EXPECT_EQ(error.errorCase(), URLError::Case::cannotDecodeContentData) << field;
        }
    }
    for (const char* field : {"gzip", "deflate", "br", "zstd"}) {
        SCOPED_TRACE(field);
        ContentDecoder decoder(field);
        std::string body;
        EXPECT_TRUE(decoder.complete());
        EXPECT_THROW(decoder.feed(std::string(64, '\xff'), body, 1 << 20), URLError);
    }
}

} // namespace
} // namespace tallisk::contentDecoder
