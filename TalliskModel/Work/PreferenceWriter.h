#pragma once

#include "Platform/Preferences.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

class QFileSystemWatcher;

namespace tallisk {

// The window's preferences over the shared store, kept in memory so that the window's thread
// never reads, locks or writes the store's file. The whole store is read once as the writer is
// made (make it before the window), and again on the writer's own thread whenever the store's
// file changes or `reread` asks, so that a change another process made is seen by the next read,
// as when every read went to the file. A write (its lock, its temporary file, its fsync and
// rename) runs on that same thread, in the order the writes were made; a value written and not
// stored yet reads back as written. Destroying the writer stores every write still queued first.
//
// A write that fails on the worker is dropped, and logged: the choice still holds on screen, only
// its memory across launches is lost, as when the store refuses it at once.
//
// The writer shares the store: its worker writes there until the writer goes, so the store cannot
// go first, whoever else let go of it.
//
// Make, use and destroy it on one thread with an event loop (the window's): the file's watch
// belongs to that thread.
class PreferenceWriter final : public Preferences {
public:
    explicit PreferenceWriter(std::shared_ptr<Preferences> store);
    ~PreferenceWriter() override;

    PreferenceWriter(const PreferenceWriter&) = delete;
    PreferenceWriter& operator=(const PreferenceWriter&) = delete;

    std::optional<Value> value(std::string_view key) const override;
    Value values() const override;
    std::optional<std::filesystem::path> backingFile() const override;
    // Works out the key's new value at once, from the value held now, and queues the writing of
    // that value. `change` runs only here, on the caller's thread. The window's choices replace
    // their key whole; a change that must see another process's latest value under the lock
    // belongs on the store itself, off the window's thread.
    void modify(std::string_view key, const Change& change) override;

    // Queues a fresh read of the whole store, for what other processes changed in it.
    void reread();
    // Returns once every write and read queued so far is done (a write stored or dropped).
    void flush();

private:
    struct Pending {
        std::optional<Value> value;
        int writes = 0;
    };

    void work(std::stop_token stop);
    void watch();

    const std::shared_ptr<Preferences> m_store;
    mutable std::mutex m_mutex;
    std::condition_variable_any m_wake;
    std::condition_variable m_done;
    // The store as last read, with the writes stored since.
    Value m_values;
    std::deque<std::pair<std::string, std::optional<Value>>> m_queue;
    // The keys with writes queued or under way, and the value they will leave.
    std::map<std::string, Pending, std::less<>> m_pending;
    bool m_rereads = false;
    bool m_working = false;
    // Watches the file's folder: the file itself is replaced whole at every write.
    std::unique_ptr<QFileSystemWatcher> m_watcher;
    std::atomic<bool> m_watches = false;
    // Last: the worker starts once the rest is there, and is joined before the rest goes.
    std::jthread m_worker;
};

} // namespace tallisk
