#pragma once

#include <optional>
#include <string_view>

namespace tallisk {

// What came of mailing one subject, noted so that it is mailed at most once. Stored by its raw
// text, the case name.
enum class EmailOutcome {
    sent,      // the relay accepted and sent the mail
    duplicate, // the relay had already sent this mail
    refused,   // the relay refused it; it is not offered again
    nothing,   // the pass had nothing to mail under this key
};

std::string_view rawValue(EmailOutcome outcome);
// Exact, case-sensitive match of a raw text ("Sent" gives none).
std::optional<EmailOutcome> emailOutcomeFromRaw(std::string_view raw);

} // namespace tallisk
