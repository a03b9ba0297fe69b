/*
 * Joins a day and a host into one lookup key.
 */
#include "Records/CircuitStore.h"

namespace tallisk {

std::string circuitKeyText(const std::string& host, Day day)
{
    return day.string() + " " + host;
}

} // namespace tallisk
