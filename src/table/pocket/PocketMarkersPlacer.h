#pragma once

#include "engine/scene/Component.h"

namespace baize::table {

// Puts the pocket markers on the table piece once the scene's table has been spawned (the
// piece is chosen by game when the scene opens).
class PocketMarkersPlacer : public engine::Cloneable<PocketMarkersPlacer, engine::Component> {
public:
    bool Placed() const { return placed_; }

protected:
    void Update() override;

private:
    bool placed_ = false;
};

}  // namespace baize::table
