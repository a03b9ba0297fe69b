/*
 * Folds urgent alerts into notes in two passes: the first collects the alerts by kind, the second
 * writes the texts once the counts are final. urgentNotes() keeps only the notes of that result.
 */
#include "AlertDelivery/AlertDigest.h"

#include "Base/AppIdentity.h"
#include "Strings/Health.h"

#include <cstdint>
#include <string>

namespace tallisk::AlertDigest {

std::vector<Group> groups(const std::vector<Alert>& alerts)
{
    std::vector<Group> found;
    for (const auto& alert : alerts) {
        if (!isUrgent(alert.kind)) continue;
        const auto group = std::ranges::find_if(found, [&](const Group& candidate) {
            // A group is created with its first alert already in it, so front() has something to
            // read.
            return candidate.alerts.front().kind == alert.kind;
        });
        if (group == found.end())
            found.push_back(Group{{}, {alert}});
        else
            group->alerts.push_back(alert);
    }
    for (auto& group : found) {
        group.note.title = std::string(Brand::name);
        group.note.body = group.alerts.front().message;
        // Three alerts of one kind give the first message plus a count of 2; a single alert gets
        // no addition.
        const auto more = static_cast<std::int64_t>(group.alerts.size()) - 1;
        if (more > 0) group.note.body += " " + Strings::Health::moreLikeIt(more);
    }
    return found;
}

std::vector<Note> urgentNotes(const std::vector<Alert>& alerts)
{
    std::vector<Note> notes;
    for (auto& group : groups(alerts))
        notes.push_back(std::move(group.note));
    return notes;
}

} // namespace tallisk::AlertDigest
