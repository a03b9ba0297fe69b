#pragma once

#include "Navigation/PageDescriptor.h"

namespace tallisk {

// The read model of the keyword page, which the window model keeps in a slot.
struct KeywordDetailModel;

namespace PageRows {

PageDescriptor keyword();

} // namespace PageRows

} // namespace tallisk
