/*
 * Sends the matching progress of the current game as a record.
 */
#include "shell/analytics/MatchingProgressCommand.h"

#include <exception>

#include "engine/log/Log.h"
#include "shell/analytics/AnalyticsEvents.h"

namespace baize::shell {

void MatchingProgressCommand::Execute() {
    // PrepareMatchingStatus throws without a current game; caught here, the exception does not
    // reach the caller.
    try {
        Send(AnalyticsEvents->PrepareMatchingStatus(Progress, 0, 0));
    } catch (const std::exception& e) {
        engine::Log::Error("MatchingProgressCommand: nothing sent: ", e.what());
    }
}

}  // namespace baize::shell
