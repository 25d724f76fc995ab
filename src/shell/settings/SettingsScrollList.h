#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Shows the top of the settings list when the window opens.
class SettingsScrollList : public engine::Cloneable<SettingsScrollList> {
protected:
    void Start() override;
};

}  // namespace baize::shell
