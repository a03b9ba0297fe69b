#pragma once

#include "Platform/Notifications.h"

#include <vector>

namespace tallisk::testing {

// A notification sink that keeps every note it is given and answers as told: delivered unless
// `answer` is false.
struct RecordingSink final : NotificationSink {
    std::vector<Note> posted;
    bool answer = true;

    bool post(const Note& note) override
    {
        posted.push_back(note);
        return answer;
    }
};

} // namespace tallisk::testing
