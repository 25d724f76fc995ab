#pragma once

#include <functional>

namespace baize::platform {

// Runs a callback later on the main thread (the engine's next frame): how the stand-ins deliver
// their answers, as the phone SDKs do, never inside the call that asked.
using MainThreadPost = std::function<void(std::function<void()>)>;

}  // namespace baize::platform
