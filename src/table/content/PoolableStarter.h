#pragma once

#include "engine/scene/Component.h"

namespace baize::table {

// On an object that is instantiated rather than taken from a pool: starts the poolable
// behaviours of its tree the frame after it starts, as a pool would. Objects that join the tree
// later (the balls a container takes from its pools) are left to their pools.
class PoolableStarter : public engine::Cloneable<PoolableStarter> {
protected:
    void Start() override;
};

}  // namespace baize::table
