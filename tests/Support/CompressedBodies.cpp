/*
 * Compresses a JSON body and stages answers whose compressed stream stops early inside correct
 * HTTP framing. cutBodies packs one body in four encodings, keeps the first half of each and
 * frames it three ways, then adds a gzip stream that lacks only its trailer. The framing agrees
 * with the bytes sent, so the cut can be noticed only by decoding.
 */
#include "Support/CompressedBodies.h"

#include <brotli/encode.h>
#include <zlib.h>
#include <zstd.h>

#include <cstdio>
#include <stdexcept>

namespace tallisk::testing {

namespace {

using Ending = UnansweringServer::Ending;
using Reply = UnansweringServer::Reply;

std::string deflated(std::string_view plain, int windowBits)
{
    z_stream stream{};
    if (deflateInit2(&stream, 9, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // The bound is asked for after deflateInit2 because it depends on the stream's settings. With
    // that much room, one call with Z_FINISH can end the stream.
    std::string out(deflateBound(&stream, plain.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    // The size is read and the state freed before the result is judged, so a throw does not leak
    // the stream.
    out.resize(stream.total_out);
    deflateEnd(&stream);
    if (result != Z_STREAM_END) throw std::runtime_error("deflate");
    return out;
}

// The framing must be whole header lines, each with its own CRLF: the last CRLF added here is the
// blank line that ends the head.
std::string head(std::string_view encoding, std::string_view framing)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Encoding: " +
           std::string(encoding) + "\r\n" + std::string(framing) + "\r\n";
}

// HTTP/1.1 writes chunk sizes in hexadecimal without a prefix, so 255 becomes ff.
std::string hex(std::size_t value)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%zx", value);
    return buffer;
}

} // namespace

std::string compressedAs(std::string_view plain, std::string_view encoding)
{
    // zlib picks the container from windowBits: 15 + 16 gives a gzip header and trailer, 15 the
    // zlib wrapper that HTTP calls deflate, and -15 a bare stream with neither.
    if (encoding == "gzip") return deflated(plain, 15 + 16);
    if (encoding == "deflate") return deflated(plain, 15);
    if (encoding == "rawDeflate") return deflated(plain, -15);
    if (encoding == "br") {
        std::string out(BrotliEncoderMaxCompressedSize(plain.size()), '\0');
        std::size_t length = out.size();
        if (!BrotliEncoderCompress(BROTLI_DEFAULT_QUALITY, BROTLI_DEFAULT_WINDOW,
                                   BROTLI_DEFAULT_MODE, plain.size(),
                                   reinterpret_cast<const std::uint8_t*>(plain.data()), &length,
                                   reinterpret_cast<std::uint8_t*>(out.data())))
            throw std::runtime_error("BrotliEncoderCompress");
        out.resize(length);
        return out;
    }
    if (encoding == "zstd") {
        std::string out(ZSTD_compressBound(plain.size()), '\0');
        const std::size_t length =
            ZSTD_compress(out.data(), out.size(), plain.data(), plain.size(), 3);
        if (ZSTD_isError(length)) throw std::runtime_error("ZSTD_compress");
        out.resize(length);
        return out;
    }
    throw std::invalid_argument("no such encoding");
}

std::string cutBodyJSON()
{
    // Values that do not repeat at once, so that half the stream is far from the whole body.
    std::string json = R"({"items":[)";
    // The products taken modulo a number make the ids jump, 0, 7919, 5831 and so on, which leaves
    // little for the compressors to fold away.
    for (int i = 0; json.size() < 2980; ++i)
        json += (i ? "," : "") + std::string(R"({"id":)") + std::to_string(i * 7919 % 10007) +
                R"(,"n":"w)" + std::to_string(i * i % 997) + "\"}";
    json += "]";
    // An item adds at most 24 characters, so the text is 3004 long at most here and this only ever
    // pads. The spaces fall between the closing bracket and brace, where JSON allows them, and the
    // body is always 3041 bytes.
    json.resize(3040, ' ');
    return json + "}";
}

std::vector<CutBody> cutBodies()
{
    std::vector<CutBody> cases;
    const std::string json = cutBodyJSON();
    for (const char* encoding : {"gzip", "deflate", "br", "zstd"}) {
        const std::string packed = compressedAs(json, encoding);
        const std::string half = packed.substr(0, packed.size() / 2);
        const std::string name(encoding);
        cases.push_back(
            {name + "_matchingLength",
             Reply::verbatim(
                 head(encoding, "Content-Length: " + std::to_string(half.size()) + "\r\n") + half,
                 Ending::whole)});
        // The chunk announces the length it really has and the zero chunk ends the body properly.
        cases.push_back({name + "_wholeChunks",
                         Reply::verbatim(head(encoding, "Transfer-Encoding: chunked\r\n") +
                                             hex(half.size()) + "\r\n" + half + "\r\n0\r\n\r\n",
                                         Ending::whole)});
        cases.push_back(
            {name + "_endedByTheClose",
             Reply::verbatim(head(encoding, "Connection: close\r\n") + half, Ending::close)});
    }
    const std::string gzip = compressedAs(json, "gzip");
    // A gzip stream ends with 8 bytes, a CRC-32 and the plain length. Without them all the
    // compressed data is present, yet the stream is unfinished.
    const std::string untrailed = gzip.substr(0, gzip.size() - 8);
    cases.push_back({"gzip_withoutItsTrailer",
                     Reply::verbatim(head("gzip", "Content-Length: " +
                                                      std::to_string(untrailed.size()) + "\r\n") +
                                         untrailed,
                                     Ending::whole)});
    return cases;
}

} // namespace tallisk::testing
