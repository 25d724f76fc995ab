/*
 * Rate gate for per-frame sends: an expired delay stays expired while nothing changes, so the next
 * change goes at once.
 */
#include "table/match/ThrottledStreamController.h"

#include "engine/loop/Engine.h"

namespace baize::table {

bool ThrottledStreamController::SendDue(bool changed) {
    delay -= GetEngine().GetTime().DeltaTime();
    if (delay > 0.0f || !changed) {
        return false;
    }
    delay = delayTime;
    return true;
}

}  // namespace baize::table
