/*
 * Destroys its own object as soon as the IsZentrig flag is set, whether at creation or later.
 */
#include "session/browser/DisabledZentrig.h"

#include "core/models/WebGLIntegrationModel.h"
#include "engine/scene/Scene.h"

namespace baize::session {

void DisabledZentrig::OnCreate() {
    Connections() +=
        core::WebGLIntegrationModel::IsZentrig.ValueChanged.Subscribe([this] { Check(); });
    // Covers a flag set before the subscription.
    Check();
}

void DisabledZentrig::Check() {
    if (core::WebGLIntegrationModel::IsZentrig.Value()) {
        GetScene().Destroy(Object());
    }
}

}  // namespace baize::session
