#pragma once

#include "Platform/Preferences.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

namespace tallisk {

// The window's preferences over the shared store: a write (its lock, its temporary file, its
// fsync and rename) runs on a thread of the writer's own, in the order the writes were made, so
// that the window's thread never waits for the store. A value written and not stored yet reads
// back as written; any other read goes to the store. Destroying the writer stores every write
// still queued first.
//
// A write that fails on the worker is dropped, and logged: the choice still holds on screen, only
// its memory across launches is lost, as when the store refuses it at once.
class PreferenceWriter final : public Preferences {
public:
    explicit PreferenceWriter(Preferences& store);
    ~PreferenceWriter() override;

    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    std::optional<Value> value(std::string_view key) const override;
    // Works out the key's new value at once, from the value read now, and queues the writing of
    // that value. `change` runs only here, on the caller's thread. The window's choices replace
    // their key whole; a change that must see another process's latest value under the lock
    // belongs on the store itself, off the window's thread.
    void modify(std::string_view key, const Change& change) override;

    // Returns once every write queued so far is stored (or dropped).
    void flush();

private:
    struct Pending {
        std::optional<Value> value;
        int writes = 0;
    };

    void work(std::stop_token stop);

    Preferences& m_store;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_stored;
    std::deque<std::pair<std::string, std::optional<Value>>> m_queue;
    // The keys with writes queued or under way, and the value they will leave.
    std::map<std::string, Pending, std::less<>> m_pending;
    bool m_writing = false;
    // Last: the worker starts once the rest is there, and is joined before the rest goes.
    std::jthread m_worker;
};

} // namespace tallisk
