#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::detail {

// Decodes an answer's body as its Content-Encoding field says, as the bytes arrive: gzip,
// deflate (with or without its zlib wrapping), br and zstd, in any stack, and identity. It also
// tells whether every compressed stream came to its end, which the framing cannot: a body cut
// inside its compressed stream may well arrive with a Content-Length that matches what came, as a
// whole chunked body, or ended by the close.
class ContentDecoder {
public:
    // The encodings asked for, as the Accept-Encoding field names them.
    static constexpr char kAccepted[] = "gzip, deflate, br, zstd";

    // `encodings`: the field's value, the encodings in the order they were applied. Throws
    // URLError `cannotDecodeContentData` for one that is not among those asked for.
    explicit ContentDecoder(std::string_view encodings);
    ContentDecoder(const ContentDecoder&) = delete;
    ContentDecoder& operator=(const ContentDecoder&) = delete;
    ~ContentDecoder();

    // Decodes `raw` onto the end of `out`. False, with `out` left short, once `out` would grow
    // past `limit` bytes. Throws URLError `cannotDecodeContentData` for bytes that are no such
    // stream.
    bool feed(std::string_view raw, std::string& out, std::size_t limit);
    // Whether the body is whole: each compressed stream reached its end, or no byte came at all
    // (an answer without a body: a HEAD, a 204 or 304, an empty one).
    bool complete() const;

    class Stage;

private:
    std::vector<std::unique_ptr<Stage>> m_stages; // in the order they undo the encodings
    bool m_received = false;
};

} // namespace tallisk::detail
