#pragma once

#include "Platform/Preferences.h"

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <map>
#include <mutex>
#include <string>

namespace tallisk::testing {

// Preferences in memory that note on which thread each read and write runs: one on the
// application's main thread (the window's) is counted apart, so a test can see that none comes
// there.
class ThreadNotingPreferences final : public Preferences {
public:
    std::optional<Value> value(std::string_view key) const override
    {
        noteRead();
        const std::lock_guard lock(m_mutex);
        const auto found = m_values.find(std::string(key));
        if (found == m_values.end()) return std::nullopt;
        return found->second;
    }

    Value values() const override
    {
        noteRead();
        const std::lock_guard lock(m_mutex);
        Value all = Value::object();
        for (const auto& [key, value] : m_values)
            all[key] = value;
        return all;
    }

    void modify(std::string_view key, const Change& change) override
    {
        (onMainThread() ? mainThreadWrites : otherThreadWrites) += 1;
        if (refuses) throw std::runtime_error("The disk is full.");
        const std::lock_guard lock(m_mutex);
        const auto found = m_values.find(std::string(key));
        auto next = change(found == m_values.end() ? std::nullopt : std::optional(found->second));
        if (next)
            m_values[std::string(key)] = std::move(*next);
        else
            m_values.erase(std::string(key));
    }

    std::atomic<int> mainThreadWrites = 0;
    std::atomic<int> otherThreadWrites = 0;
    // Reads only: a write's own read of the key's value is not counted again.
    mutable std::atomic<int> mainThreadReads = 0;
    mutable std::atomic<int> otherThreadReads = 0;
    // Every write fails, as on a full disk.
    std::atomic<bool> refuses = false;

private:
    static bool onMainThread()
    {
        return QCoreApplication::instance() != nullptr &&
               QThread::currentThread() == QCoreApplication::instance()->thread();
    }
    void noteRead() const { (onMainThread() ? mainThreadReads : otherThreadReads) += 1; }

    mutable std::mutex m_mutex;
    std::map<std::string, Value> m_values;
};

} // namespace tallisk::testing
