#include "Records/ArchivedChange.h"

namespace tallisk {

std::optional<Day> ArchivedChange::day() const
{
    // Pieces past the end come out short, and a short text is no day.
    const auto piece = [&](std::size_t from, std::size_t count) {
        return from < capturedAt.size() ? capturedAt.substr(from, count) : std::string();
    };
    return Day::parse(piece(0, 4) + "-" + piece(4, 2) + "-" + piece(6, 2));
}

} // namespace tallisk
