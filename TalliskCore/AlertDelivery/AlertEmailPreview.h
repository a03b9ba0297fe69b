#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

// What an alert mail looks like, shown by the alert settings before any mail is sent: a local
// imitation of the name-intruder mail that the relay composes. The relay writes its mails in
// English whatever the window's language, so the sample does too.
struct AlertEmailPreview {
    static constexpr std::string_view sender = "Ranquill <alerts@ranquill.app>";
    static constexpr std::string_view exampleIntruder = "Another App";
    // The user's app when there is none yet.
    static constexpr std::string_view exampleApp = "Your App";

    std::string from;
    std::string subject;
    std::vector<std::string> paragraphs;
    std::string footer;
    std::string stop; // the text of the link that stops the mails

    // `appRank`: none when the user's app is not in the results. `country` is a store country
    // code in any case.
    static AlertEmailPreview nameIntruder(std::string_view intruder, std::string_view app,
                                          std::string_view country, std::int64_t intruderRank,
                                          std::optional<std::int64_t> appRank);
    // White space runs (line breaks included) made one space and trimmed; past 50 characters, the
    // first 49 without trailing space and "…".
    static std::string shortened(std::string_view name);

    bool operator==(const AlertEmailPreview&) const = default;
};

} // namespace tallisk
