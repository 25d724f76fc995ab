#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Whenever its object is enabled it becomes the last of its siblings, drawn over them.
class MoveToFrontPanel : public engine::Cloneable<MoveToFrontPanel> {
protected:
    void OnEnable() override;
};

}  // namespace baize::shell
