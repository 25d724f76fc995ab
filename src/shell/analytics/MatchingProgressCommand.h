#pragma once

#include "core/signals/AnalyticsSignals.h"
#include "shell/analytics/AnalyticsCommand.h"

namespace baize::shell {

// "matching_status" of the current game; the levels are not known here and go as 0. Without a
// current game nothing is sent (logged).
class MatchingProgressCommand : public AnalyticsCommand {
public:
    void SetPayload(core::MatchingProgress progress) { Progress = progress; }
    void Execute() override;

    core::MatchingProgress Progress = core::MatchingProgress::Started;
};

}  // namespace baize::shell
