#pragma once

#include "engine/scene/Component.h"

namespace baize::session {

// Removes its object (a phone-only part of a screen) while the client runs inside the portal.
class DisabledZentrig : public engine::Cloneable<DisabledZentrig> {
protected:
    void OnCreate() override;

private:
    void Check();
};

}  // namespace baize::session
