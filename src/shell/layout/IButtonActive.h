#pragma once

#include "common/values/NotifiableValue.h"

namespace baize::shell {

// A button that can be unavailable for reasons of its own; the one-press controllers keep it
// inactive while IsActive is false.
class IButtonActive {
public:
    virtual ~IButtonActive() = default;
    virtual common::NotifiableValue<bool>& IsActive() = 0;
};

}  // namespace baize::shell
