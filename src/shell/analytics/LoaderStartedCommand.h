#pragma once

#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

// The start-up loader started: "session_funnel_step" loader_start.
class LoaderStartedCommand : public AnalyticsCommand {
public:
    void Execute() override;
};

}  // namespace baize::shell
