#pragma once

#include "core/state/AppStateTable.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

// In the state-change sequence: "training_status" start when the practice table is entered, end
// when it is left; nothing for other changes. A failure is logged and the sequence goes on.
class TrainingModeCommand : public AnalyticsCommand {
public:
    void SetPayload(const core::AppStateChangedArgs& args) { Args = args; }
    void Execute() override;

    core::AppStateChangedArgs Args{core::AppStates::INITIALIZING, core::AppStates::INITIALIZING,
                                   core::AppTransitions::BACK_TO_MAIN};
};

}  // namespace baize::shell
