/*
 * Logs the raw answer as received, without parsing or checking it.
 */
#include "session/handlers/OnSetSocialInfoCommand.h"

#include "engine/log/Log.h"

namespace baize::session {

void OnSetSocialInfoCommand::Execute() {
    engine::Log::Info("OnSetSocialInfoCommand: ", MessageParams);
}

}  // namespace baize::session
