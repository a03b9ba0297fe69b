#pragma once

#include "Base/TalliskError.h"

#include <stop_token>

namespace tallisk {

// Thrown by a wait (Sleeper::sleep) once its stop token is requested. Only the owner of the job
// that was stopped catches it.
class CancellationError final : public TalliskError {
public:
    CancellationError() : TalliskError("cancelled") {}
};

// For a step between two waits of a job: throws CancellationError once `stop` is requested.
inline void throwIfStopped(const std::stop_token& stop)
{
    if (stop.stop_requested()) throw CancellationError();
}

} // namespace tallisk
