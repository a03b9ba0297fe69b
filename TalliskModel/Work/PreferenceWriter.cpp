/*
 * Answers preference reads from memory, while one worker thread does the store's reads and writes
 * after the first load. modify puts the new value in m_pending and m_queue; work takes it off the
 * queue, stores it, copies it into m_values and settles the pending entry. Reads lay m_pending
 * over m_values, so a caller sees its own change at once. m_mutex guards these and the two plain
 * flags, and work lets it go during store calls so that a slow file does not hold up a reader.
 */
#include "Work/PreferenceWriter.h"

#include <QFileSystemWatcher>
#include <QMetaObject>
#include <QString>

#include <spdlog/spdlog.h>

#include <exception>
#include <system_error>

namespace tallisk {

PreferenceWriter::PreferenceWriter(std::shared_ptr<Preferences> store)
    : m_store(std::move(store)), m_values(m_store->values()),
      m_watcher(m_store->backingFile() ? std::make_unique<QFileSystemWatcher>() : nullptr),
      m_worker([this](std::stop_token stop) { work(std::move(stop)); })
{
    if (!m_watcher) return;
    QObject::connect(m_watcher.get(), &QFileSystemWatcher::directoryChanged, m_watcher.get(),
                     [this] { reread(); });
    watch();
}

PreferenceWriter::~PreferenceWriter()
{
    // The join waits while work stores what is still queued. The watcher has to outlive it,
    // because the worker may post a watch call to it after a stored write.
    m_worker.request_stop();
    m_worker.join();
    m_watcher.reset();
}

std::optional<Preferences::Value> PreferenceWriter::value(std::string_view key) const
{
    const std::lock_guard lock(m_mutex);
    // A pending entry wins even when its value is none: that is a removal not stored yet, and
    // going on to m_values would bring the old value back.
    if (const auto pending = m_pending.find(key); pending != m_pending.end())
        return pending->second.value;
    if (const auto found = m_values.find(key); found != m_values.end()) return *found;
    return std::nullopt;
}

Preferences::Value PreferenceWriter::values() const
{
    const std::lock_guard lock(m_mutex);
    Value all = m_values;
    for (const auto& [key, pending] : m_pending) {
        if (pending.value)
            all[key] = *pending.value;
        else
            all.erase(key);
    }
    return all;
}

std::optional<std::filesystem::path> PreferenceWriter::backingFile() const
{
    return m_store->backingFile();
}

void PreferenceWriter::modify(std::string_view key, const Change& change)
{
    // Done before the lock below, since value takes the same mutex, which is not recursive.
    const std::optional<Value> current = value(key);
    std::optional<Value> next = change(current);
    {
        const std::lock_guard lock(m_mutex);
        Pending& pending = m_pending[std::string(key)];
        pending.value = next;
        pending.writes += 1;
        m_queue.emplace_back(std::string(key), std::move(next));
    }
    m_wake.notify_one();
}

void PreferenceWriter::reread()
{
    {
        const std::lock_guard lock(m_mutex);
        m_rereads = true;
    }
    m_wake.notify_one();
}

void PreferenceWriter::flush()
{
    std::unique_lock lock(m_mutex);
    // m_working covers the item already taken off the queue but not finished, which the other two
    // conditions would miss.
    m_done.wait(lock, [this] { return m_queue.empty() && !m_rereads && !m_working; });
}

// The folder is watched once it exists; until then the first write made here creates it and
// asks again.
void PreferenceWriter::watch()
{
    const QString folder = QString::fromStdString(m_store->backingFile()->parent_path().string());
    if (m_watcher->directories().contains(folder)) return;
    std::error_code error;
    if (!std::filesystem::is_directory(folder.toStdString(), error)) return;
    // Stays false when the path is refused, so the next stored write asks again.
    m_watches = m_watcher->addPath(folder);
}

void PreferenceWriter::work(std::stop_token stop)
{
    for (;;) {
        std::pair<std::string, std::optional<Value>> write;
        bool rereads = false;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, stop, [this] { return m_rereads || !m_queue.empty(); });
            // Asked to stop: the writes still queued are stored before the worker ends; a read
            // no longer matters.
            if (m_queue.empty() && (stop.stop_requested() || !m_rereads)) return;
            // A reread goes ahead of queued writes; m_pending still covers their keys, so the
            // fresh values do not hide them.
            if (m_rereads) {
                rereads = true;
                m_rereads = false;
            } else {
                write = std::move(m_queue.front());
                m_queue.pop_front();
            }
            m_working = true;
        }
        if (rereads) {
            Value fresh = m_store->values();
            const std::lock_guard lock(m_mutex);
            m_values = std::move(fresh);
            m_working = false;
        } else {
            bool stored = false;
            try {
                m_store->setValue(write.first, write.second);
                stored = true;
            } catch (const std::exception& error) {
                // Dropped: the value on screen stands, the store keeps what it had.
                spdlog::warn("Preferences: {} was not kept: {}", write.first, error.what());
            }
            const std::lock_guard lock(m_mutex);
            if (stored) {
                if (write.second)
                    m_values[write.first] = *write.second;
                else
                    m_values.erase(write.first);
            }
            const auto pending = m_pending.find(write.first);
            // With two writes queued for one key the count is 2: the first leaves 1 and reads
            // still give the second value, the second leaves 0 and m_values takes over.
            if (pending != m_pending.end() && --pending->second.writes == 0)
                m_pending.erase(pending);
            m_working = false;
            // Posted, not called, because the watcher belongs to the thread that made it.
            if (stored && m_watcher && !m_watches)
                QMetaObject::invokeMethod(
                    m_watcher.get(), [this] { watch(); }, Qt::QueuedConnection);
        }
        m_done.notify_all();
    }
}

} // namespace tallisk
