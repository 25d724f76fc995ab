#pragma once

#include "engine/routine/Routine.h"

namespace baize::common {

// Runs frame routines for code that is not a scene component (models, services, commands).
class IRoutineRunner {
public:
    virtual ~IRoutineRunner() = default;
    // Runs the routine to its first wait now; the handle can be awaited by another routine.
    virtual engine::RoutineHandle StartRoutine(engine::Routine routine) = 0;
    virtual void Init() = 0;
};

}  // namespace baize::common
