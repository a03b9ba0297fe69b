#pragma once

#include "Records/AIQuota.h"
#include "Records/AIUsage.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

namespace tallisk {

// One question for the AI service: the prompts, the JSON schema the answer must follow (UTF-8 JSON
// text whose top level is an object) and the most tokens the answer may use.
struct AIRequest {
    std::string system;
    std::string user;
    std::string schema; // bytes, compared byte for byte
    std::int64_t maxTokens = 0;

    bool operator==(const AIRequest&) const = default;
};

// One answer of the AI service.
struct AIReply {
    std::string text; // never empty from the service client
    AIUsage usage;
    // The proposals left as the service reported them with this answer; none when it did not say.
    std::optional<AIQuota> quota;
    // Another model than the regular one answered; the service client always says false.
    bool servedByFallback = false;

    bool operator==(const AIReply&) const = default;
};

// How every feature reaches the AI service, without knowing what answers behind it. A feature
// sends one request at a time and waits for it; it may send another once it has read the reply.
class ProposalAI {
public:
    virtual ~ProposalAI() = default;

    // The short name of what answers, recorded with each proposal made.
    virtual std::string_view source() const = 0;
    // Blocks until the reply. Throws AIError, the CancellationError of a wait stopped through
    // `stop`, or any failure that is not the transport's, unchanged.
    virtual AIReply send(const AIRequest& request, std::stop_token stop = {}) = 0;
};

} // namespace tallisk
