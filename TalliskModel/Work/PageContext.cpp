/*
 * Hands out the core's search, and stop sources for single jobs tied to quitting().
 */
#include "Work/PageContext.h"

#include "Agent/Runtime.h"
#include "Base/EitherStop.h"

namespace tallisk {

SearchService& PageContext::ideaSearch()
{
    return core().search();
}

std::shared_ptr<std::stop_source> PageContext::jobStop() const
{
    return followingStop(quitting());
}

} // namespace tallisk
