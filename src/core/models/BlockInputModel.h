#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::core {

// While true (the lobby's scene-change animation), the one-press buttons are off.
class BlockInputModel {
public:
    common::NotifiableValue<bool> Block{false};
};

}  // namespace baize::core
