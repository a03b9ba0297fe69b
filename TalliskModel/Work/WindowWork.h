#pragma once

#include <chrono>

namespace tallisk {

class ModelClock;

// Ends what the window's model left running, once the program quits and the windows and the
// model are gone (so that every resumption finds its owner gone and returns): waits for the
// pool's work, which the quit asked to stop, delivers the resumptions it posted back and ends
// the clock's pending waits, round after round, until no work is left or `within` has passed.
// The coroutines then all run to their end, so that what they hold (the runtime, and with it the
// database) is let go. False when work was still running at the limit. Main thread only.
bool endWindowWork(ModelClock& clock, std::chrono::milliseconds within);

} // namespace tallisk
