#include "Icons/IconSource.h"

#include <QObject>

#include <algorithm>

namespace tallisk {

void IconSource::set(std::optional<IconCache> cache, int version)
{
    m_cache = std::move(cache);
    m_version = version;
    std::erase_if(m_entries, [](const Entry& entry) { return entry.receiver.isNull(); });
    // A listener may build views that listen in turn: those already have the new source.
    const std::vector<Entry> entries = m_entries;
    for (const Entry& entry : entries) {
        if (entry.receiver) entry.heard();
    }
}

void IconSource::listen(QObject& receiver, std::function<void()> heard) const
{
    if (m_entries.size() >= m_sweepAt) {
        std::erase_if(m_entries, [](const Entry& entry) { return entry.receiver.isNull(); });
        m_sweepAt = std::max<std::size_t>(64, 2 * m_entries.size());
    }
    m_entries.push_back(Entry{&receiver, std::move(heard)});
}

} // namespace tallisk
