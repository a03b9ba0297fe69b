/*
 * Words the state of the monthly allowance and the refusals that carry a value. `left` and
 * `Refusal::quotaSpent` share `withResetDay`, which names the day the count starts again if the
 * quota has a reset time and otherwise uses a plain sentence. `Refusal::server` only fills in the
 * status.
 */
#include "Strings/AIService.h"

#include "Records/Day.h"
#include "Strings/TextHelpers.h"

namespace tallisk::Strings::AIService {

namespace {

// The French count follows "Il te reste"; 0 has forms of its own.
constexpr Counted kLeft{
    {"1 proposal left this month", "Il te reste 1 proposition ce mois-ci"},
    {"{n} proposals left this month", "Il te reste {n} propositions ce mois-ci"}};
constexpr Text kNoneLeft{"No proposals left this month", "Plus de proposition ce mois-ci"};
constexpr Text kNoneLeftUntil{"No proposals left this month: more on {day}",
                              "Plus de proposition ce mois-ci : les suivantes le {day}"};
constexpr Text kQuotaSpent{"You’ve used this month’s proposals from the agent.",
                           "Tu as utilisé les propositions de l'agent de ce mois."};
constexpr Text kQuotaSpentUntil{
    "You’ve used this month’s proposals from the agent: more on {day}.",
    "Tu as utilisé les propositions de l'agent de ce mois : les suivantes le {day}."};
// Names the maker's server, where the similar sentence in `AI.cpp` speaks of the agent.
constexpr Text kServiceServer{
    "Ranquill’s server answered with error {code}: try again later.",
    "Le serveur de Ranquill a répondu une erreur {code} : réessaie plus tard."};

// The reset time's day in the user's calendar, or the plain form without one.
std::string withResetDay(const AIQuota& quota, const Calendar& calendar, const Text& plain,
                         const Text& withDay)
{
    // The reset time is optional, so it is tested before it is read. The calendar settles the day:
    // one instant near midnight can be 30 June in one calendar and 1 July in another.
    if (!quota.resetsAt) return std::string(plain());
    return fill(withDay(), {{"day", dayName(Day::of(*quota.resetsAt, calendar))}});
}

} // namespace

std::string left(const AIQuota& quota, const Calendar& calendar)
{
    // Zero is taken out first, since `kLeft` has only a form for 1 and a form with `{n}`.
    if (quota.remaining == 0) return withResetDay(quota, calendar, kNoneLeft, kNoneLeftUntil);
    return kLeft(quota.remaining);
}

namespace Refusal {

// Unlike the line from `left`, both of these forms end in a full stop.
std::string quotaSpent(const AIQuota& quota, const Calendar& calendar)
{
    return withResetDay(quota, calendar, kQuotaSpent, kQuotaSpentUntil);
}

std::string server(std::int64_t code)
{
    return fill(kServiceServer(), {{"code", digits(code)}});
}

} // namespace Refusal

} // namespace tallisk::Strings::AIService
