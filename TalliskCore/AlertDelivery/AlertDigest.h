#pragma once

#include "Platform/Notifications.h"
#include "Records/Alert.h"

#include <vector>

namespace tallisk::AlertDigest {

// One note and the alert rows it stands for, in input order.
struct Group {
    Note note;
    std::vector<Alert> alerts;
    bool operator==(const Group&) const = default;
};

// The urgent alerts folded into one note per kind, so that a run raising twenty alerts of one
// kind makes one notification. Groups follow the first alert of each kind; the note tells the
// first alert's message and how many more there are. Other kinds are left out.
std::vector<Group> groups(const std::vector<Alert>& alerts);
std::vector<Note> urgentNotes(const std::vector<Alert>& alerts);

} // namespace tallisk::AlertDigest
