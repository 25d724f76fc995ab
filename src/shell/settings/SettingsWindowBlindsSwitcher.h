#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace baize::shell {

// The settings window's picture of the game.
class SettingsWindowBlindsSwitcher : public engine::Cloneable<SettingsWindowBlindsSwitcher> {
public:
    std::string snookerTexture;

protected:
    void Start() override;
};

}  // namespace baize::shell
