/*
 * Builds the table of broken HTTP answers and the transport options to meet each one with. A row
 * pairs a reply staged by UnansweringServer with the URLError case and the status to expect from
 * it. The row also carries its limits, which transportFor turns into CurlTransport options, and
 * the two timeout rows and the oversize row depend on those limits to fail as expected.
 */
#include "Support/BrokenAnswers.h"

#include <string>

namespace tallisk::testing {

namespace {

using Case = URLError::Case;
using Ending = UnansweringServer::Ending;
using Reply = UnansweringServer::Reply;

// Longer than both the 1000 given to the mid-body cuts and the 1000-byte limit of the last row, so
// each of them leaves part of the body over.
const std::string kBody(4000, 'x');

} // namespace

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenAnswer. Failures then show the row's name.
void PrintTo(const BrokenAnswer& broken, std::ostream* os)
{
    *os << broken.name;
}

std::vector<BrokenAnswer> brokenAnswers()
{
    // Takes the limits last, unlike the struct, so that a row can leave them out and get 5 s idle,
    // 10 s in total and no body limit of its own.
    const auto staged = [](const char* name, Reply reply, Case expected, std::optional<int> status,
                           double idle = 5, double total = 10, std::size_t maxBody = 0) {
        return BrokenAnswer{name, std::move(reply), idle, total, maxBody, expected, status};
    };
    // Both stall rows expect timedOut, and the short limit of 0.3 s says which one is under test:
    // idle 0.3 against total 10, then idle 5 against total 0.3. The row with 100 Continue expects
    // no status, since an interim answer is not the final one.
    return {
        staged("closeMidBody", Reply::breaking(200, kBody, Ending::close, 1000),
               Case::networkConnectionLost, 200),
        staged("resetMidBody", Reply::breaking(202, kBody, Ending::reset, 1000),
               Case::networkConnectionLost, 202),
        staged("resetAfterHead", Reply::breaking(200, kBody, Ending::reset, 0),
               Case::networkConnectionLost, 200),
        staged("closeAfterHead", Reply::breaking(500, kBody, Ending::close, 0),
               Case::networkConnectionLost, 500),
        staged("closeBeforeStatus", Reply::closing(), Case::networkConnectionLost, std::nullopt),
        staged("continueThenReset", Reply::verbatim("HTTP/1.1 100 Continue\r\n\r\n", Ending::reset),
               Case::networkConnectionLost, std::nullopt),
        staged("idleStall", Reply::breaking(200, kBody, Ending::stall, 10), Case::timedOut, 200,
               0.3, 10),
        staged("totalLimit", Reply::breaking(200, kBody, Ending::stall, 10), Case::timedOut, 200, 5,
               0.3),
        staged("statusLineThenClose", Reply::verbatim("HTTP/1.1 200 OK\r\n", Ending::close),
               Case::networkConnectionLost, 200),
        staged("headCutThenClose",
               Reply::verbatim("HTTP/1.1 500 Oops\r\nContent-Type: text/plain\r\n", Ending::close),
               Case::networkConnectionLost, 500),
        staged("headerWithoutColon",
               Reply::verbatim("HTTP/1.1 200 OK\r\nContent-Length: 2\r\nno colon here\r\n\r\n{}",
                               Ending::whole),
               Case::badServerResponse, 200),
        staged("statusLineNotHTTP", Reply::verbatim("SPDY/9 200 OK\r\n\r\n{}", Ending::close),
               Case::badServerResponse, std::nullopt),
        staged("corruptGzip",
               Reply::verbatim("HTTP/1.1 200 OK\r\nContent-Encoding: gzip\r\nContent-Length: "
                               "15\r\n\r\nnot gzip at all",
                               Ending::whole),
               Case::cannotDecodeContentData, 200),
        staged("overTheLimit", Reply::answering(200, kBody), Case::dataLengthExceedsMaximum, 200, 5,
               10, 1000),
    };
}

CurlTransport::Options transportFor(const BrokenAnswer& broken)
{
    CurlTransport::Options options;
    options.timeout = CurlTransport::Seconds(broken.idleLimit);
    options.resourceTimeout = CurlTransport::Seconds(broken.totalLimit);
    // Zero must not be copied over, or it would replace the transport's own limit.
    if (broken.maxBodyBytes > 0) options.maxBodyBytes = broken.maxBodyBytes;
    return options;
}

} // namespace tallisk::testing
