#pragma once

namespace baize::core {
class RootBindingExtensions;
}

namespace baize::session {

// The session folder's bindings in the root context: the player service at the services
// step, the connection-event commands and the reply commands at the command steps.
void RegisterSession(core::RootBindingExtensions& extensions);

}  // namespace baize::session
