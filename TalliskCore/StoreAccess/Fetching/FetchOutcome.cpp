/*
 * Renders an outcome as text by switching on its kind, so each case reads only the variant
 * alternative it has just matched.
 */
#include "StoreAccess/Fetching/FetchOutcome.h"

#include <ostream>

namespace tallisk {

std::ostream& operator<<(std::ostream& out, const FetchOutcome& outcome)
{
    switch (outcome.kind()) {
    case FetchOutcome::Case::ok:
        return out << "ok(" << outcome.response()->status << ")";
    case FetchOutcome::Case::failed:
        return out << "failed(" << rawValue(std::get<FetchOutcome::Failed>(outcome.value).reason)
                   << ")";
    case FetchOutcome::Case::offline:
        return out << "offline";
    }
    // A variant left valueless by an exception matches no case and prints nothing.
    return out;
}

} // namespace tallisk
