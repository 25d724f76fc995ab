#pragma once

#include "engine/world/WorldRenderer.h"

namespace baize::engine {

// A lit sphere of diameter 1 in its object's space, turned with its object's rotation in all
// three axes, textured by its material's "_MainTex" (a map of the whole surface, see BallMap) and
// tinted by "_Color". Without a texture it is drawn in the tint alone.
class BallRenderer : public Cloneable<BallRenderer, WorldRenderer> {
public:
    static constexpr int kLongitudes = 24;
    static constexpr int kLatitudes = 12;

    void Draw(const WorldDrawContext& context) const override;
};

}  // namespace baize::engine
