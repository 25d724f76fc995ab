#pragma once

#include "engine/scene/Component.h"

namespace baize::table {

// The physics library's id of the pocket it sits on.
class PocketID : public engine::Cloneable<PocketID, engine::Component> {
public:
    int Id = -1;
};

}  // namespace baize::table
