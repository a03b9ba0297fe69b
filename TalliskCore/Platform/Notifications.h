#pragma once

#include <string>

namespace tallisk {

// A note for the user: a desktop notification where the process can post one.
struct Note {
    std::string title;
    std::string body;
    bool operator==(const Note&) const = default;
};

// Where the running process hands its notes: the desktop's notification service for the agent, the
// log for the window's own measuring.
class NotificationSink {
public:
    virtual ~NotificationSink() = default;
    // Whether the note reached the user. Never throws.
    virtual bool post(const Note& note) = 0;
};

// Only writes the note to the log; it counts as not delivered.
class LogSink final : public NotificationSink {
public:
    bool post(const Note& note) override;
};

} // namespace tallisk
