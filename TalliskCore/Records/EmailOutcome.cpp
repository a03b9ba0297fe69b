/*
 * Maps mail outcomes to stored text and back; the reverse lookup compares against the forward
 * switch, so the spellings live in one place.
 */
#include "Records/EmailOutcome.h"

namespace tallisk {

std::string_view rawValue(EmailOutcome outcome)
{
    switch (outcome) {
    case EmailOutcome::sent:
        return "sent";
    case EmailOutcome::duplicate:
        return "duplicate";
    case EmailOutcome::refused:
        return "refused";
    case EmailOutcome::nothing:
        return "nothing";
    }
    return "sent";
}

std::optional<EmailOutcome> emailOutcomeFromRaw(std::string_view raw)
{
    // An outcome left out of this list could be written but not read back.
    for (const auto outcome : {EmailOutcome::sent, EmailOutcome::duplicate, EmailOutcome::refused,
                               EmailOutcome::nothing}) {
        if (rawValue(outcome) == raw) return outcome;
    }
    return std::nullopt;
}

} // namespace tallisk
