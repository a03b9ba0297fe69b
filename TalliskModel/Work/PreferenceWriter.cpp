#include "Work/PreferenceWriter.h"

#include <spdlog/spdlog.h>

#include <exception>

namespace tallisk {

PreferenceWriter::PreferenceWriter(Preferences& store)
    : m_store(store), m_worker([this](std::stop_token stop) { work(std::move(stop)); })
{
}

PreferenceWriter::~PreferenceWriter()
{
    m_worker.request_stop();
    m_worker.join();
}

std::optional<Preferences::Value> PreferenceWriter::value(std::string_view key) const
{
    {
        const std::lock_guard lock(m_mutex);
        const auto pending = m_pending.find(key);
        if (pending != m_pending.end()) return pending->second.value;
    }
    return m_store.value(key);
}

void PreferenceWriter::modify(std::string_view key, const Change& change)
{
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

void PreferenceWriter::flush()
{
    std::unique_lock lock(m_mutex);
    m_stored.wait(lock, [this] { return m_queue.empty() && !m_writing; });
}

void PreferenceWriter::work(std::stop_token stop)
{
    for (;;) {
        std::pair<std::string, std::optional<Value>> write;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, stop, [this] { return !m_queue.empty(); });
            // Asked to stop: the writes still queued are stored before the worker ends.
            if (m_queue.empty()) return;
            write = std::move(m_queue.front());
            m_queue.pop_front();
            m_writing = true;
        }
        try {
            m_store.setValue(write.first, write.second);
        } catch (const std::exception& error) {
            // Dropped: the value on screen stands, the store keeps what it had.
            spdlog::warn("Preferences: {} was not kept: {}", write.first, error.what());
        }
        {
            const std::lock_guard lock(m_mutex);
            const auto pending = m_pending.find(write.first);
            if (pending != m_pending.end() && --pending->second.writes == 0)
                m_pending.erase(pending);
            m_writing = false;
        }
        m_stored.notify_all();
    }
}

} // namespace tallisk
