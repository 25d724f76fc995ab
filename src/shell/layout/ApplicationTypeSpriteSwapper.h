#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace baize::shell {

// Shows the snooker variant of a picture: on its sprite renderer if it has one, else on its
// image. This build is the snooker application, so poolSprite is never shown.
class ApplicationTypeSpriteSwapper : public engine::Cloneable<ApplicationTypeSpriteSwapper> {
public:
    std::string poolSprite;
    std::string snookerSprite;

protected:
    void Start() override;
};

}  // namespace baize::shell
