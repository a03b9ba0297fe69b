#pragma once

#include "StoreAccess/Transport/CurlTransport.h"
#include "StoreAccess/Transport/URLError.h"
#include "Support/UnansweringServer.h"

#include <cstddef>
#include <optional>
#include <ostream>
#include <vector>

namespace tallisk::testing {

// One way an answer to a request that went out whole fails to come whole and well-formed, as the
// UnansweringServer stages it, with the limits of the transport that meets it.
struct BrokenAnswer {
    const char* name;
    UnansweringServer::Reply reply;
    double idleLimit = 5;         // seconds
    double totalLimit = 10;       // seconds
    std::size_t maxBodyBytes = 0; // 0: the transport's own
    URLError::Case expected;      // the case the transport gives it
    std::optional<int> status;    // the status that came before it broke
};
void PrintTo(const BrokenAnswer& broken, std::ostream* os);

// Every ending: cut or reset mid-body or after the head, closed before any status, an interim
// 100 then a reset, a stall past the idle or the total limit, a head that never ends, a header
// line without a colon, a status line that is no HTTP, a gzip body that does not decode, a body
// past the limit.
std::vector<BrokenAnswer> brokenAnswers();

// The transport the ending is met with.
CurlTransport::Options transportFor(const BrokenAnswer& broken);

} // namespace tallisk::testing
