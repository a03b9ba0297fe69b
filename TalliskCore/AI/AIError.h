#pragma once

#include "Base/TalliskError.h"
#include "Records/AIQuota.h"

#include <cstdint>
#include <optional>
#include <string>

namespace tallisk {

// A refusal of the maker's AI service, read from the status and "error" code of its answer
// (AIServiceClient::failure says which answer gives which case).
class AIServiceError final : public TalliskError {
public:
    enum class Case {
        quotaSpent,      // 429 "quota": the count as the service reported it
        server,          // any status without a case of its own
        warmingUp,       // 429 "warming_up", once the client stopped waiting
        tooManyRequests, // 429 with any other code
        busy,            // 503
        upstream,        // 500, or 502 without "truncated"
        truncated,       // 502 "truncated"
        refused,         // 422 "refused"
        badRequest,      // 400
    };

    static AIServiceError quotaSpent(AIQuota quota);
    static AIServiceError server(std::int64_t status);
    static AIServiceError warmingUp() { return make(Case::warmingUp); }
    static AIServiceError tooManyRequests() { return make(Case::tooManyRequests); }
    static AIServiceError busy() { return make(Case::busy); }
    static AIServiceError upstream() { return make(Case::upstream); }
    static AIServiceError truncated() { return make(Case::truncated); }
    static AIServiceError refused() { return make(Case::refused); }
    static AIServiceError badRequest() { return make(Case::badRequest); }

    Case errorCase() const noexcept { return m_case; }
    // `quotaSpent`'s count; none for the other cases.
    const std::optional<AIQuota>& quota() const noexcept { return m_quota; }
    // `server`'s status; 0 for the other cases.
    std::int64_t status() const noexcept { return m_status; }

    // The sentence the user reads, in the language in force; what() is the same in English.
    std::string message() const;
    std::optional<std::string> sentence() const override { return message(); }

    bool operator==(const AIServiceError& other) const
    {
        return m_case == other.m_case && m_quota == other.m_quota && m_status == other.m_status;
    }

private:
    AIServiceError(Case errorCase, std::optional<AIQuota> quota, std::int64_t status);
    static AIServiceError make(Case errorCase, std::optional<AIQuota> quota = std::nullopt,
                               std::int64_t status = 0);

    Case m_case;
    std::optional<AIQuota> m_quota;
    std::int64_t m_status;
};

// How a request to the AI service failed, whichever feature made it. message() is what the user
// reads; mayHaveCounted() says whether the request may have used up a proposal although no new
// count came back, in which case the callers forget the remembered count and add
// Strings::AIService::mayHaveCounted to the message.
class AIError final : public TalliskError {
public:
    enum class Case {
        network,        // detail: the sentence of the transport's failure
        unreadable,     // detail: what of the answer cannot be read
        refused,        // category, when the AI named one
        server,         // status
        invalidRequest, // detail: why the request cannot be made; nothing was sent
        service,        // the service's own refusal
        offline,        // no connection; nothing was sent
        noText,
        truncated,
        busy,
        tooLarge,     // over the size limits; nothing was sent
        unavailable,  // no service to ask on this computer; nothing was sent
        notConnected, // no token of the maker's services is kept yet; nothing was sent
    };

    // `mayHaveArrived` false: the request cannot have reached the service (no connection made,
    // the secure connection failed, it never went out whole), so it counted for nothing.
    static AIError network(std::string detail, bool mayHaveArrived = true);
    static AIError unreadable(std::string detail);
    static AIError refused(std::optional<std::string> category);
    static AIError server(std::int64_t status);
    static AIError invalidRequest(std::string detail);
    static AIError service(AIServiceError error);
    static AIError offline() { return make(Case::offline); }
    static AIError noText() { return make(Case::noText); }
    static AIError truncated() { return make(Case::truncated); }
    static AIError busy() { return make(Case::busy); }
    static AIError tooLarge() { return make(Case::tooLarge); }
    static AIError unavailable() { return make(Case::unavailable); }
    static AIError notConnected() { return make(Case::notConnected); }

    Case errorCase() const noexcept { return m_case; }
    // The detail of `network`, `unreadable` and `invalidRequest`; empty for the other cases.
    const std::string& detail() const noexcept { return m_detail; }
    // `refused`'s category, when there is one.
    const std::optional<std::string>& category() const noexcept { return m_category; }
    // `server`'s status; 0 for the other cases.
    std::int64_t status() const noexcept { return m_status; }
    // `service`'s refusal; none for the other cases.
    const std::optional<AIServiceError>& serviceError() const noexcept { return m_service; }

    std::string message() const;
    bool mayHaveCounted() const noexcept;
    std::optional<std::string> sentence() const override { return message(); }

    bool operator==(const AIError& other) const
    {
        return m_case == other.m_case && m_detail == other.m_detail &&
               m_category == other.m_category && m_status == other.m_status &&
               m_service == other.m_service && m_mayHaveArrived == other.m_mayHaveArrived;
    }

private:
    AIError(Case errorCase, std::string detail, std::optional<std::string> category,
            std::int64_t status, std::optional<AIServiceError> service);
    static AIError make(Case errorCase, std::string detail = {},
                        std::optional<std::string> category = std::nullopt, std::int64_t status = 0,
                        std::optional<AIServiceError> service = std::nullopt);

    Case m_case;
    std::string m_detail;
    std::optional<std::string> m_category;
    std::int64_t m_status;
    std::optional<AIServiceError> m_service;
    bool m_mayHaveArrived = true;
};

} // namespace tallisk
