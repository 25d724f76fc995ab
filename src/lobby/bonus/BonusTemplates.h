#pragma once

#include "engine/scene/Component.h"

namespace baize::engine {
class TemplateRegistry;
}

namespace baize::lobby {

// The award window, its rosette and the snooker congratulations window, built in code.
class BonusTemplates {
public:
    static constexpr const char* kBonusWindow = "Prefabs/Windows/Bonus/BonusWindow";
    static constexpr const char* kRosette = "Prefabs/Windows/Bonus/Rosette";
    static constexpr const char* kRosetteCanvas = "Prefabs/Windows/Bonus/RosetteCanvas";
    static constexpr const char* kCongratulationsWindow =
        "Prefabs/Windows/Snooker/SnookerCongratulationsWindow";

    static void Register(engine::TemplateRegistry& registry);
};

// The award window's claim button: a click claims.
class BonusClaimButton : public engine::Cloneable<BonusClaimButton, engine::Component> {
protected:
    void Start() override;
};

}  // namespace baize::lobby
