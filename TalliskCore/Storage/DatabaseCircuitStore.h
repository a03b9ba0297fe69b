#pragma once

#include "Records/CircuitStore.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallisk {

class TalliskDatabase;

// The circuit states kept in the database, one row per host and day, so that they outlive the
// process and every process on the same file sees them. Holds nothing but the database and caches
// nothing; any thread may use it. A state is coded to JSON before the database is touched.
class DatabaseCircuitStore final : public CircuitStore {
public:
    // The database must outlive the store.
    explicit DatabaseCircuitStore(TalliskDatabase& db) : m_db(db) {}

    // Throws the database's errors, and the DecodingError of a stored state that does not decode.
    std::optional<HostDayState> load(const std::string& host, Day day) override;
    // The same read for a reader that holds no store.
    static std::optional<HostDayState> stored(const TalliskDatabase& db, std::string_view host,
                                              Day day);
    void save(const std::string& host, Day day, const HostDayState& state) override;
    // The hosts stopped for the rest of that day, in ascending order. An open circuit does not
    // count. The first stored state that does not decode fails the whole call.
    std::vector<std::string> stopped(Day day) const;

private:
    TalliskDatabase& m_db;
};

} // namespace tallisk
