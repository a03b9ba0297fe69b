#include "Work/PageContext.h"

#include "Agent/Runtime.h"

namespace tallisk {

SearchService& PageContext::ideaSearch()
{
    return core().search();
}

} // namespace tallisk
