#pragma once

#include "engine/scene/Component.h"

namespace baize::shell {

// Removing any part of a screen removes the whole screen: when this component goes, the topmost
// object of its hierarchy goes too.
class RemoveRootOnDestroy : public engine::Cloneable<RemoveRootOnDestroy> {
protected:
    void OnDestroy() override;
};

}  // namespace baize::shell
