/*
 * Logs a call's function name, then appends name and argument to a list that is never trimmed
 * here.
 */
#include "platform/hostpage/RecordingHostPageBridge.h"

#include "engine/log/Log.h"

namespace baize::platform {

void RecordingHostPageBridge::Call(const std::string& function, const HostPageArgument& argument) {
    engine::Log::Info("Host page call (no page in this build): ", function);
    calls_.push_back({function, argument});
}

}  // namespace baize::platform
