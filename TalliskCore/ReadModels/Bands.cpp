/*
 * Sorts readings into rank bands, one counter for each, and builds the legend that names the bands
 * in the interface language.
 */
#include "ReadModels/Bands.h"

#include "Strings/Bands.h"

#include <algorithm>

namespace tallisk {

void Bands::add(const std::optional<ObservationStatus>& status)
{
    if (!status) {
        ++noMeasure;
        return;
    }
    switch (status->statusCase()) {
    case ObservationStatus::Case::measured: {
        const std::int64_t rank = status->as<ObservationStatus::Measured>()->rank;
        // The conditional yields the counter itself, so the increment lands in the field: rank 10
        // goes to top10, 11 and 50 to top50, 51 to beyond.
        ++(rank <= 10 ? top10 : rank <= 50 ? top50 : beyond);
        return;
    }
    case ObservationStatus::Case::notRanked:
        ++absent;
        return;
    case ObservationStatus::Case::corrected:
        ++corrected;
        return;
    // Counted rather than dropped, so total() equals the number of statuses added.
    case ObservationStatus::Case::suspect:
    case ObservationStatus::Case::failed:
    case ObservationStatus::Case::skipped:
        ++noMeasure;
        return;
    }
}

std::int64_t Bands::total() const
{
    return top10 + top50 + beyond + absent + corrected + noMeasure;
}

std::int64_t Bands::count(Kind kind) const
{
    switch (kind) {
    case Kind::top10:
        return top10;
    case Kind::top50:
        return top50;
    case Kind::beyond:
        return beyond;
    case Kind::absent:
        return absent;
    case Kind::corrected:
        return corrected;
    }
    // Reached only by a value outside the enumerators.
    return 0;
}

std::vector<Bands::Shown> Bands::shown(std::int64_t cap)
{
    namespace Texts = Strings::Bands;
    std::vector<Shown> legend;
    const std::string top10(Texts::top10());
    legend.push_back({Kind::top10, top10, top10});
    // A search 30 deep is labelled with 30, not with 50.
    const std::string top50 = Texts::top50(std::min<std::int64_t>(cap, 50));
    legend.push_back({Kind::top50, top50, top50});
    if (cap > 50) {
        const std::string beyond = Texts::beyond(cap);
        legend.push_back({Kind::beyond, beyond, beyond});
    }
    // 1 asks for the singular and 2 stands for every other count, zero included, as label() uses
    // them.
    legend.push_back({Kind::absent, Texts::absent(cap, 1), Texts::absent(cap, 2)});
    legend.push_back(
        {Kind::corrected, std::string(Texts::corrected(1)), std::string(Texts::corrected(2))});
    return legend;
}

} // namespace tallisk
