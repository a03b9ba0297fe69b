/*
 * Feeds made-up service answers to the decoders and clients that read them. The entry point hands
 * the input to fuzz::readAnswer with the status table and readService, which splits off the header
 * lines and picks one reader per input. Each reader tolerates only the exception types it catches,
 * and what it returns is checked for bounds, order or presence where there is something to
 * promise. Clients, transports and the archive are built afresh inside their case, so readService
 * itself carries nothing from one input to the next.
 */
#include "FuzzAnswers.h"
#include "FuzzInput.h"

#include "AI/AIError.h"
#include "AI/AIServiceClient.h"
#include "AI/LocalWordsAgent.h"
#include "AI/NicheIdeas.h"
#include "AI/ProposerRun.h"
#include "AlertDelivery/AlertEmailClient.h"
#include "BackupService/BackupClient.h"
#include "BackupService/BackupFailure.h"
#include "History/ListingArchive.h"
#include "Records/DecodingError.h"
#include "Records/JSONCoding.h"

#include <nlohmann/json.hpp>

#include <array>
#include <chrono>
#include <string>
#include <variant>

using namespace tallisk;
using fuzz::kNow;
using fuzz::NoWait;
using fuzz::OneAnswer;

namespace {

// 200 fills two of the sixteen entries, while each other status fills one.
constexpr std::array kStatuses{200, 200, 400, 401, 402, 403, 404, 409,
                               413, 426, 429, 500, 502, 503, 504, 529};

// An answer with its header values taken from the body's second part, one "name: value" a line.
HTTPResponse answer(int status, std::string_view body, std::string_view headerLines)
{
    // Lines without a colon are dropped. The split is at the first colon and nothing is trimmed,
    // so "Retry-After: 5" yields the value " 5" with its space, and the readers of headers have to
    // cope with that.
    std::vector<std::pair<std::string, std::string>> headers;
    while (!headerLines.empty()) {
        const auto line = fuzz::takeLine(headerLines);
        const auto colon = line.find(':');
        if (colon != std::string_view::npos)
            headers.emplace_back(std::string(line.substr(0, colon)),
                                 std::string(line.substr(colon + 1)));
    }
    return HTTPResponse(status, headers, std::string(body));
}

void readService(std::uint8_t reader, int status, std::string_view input)
{
    const auto [body, headerLines] = fuzz::split(input);
    // The remainder picks the reader, so 0, 8 and 16 all reach case 0, and 7 is the one remainder
    // left for the default branch.
    switch (reader % 8) {
    case 0:
        try {
            const auto page = BackupClient::decodePage(body);
            fuzz::check(!page.next || !page.next->empty(), "a next page has a cursor");
        } catch (const DecodingError&) {
        } catch (const BackupFailure& failure) {
            // BackupFailure has other cases, but decoding a page may raise only this one; a
            // DecodingError is accepted as it is.
            fuzz::check(failure.errorCase() == BackupFailure::Case::unreadable,
                        "a page fails as unreadable");
        }
        break;
    case 1:
        try {
            const auto reply = AIServiceClient::parse(body, AIQuota::Period::month);
            fuzz::check(!reply.text.empty(), "a reply has its text");
            // Each count, whatever number the body claims, must lie between 0 and 10^15, both
            // included.
            for (const auto count : {reply.usage.input, reply.usage.output, reply.usage.cacheWrite,
                                     reply.usage.cacheRead})
                fuzz::check(count >= 0 && count <= 1'000'000'000'000'000, "counts are bounded");
        } catch (const AIServiceError&) {
        } catch (const AIError&) {
        }
        break;
    case 2: {
        const auto response = answer(status, body, headerLines);
        (void)AIServiceClient::failure(response, AIQuota::Period::month);
        const double wait = AIServiceClient::warmUp(response);
        fuzz::check(wait >= 1 && wait <= AIServiceClient::kLongestWarmUp, "a warm-up is bounded");
        // With false as the last argument, malformed JSON gives a discarded value instead of an
        // exception; date is then called with a null pointer, so that path is exercised too.
        const auto json = nlohmann::json::parse(body, nullptr, false);
        (void)AIServiceClient::date(json.is_discarded() ? nullptr : &json);
        break;
    }
    case 3:
        try {
            (void)NicheIdeas::decode(body);
        } catch (const AIError&) {
        }
        break;
    case 4:
        try {
            (void)LocalWordsAgent::decode(body);
        } catch (const AIError&) {
        }
        break;
    case 5:
        try {
            // The status only serves as a coin flip here: 200 is even and asks for a long
            // description, 401 is odd and does not. The Google Play decoding below runs only when
            // this one did not throw.
            const auto described = Proposer::decode(body, Store::appStore, status % 2 == 0);
            fuzz::check(described.longDescription.has_value() == (status % 2 == 0),
                        "a description exactly when one was asked for");
            (void)Proposer::decode(body, Store::googlePlay, false);
        } catch (const AIError&) {
        }
        break;
    case 6: {
        // The relay's answers to a confirmation's start and code, read by the client itself from
        // the bytes as the transport hands them over, before anything here has parsed them.
        OneAnswer transport(status, body);
        // The token, version and clock are fixed, so the client's outcome depends on the status
        // and body alone. Both calls below go through the same transport.
        const AlertEmailClient relay([] { return std::optional<std::string>("token"); }, [] {},
                                     std::string(64, 'a'), transport, "0.1.19",
                                     AlertEmailClient::productUserAgent("0.1.19"),
                                     [] { return kNow; }, std::string("http://127.0.0.1:9"));
        const auto started = relay.start("me@example.com");
        const auto verified = relay.verify("123456");
        const auto object = parseShallowJSON(body);
        // Applies to status 200 only. start and verify must then both report unreadable, whether
        // the body fails to parse or parses to something else, such as an array.
        if (status == 200 && !(object && object->is_object())) {
            const auto* refused = std::get_if<AlertEmailError>(&started);
            fuzz::check(refused && refused->errorCase() == AlertEmailError::Case::unreadable &&
                            verified == AlertEmailError::unreadable(),
                        "a success that is no JSON object the reader takes is unreadable");
        }
        const auto response = answer(status, body, headerLines);
        // Stands in when the body is no JSON object, so failure receives an object in either case.
        const auto none = nlohmann::json::object();
        (void)AlertEmailClient::failure(response, object && object->is_object() ? *object : none,
                                        kNow);
        // No delay at all is accepted; one that is given must lie between zero and
        // kLongestRetryAfter.
        if (const auto delay = AlertEmailClient::retryAfterDelay(response))
            fuzz::check(*delay >= AlertEmailClient::Seconds(0) &&
                            *delay <= AlertEmailClient::kLongestRetryAfter,
                        "a Retry-After wait is bounded");
        break;
    }
    default: {
        (void)ListingArchive::slug(body);
        // The answer, the sleeper and the constant 0.5 replace network, waiting and chance, so an
        // input gives the same result on every replay.
        OneAnswer transport(status, body);
        NoWait sleeper;
        ListingArchive archive(transport, sleeper, [] { return 0.5; });
        try {
            std::string last;
            for (const auto& capture :
                 archive.captures({"apps.apple.com/us/app/puddle/id1234567890",
                                   "itunes.apple.com/app/id1234567890"})) {
                fuzz::check(capture.timestamp.size() == 14, "a capture has its fourteen digits");
                // With fourteen digits each, comparing the strings compares the times. Equal
                // timestamps pass, and the empty initial value sorts before any capture.
                fuzz::check(last <= capture.timestamp, "captures are ordered by time");
                last = capture.timestamp;
            }
        } catch (const ArchiveImport::Failure&) {
        }
        break;
    }
    }
}

} // namespace

// The maker's services' answers: backup result pages, AI replies, refusals and the three AI answer
// decoders, the mail relay's refusals, and the web archive's index. After the first two bytes
// (reader, status) comes the body, then a NUL and header lines where a reader takes headers.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return fuzz::readAnswer(data, size, kStatuses, readService);
}
