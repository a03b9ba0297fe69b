#pragma once

#include "Strings/Text.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallisk::Strings::BugReport {

// The bug-report button and the prepared mail it opens: three questions for the user, then the
// context lines about this computer and the user's data.

inline constexpr Text button{"Report a Bug", "Signaler un bug"};
inline constexpr Text happened{"What happened?", "Que s'est-il passé ?"};
inline constexpr Text expected{"What did you expect?", "Qu'est-ce que tu attendais ?"};
inline constexpr Text steps{"Steps to reproduce (if you know them):",
                            "Étapes pour le reproduire (si tu les connais) :"};
inline constexpr Text contextHeader{
    "Added by Ranquill to help us understand (change or delete anything):",
    "Ajouté par Ranquill pour nous aider à comprendre (modifie ou efface ce que tu veux) :"};
inline constexpr Text opened{
    "Your mail app opens with the report: say what happened, then send it.",
    "Ton app de mail s'ouvre avec le rapport : dis ce qui s'est passé, puis envoie-le."};

// `address`: the support address the report goes to.
std::string buttonHelp(std::string_view address);
std::string copied(std::string_view address);
std::string subject(std::string_view version);
// `name`: the interface language's name; `region`: the locale's region code, when it has one.
std::string interface(std::string_view name, const std::optional<std::string>& region);
std::string apps(std::int64_t mine, std::int64_t others, std::int64_t keywords,
                 std::int64_t countries);
std::string lastMeasurement(std::string_view text);
std::string page(std::string_view title);

} // namespace tallisk::Strings::BugReport
