#pragma once

#include "Keeping/IconCache.h"

#include <QPointer>

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class QObject;

namespace tallisk {

// Where the window's app icons come from: the cache over the data folder's icons (none when the
// database is unavailable) and the icons version, which rises whenever icon files are added. The
// window keeps one for as long as its screens live and hands it to them; every icon view built
// over it, now or later, shows the current cache and asks again when it changes. Main thread
// only.
class IconSource {
public:
    const IconCache* cache() const { return m_cache ? &*m_cache : nullptr; }
    int version() const { return m_version; }
    // Takes the cache and the version and tells every listener that still lives.
    void set(std::optional<IconCache> cache, int version);
    // Calls `heard` after each `set`, for as long as `receiver` lives. The views that only read
    // the source listen through a const one.
    void listen(QObject& receiver, std::function<void()> heard) const;

private:
    struct Entry {
        QPointer<QObject> receiver;
        std::function<void()> heard;
    };

    std::optional<IconCache> m_cache;
    int m_version = 0;
    mutable std::vector<Entry> m_entries;
    // Lists rebuilt at every refresh leave gone views behind: they are swept once the list has
    // doubled since the last sweep.
    mutable std::size_t m_sweepAt = 64;
};

} // namespace tallisk
