/*
 * Undoes a body's Content-Encoding piece by piece. The constructor turns the field into a chain of
 * stages, each keeping the state of one decompression between calls; feed pushes a piece through
 * the chain, and the last stage appends to the caller's text. Passing the size limit comes back as
 * false, while bytes that cannot be decoded throw. After the last piece, complete asks the stages
 * whether their streams ended, since feed also returns true for a stream that merely stops early.
 */
#include "StoreAccess/Transport/Detail/ContentDecoder.h"

#include "StoreAccess/Transport/URLError.h"
#include "Text/ASCIIText.h"

#include <brotli/decode.h>
#include <zlib.h>
#include <zstd.h>

#include <algorithm>
#include <array>
#include <cstdint>

namespace tallisk::detail {

namespace {

// A decoder call yields at most this much and the limit is checked after each call, so a stage
// decodes no more than one chunk beyond the limit.
constexpr std::size_t kChunk = 16 * 1024;
// The largest window a zstd body may ask for: 8 MiB, as the web's use of zstd allows, so that a
// small body cannot make the decoder take gigabytes.
constexpr int kZstdWindowLogMax = 23;

[[noreturn]] void undecodable(std::string detail)
{
    throw URLError(URLError::Case::cannotDecodeContentData, std::move(detail));
}

// Appends `produced` bytes to `out`; false when that would pass `limit`.
bool append(std::string& out, const std::uint8_t* data, std::size_t produced, std::size_t limit)
{
    if (out.size() + produced > limit) return false;
    out.append(reinterpret_cast<const char*>(data), produced);
    return true;
}

} // namespace

// One encoding undone. A stage that reached its stream's end ignores what follows, as the
// client library did before.
class ContentDecoder::Stage {
public:
    virtual ~Stage() = default;
    virtual bool feed(std::string_view in, std::string& out, std::size_t limit) = 0;
    virtual bool ended() const = 0;
};

namespace {

// gzip, or deflate: the zlib stream that the field names, or the bare deflate stream that many
// servers send under that name, told apart by the zlib header's check bits.
class ZlibStage final : public ContentDecoder::Stage {
public:
    explicit ZlibStage(bool gzip) : m_gzip(gzip) {}
    ~ZlibStage() override
    {
        // zlib's state exists only once inflateInit2 has succeeded, which is when m_started is
        // set.
        if (m_started) inflateEnd(&m_stream);
    }

    bool feed(std::string_view in, std::string& out, std::size_t limit) override
    {
        if (m_ended || in.empty()) return true;
        if (!m_started) {
            m_head.append(in);
            // Telling the two kinds of deflate apart takes two bytes, and a piece may bring just
            // one. A body that stops there is never started, so it does not count as ended.
            if (!m_gzip && m_head.size() < 2) return true;
            start();
            // inflate reads straight from this text, so it must live until inflateSome returns.
            const std::string head = std::move(m_head);
            return inflateSome(head, out, limit);
        }
        return inflateSome(in, out, limit);
    }
    bool ended() const override { return m_ended; }

private:
    void start()
    {
        int windowBits = 15 + 16; // gzip's wrapping only
        if (!m_gzip) {
            const auto first = static_cast<unsigned char>(m_head[0]);
            const auto second = static_cast<unsigned char>(m_head[1]);
            // A zlib header has method 8 in the low four bits of its first byte and, read as a
            // big-endian number, is a multiple of 31: 0x78 0x9C passes, as 120 * 256 + 156 = 30876
            // = 996 * 31.
            const bool wrapped = (first & 0x0f) == Z_DEFLATED && (first * 256 + second) % 31 == 0;
            // Negative window bits tell zlib to expect bare deflate, with neither header nor
            // checksum.
            windowBits = wrapped ? 15 : -15;
        }
        if (inflateInit2(&m_stream, windowBits) != Z_OK) undecodable("could not start inflating");
        m_started = true;
    }

    bool inflateSome(std::string_view in, std::string& out, std::size_t limit)
    {
        m_stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
        m_stream.avail_in = static_cast<uInt>(in.size());
        std::array<std::uint8_t, kChunk> buffer{};
        while (true) {
            m_stream.next_out = buffer.data();
            m_stream.avail_out = static_cast<uInt>(buffer.size());
            const int result = inflate(&m_stream, Z_NO_FLUSH);
            const std::size_t produced = buffer.size() - m_stream.avail_out;
            // Taken before the result is looked at, because the call that ends the stream can also
            // produce its last bytes.
            if (!append(out, buffer.data(), produced, limit)) return false;
            if (result == Z_STREAM_END) {
                m_ended = true;
                return true;
            }
            // No progress is possible until more input comes.
            if (result == Z_BUF_ERROR && m_stream.avail_in == 0) return true;
            if (result != Z_OK) undecodable(m_gzip ? "not a gzip stream" : "not a deflate stream");
            // Room left in the buffer means inflate holds nothing back. When the output filled the
            // buffer exactly, another round is needed, which may find nothing to do and report
            // Z_BUF_ERROR.
            if (m_stream.avail_in == 0 && m_stream.avail_out > 0) return true;
        }
    }

    bool m_gzip;
    bool m_started = false;
    bool m_ended = false;
    std::string m_head; // the first bytes, until the kind of stream is known
    z_stream m_stream{};
};

class BrotliStage final : public ContentDecoder::Stage {
public:
    BrotliStage() : m_state(BrotliDecoderCreateInstance(nullptr, nullptr, nullptr))
    {
        if (m_state == nullptr) throw std::bad_alloc();
    }
    ~BrotliStage() override { BrotliDecoderDestroyInstance(m_state); }

