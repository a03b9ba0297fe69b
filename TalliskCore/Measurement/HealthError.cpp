/*
 * Builds the error that a too full volume raises and words it twice from one byte count: in
 * English for what(), and again in the language in force when sentence() is called.
 */
#include "Measurement/HealthError.h"

#include "Strings/Health.h"

#include <algorithm>

namespace tallisk {

namespace {

std::string describe(std::int64_t available)
{
    // Negative counts read as 0 and the division drops the remainder: 1,999,999 bytes give 1,
    // 999,999 give 0.
    return Strings::Health::diskAlmostFull(std::max<std::int64_t>(available, 0) / 1'000'000);
}

} // namespace

HealthError::HealthError(Case errorCase, std::int64_t available, std::string text)
    : TalliskError(std::move(text)), m_case(errorCase), m_available(available)
{
}

HealthError HealthError::diskAlmostFull(std::int64_t available)
{
    // what() is for logs, so it is always English.
    const Strings::ScopedLanguage english(UILanguage::en);
    return HealthError(Case::diskAlmostFull, available, describe(available));
}

std::optional<std::string> HealthError::sentence() const
{
    return describe(m_available);
}

} // namespace tallisk
