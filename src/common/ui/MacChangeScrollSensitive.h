#pragma once

#include "engine/scene/Component.h"

namespace baize::common {

// Corrects its scroll view's sensitivity for the operating system when created.
class MacChangeScrollSensitive : public engine::Cloneable<MacChangeScrollSensitive> {
protected:
    void OnCreate() override;
};

}  // namespace baize::common
