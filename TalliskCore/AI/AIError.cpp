/*
 * Builds the errors a failed AI request ends in and answers two questions about them: what the
 * user reads, and whether the request may have used up a proposal. The named factories go through
 * a private make(), which fills the members first and then derives the English what() from
 * message(). A refusal by the service is wrapped whole in an AIError, whose message() and
 * mayHaveCounted() look into the wrapped case. message() picks its text on each call and so
 * follows the language in force, while what() stays as made.
 */
#include "AI/AIError.h"

#include "Strings/AI.h"
#include "Strings/AIService.h"
#include "Strings/Capitalised.h"
#include "Strings/Errors.h"

#include <utility>

namespace tallisk {

// The base is built before the members that message() reads, so it starts without its text and
// make() supplies it afterwards.
AIServiceError::AIServiceError(Case errorCase, std::optional<AIQuota> quota, std::int64_t status)
    : TalliskError({}), m_case(errorCase), m_quota(std::move(quota)), m_status(status)
{
}

AIServiceError AIServiceError::make(Case errorCase, std::optional<AIQuota> quota,
                                    std::int64_t status)
{
    AIServiceError error(errorCase, std::move(quota), status);
    // Must stand before the message() call: the guard holds English until make() returns, whatever
    // language the user reads.
    const Strings::ScopedLanguage english(UILanguage::en);
    // The cast limits the assignment to the base part, so the case, quota and status set above
    // stay untouched.
    static_cast<TalliskError&>(error) = TalliskError(error.message());
    return error;
}

AIServiceError AIServiceError::quotaSpent(AIQuota quota)
{
    return make(Case::quotaSpent, std::move(quota));
}

AIServiceError AIServiceError::server(std::int64_t status)
{
    return make(Case::server, std::nullopt, status);
}

std::string AIServiceError::message() const
{
    namespace Refusal = Strings::AIService::Refusal;
    switch (m_case) {
    case Case::quotaSpent:
        // quotaSpent() supplies a quota each time; the blank one only keeps an absent optional
        // from being read.
        return Refusal::quotaSpent(m_quota.value_or(AIQuota{}));
    case Case::server:
        return Refusal::server(m_status);
    case Case::warmingUp:
        return std::string(Refusal::warmingUp());
    case Case::tooManyRequests:
        return std::string(Refusal::tooManyRequests());
    case Case::busy:
        return std::string(Refusal::busy());
    case Case::upstream:
        return std::string(Refusal::upstream());
    case Case::truncated:
        return std::string(Refusal::truncated());
    case Case::refused:
        return std::string(Refusal::refused());
    case Case::badRequest:
        return std::string(Refusal::badRequest());
    }
    // Each case above returns, so only a value outside the enum gets here.
    return Refusal::server(m_status);
}

AIError::AIError(Case errorCase, std::string detail, std::optional<std::string> category,
                 std::int64_t status, std::optional<AIServiceError> service)
    : TalliskError({}), m_case(errorCase), m_detail(std::move(detail)),
      m_category(std::move(category)), m_status(status), m_service(std::move(service))
{
}

AIError AIError::make(Case errorCase, std::string detail, std::optional<std::string> category,
                      std::int64_t status, std::optional<AIServiceError> service)
{
    AIError error(errorCase, std::move(detail), std::move(category), status, std::move(service));
    const Strings::ScopedLanguage english(UILanguage::en);
    // For a wrapped refusal, message() calls the inner message() under this same guard, so that
    // text is English here too.
    static_cast<TalliskError&>(error) = TalliskError(error.message());
    return error;
}

AIError AIError::network(std::string detail, bool mayHaveArrived)
{
    auto error = make(Case::network, std::move(detail));
    // Can be set after make() because the text doesn't depend on it. The other cases keep the
    // default true, which mayHaveCounted() doesn't read for them.
    error.m_mayHaveArrived = mayHaveArrived;
    return error;
}

AIError AIError::unreadable(std::string detail)
{
    return make(Case::unreadable, std::move(detail));
}

AIError AIError::refused(std::optional<std::string> category)
{
    return make(Case::refused, {}, std::move(category));
}

AIError AIError::server(std::int64_t status)
{
    return make(Case::server, {}, std::nullopt, status);
}

AIError AIError::invalidRequest(std::string detail)
{
    return make(Case::invalidRequest, std::move(detail));
}

AIError AIError::service(AIServiceError error)
{
    return make(Case::service, {}, std::nullopt, 0, std::move(error));
}

std::string AIError::message() const
{
    namespace AI = Strings::AI;
    switch (m_case) {
    case Case::network:
        return AI::network(m_detail);
    case Case::unreadable:
        return AI::unreadable(m_detail);
    case Case::refused:
        return m_category ? AI::declined(*m_category) : std::string(AI::declined());
    case Case::server:
        return AI::server(m_status);
    case Case::invalidRequest:
        return AI::invalid(m_detail);
    case Case::service:
        return m_service ? m_service->message() : AI::server(m_status);
    case Case::offline:
        return std::string(AI::offline());
    case Case::noText:
        return std::string(AI::noText());
    case Case::truncated:
        return std::string(AI::truncated());
    case Case::busy:
        return std::string(AI::busy());
    case Case::tooLarge:
        return std::string(AI::tooLarge());
    case Case::unavailable:
        return std::string(AI::unavailable());
    case Case::notConnected:
        return Strings::capitalised(Strings::Errors::servicesNotConnected()) + ".";
    }
    return std::string(AI::unavailable());
}

// Decides from the case alone, except that `network` goes by what the transport knew. A 503, for
// example, arrives as `service` holding `busy` and gives true, so AIQuotaMemory::afterFailure
// drops the kept count; a 429 "quota" arrives as `service` holding `quotaSpent` and gives false,
// so the count stays.
bool AIError::mayHaveCounted() const noexcept
{
    using Service = AIServiceError::Case;
    switch (m_case) {
    case Case::network:
        return m_mayHaveArrived;
    case Case::unreadable:
    case Case::refused:
    case Case::server:
    case Case::noText:
    case Case::truncated:
    case Case::busy:
        return true;
    case Case::invalidRequest:
    case Case::offline:
    case Case::tooLarge:
    case Case::unavailable:
    case Case::notConnected:
        return false;
    case Case::service:
        if (!m_service) return false;
        switch (m_service->errorCase()) {
        case Service::server:
        case Service::busy:
        case Service::upstream:
        case Service::truncated:
        case Service::refused:
            return true;
        case Service::quotaSpent:
        case Service::warmingUp:
        case Service::tooManyRequests:
        case Service::badRequest:
            return false;
        }
    }
    return false;
}

} // namespace tallisk
