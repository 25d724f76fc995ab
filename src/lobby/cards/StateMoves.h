#pragma once

#include "core/state/AppStateModel.h"
#include "core/state/EnumName.h"
#include "engine/log/Log.h"

namespace baize::lobby {

// A card's transition: taken when the current state has it; otherwise logged (a tap that
// arrives while the lobby is already elsewhere changes nothing).
inline bool TakeTransition(core::AppStateModel& model, core::AppTransitions transition) {
    auto& fsm = model.FSM();
    if (!fsm.CanChangeState(transition)) {
        engine::Log::Warning("No transition ", core::MemberName(transition), " from ",
                             core::MemberName(fsm.CurrentState()));
        return false;
    }
    fsm.ChangeState(transition);
    return true;
}

}  // namespace baize::lobby
