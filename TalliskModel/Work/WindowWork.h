#pragma once

#include <chrono>
#include <functional>

namespace tallisk {

class ModelClock;

// Ends what the window's model left running once the program quits: waits for the
// pool's work, which the quit asked to stop, delivers the resumptions it posted back and ends
// the clock's pending waits, round after round, until no work is left or `within` has passed.
// The coroutines then all run to their end (those whose owner is gone find it so and return), so
// that what they hold (the runtime, and with it the database) is let go. False when work was still
// running at the limit. Main thread only.
bool endWindowWork(ModelClock& clock, std::chrono::milliseconds within);

// How long the program gives the window's work to end once it quits, and the share of that kept
// back for the rounds after the model has gone.
inline constexpr std::chrono::milliseconds kQuitLimit{2500};
inline constexpr std::chrono::milliseconds kQuitLastRounds{500};

// The end of the window's work after the quit: its rounds while the model is there, within
// kQuitLimit less kQuitLastRounds (a chain of awaits the model began resumes into it); then,
// only once none of that work still runs, `letModelGo` frees the model, and the last rounds end
// what waited on it. When work still runs at the first limit the model is never let go, since
// that work may resume into it. False when work was still running at either limit. Main thread
// only.
bool quitWindowWork(ModelClock& clock, const std::function<void()>& letModelGo);

} // namespace tallisk
