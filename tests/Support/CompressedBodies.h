#pragma once

#include "Support/UnansweringServer.h"

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk::testing {

// `plain` as a server sends it under the Content-Encoding `encoding`: "gzip", "deflate" (the zlib
// stream), "rawDeflate" (the bare deflate stream that many servers send as deflate), "br" or
// "zstd".
std::string compressedAs(std::string_view plain, std::string_view encoding);

// An answer whose compressed body is cut while its HTTP framing is whole, as the server stages it.
struct CutBody {
    std::string name;
    UnansweringServer::Reply reply;
};
inline void PrintTo(const CutBody& cut, std::ostream* os)
{
    *os << cut.name;
}

// A 3,041-byte JSON body in each encoding the transport asks for, cut in half under each
// framing: a Content-Length that matches the bytes sent, a whole chunked body, a body ended by
// the close; and a gzip body without its trailer.
std::vector<CutBody> cutBodies();

// The 3,041-byte JSON body that the cut bodies carry.
std::string cutBodyJSON();

} // namespace tallisk::testing
