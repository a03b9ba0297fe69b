#pragma once

// The core's composition root, for the model's work on workers. The core names a function
// `slots`, which Qt's keyword macro would otherwise rewrite.
#pragma push_macro("slots")
#undef slots
#include "Agent/Runtime.h"
#pragma pop_macro("slots")