    bool feed(std::string_view in, std::string& out, std::size_t limit) override
    {
        if (m_ended || in.empty()) return true;
        std::size_t availableIn = in.size();
        const auto* nextIn = reinterpret_cast<const std::uint8_t*>(in.data());
        std::array<std::uint8_t, kChunk> buffer{};
        while (true) {
            std::size_t availableOut = buffer.size();
            std::uint8_t* nextOut = buffer.data();
            const auto result = BrotliDecoderDecompressStream(m_state, &availableIn, &nextIn,
                                                              &availableOut, &nextOut, nullptr);
            if (!append(out, buffer.data(), buffer.size() - availableOut, limit)) return false;
            if (result == BROTLI_DECODER_RESULT_SUCCESS) {
                m_ended = true;
                return true;
            }
            if (result == BROTLI_DECODER_RESULT_ERROR) undecodable("not a brotli stream");
            // By this point the decoder wants either more input, having taken all of this piece,
            // or a fresh output buffer, for which the loop goes round again.
            if (result == BROTLI_DECODER_RESULT_NEEDS_MORE_INPUT) return true;
        }
    }
    bool ended() const override { return m_ended; }

private:
    BrotliDecoderState* m_state;
    bool m_ended = false;
};

// One or more zstd frames: the body is whole when the last ends where the bytes end.
class ZstdStage final : public ContentDecoder::Stage {
public:
    ZstdStage() : m_stream(ZSTD_createDStream())
    {
        if (m_stream == nullptr) throw std::bad_alloc();
        // The setting outlasts single frames, so once is enough for the whole body. A frame asking
        // for a larger window makes ZSTD_decompressStream report an error, which feed throws as
        // undecodable.
        ZSTD_DCtx_setParameter(m_stream, ZSTD_d_windowLogMax, kZstdWindowLogMax);
    }
    ~ZstdStage() override { ZSTD_freeDStream(m_stream); }

    // Unlike the other stages, this one has no early return after an end: what follows a frame is
    // read as the next frame, and throws once it proves not to be one.
    bool feed(std::string_view in, std::string& out, std::size_t limit) override
    {
        if (in.empty()) return true;
        ZSTD_inBuffer input{in.data(), in.size(), 0};
        std::array<std::uint8_t, kChunk> buffer{};
        bool full = false;
        // A full buffer may hold back more of what the input already gave.
        while (input.pos < input.size || full) {
            ZSTD_outBuffer output{buffer.data(), buffer.size(), 0};
            const std::size_t result = ZSTD_decompressStream(m_stream, &output, &input);
            if (ZSTD_isError(result)) undecodable("not a zstd stream");
            if (!append(out, buffer.data(), output.pos, limit)) return false;
            m_frameEnded = result == 0;
            full = output.pos == output.size;
        }
        return true;
    }
    bool ended() const override { return m_frameEnded; }

private:
    ZSTD_DStream* m_stream;
    bool m_frameEnded = false;
};

std::unique_ptr<ContentDecoder::Stage> stageFor(std::string_view name)
{
    if (name == "gzip" || name == "x-gzip") return std::make_unique<ZlibStage>(true);
    if (name == "deflate") return std::make_unique<ZlibStage>(false);
    if (name == "br") return std::make_unique<BrotliStage>();
    if (name == "zstd") return std::make_unique<ZstdStage>();
    undecodable("an encoding that was not asked for");
}

std::string_view trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

ContentDecoder::ContentDecoder(std::string_view encodings)
{
    std::vector<std::string> names;
    while (!encodings.empty()) {
        const auto comma = encodings.find(',');
        const auto name = lowercasedASCII(trimmed(encodings.substr(0, comma)));
        // An empty item, as in "gzip,,br", or identity needs no stage. With no stages at all, feed
        // copies the bytes as they are.
        if (!name.empty() && name != "identity") names.push_back(name);
        encodings =
            comma == std::string_view::npos ? std::string_view() : encodings.substr(comma + 1);
    }
    // The last encoding applied is the first undone.
    for (auto name = names.rbegin(); name != names.rend(); ++name)
        m_stages.push_back(stageFor(*name));
}

// Defined here, where Stage is a complete type, because the header only declares it and unique_ptr
// must be able to delete it.
ContentDecoder::~ContentDecoder() = default;

bool ContentDecoder::feed(std::string_view raw, std::string& out, std::size_t limit)
{
    // Empty pieces leave m_received unset, so that an answer with a Content-Encoding but no body
    // still counts as whole.
    if (raw.empty()) return true;
    m_received = true;
    if (m_stages.empty()) {
        if (out.size() + raw.size() > limit) return false;
        out.append(raw);
        return true;
    }
    std::string passed(raw);
    for (std::size_t i = 0; i + 1 < m_stages.size(); ++i) {
        std::string next;
        // next starts empty on each call, so between stages the limit holds for one piece's
        // output; only the last stage applies it to the whole of out.
        if (!m_stages[i]->feed(passed, next, limit)) return false;
        passed = std::move(next);
    }
    return m_stages.back()->feed(passed, out, limit);
}

bool ContentDecoder::complete() const
{
    return !m_received ||
           std::all_of(m_stages.begin(), m_stages.end(), [](const auto& s) { return s->ended(); });
}

} // namespace tallisk::detail
