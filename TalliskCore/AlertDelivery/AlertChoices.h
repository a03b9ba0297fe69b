#pragma once

#include "Records/AlertTopic.h"
#include "Records/Alert.h"

#include <set>
#include <string>
#include <string_view>

namespace tallisk {

class HealthMarks;

// Which alerts reach the user: whether local notifications are shown on this computer, and which
// topics are switched off. Every delivery path reads them afresh (there is no cache), so the
// window's change is seen by the agent at its next read. By default everything is on.
//
// Stored form, under `key` in the health marks: {"notifications":false,"off":["dailyMoves"]},
// compact, the names sorted so that equal choices give equal texts. Each member reads as its
// default when absent; a text that is not such an object reads as the default choices, and a name
// that is no topic is dropped.
struct AlertChoices {
    static constexpr std::string_view key = "alerts.choices";

    bool notifications = true;
    std::set<AlertTopic> off;

    bool sends(AlertTopic topic) const { return !off.contains(topic); }
    // A kind without a topic is always sent.
    bool sends(AlertKind kind) const;
    void set(AlertTopic topic, bool on);

    static AlertChoices read(const HealthMarks& marks);
    // Throws the marks' write error.
    void save(HealthMarks& marks) const;

    static AlertChoices decode(std::string_view text);
    std::string encode() const;

    bool operator==(const AlertChoices&) const = default;
};

} // namespace tallisk
