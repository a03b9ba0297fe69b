#pragma once

#include "Base/TalliskError.h"

namespace tallisk {

// Thrown by a wait (Sleeper::sleep) once its stop token is requested. Only the owner of the job
// that was stopped catches it.
class CancellationError final : public TalliskError {
public:
    CancellationError() : TalliskError("cancelled") {}
};

} // namespace tallisk
