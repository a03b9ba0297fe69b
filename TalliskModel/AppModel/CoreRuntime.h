#pragma once

// The core's composition root, for the window model's work on its workers. The core names a
// function `slots`, which Qt defines as a keyword macro: the macro is set aside around the core's
// headers and restored after them.
#pragma push_macro("slots")
#undef slots
#include "Agent/Runtime.h"
#pragma pop_macro("slots")
