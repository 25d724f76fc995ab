#pragma once

#include <vector>

#include "engine/render/Color.h"
#include "engine/scene/Vector.h"
#include "engine/world/WorldRenderer.h"

namespace baize::engine {

// A polyline through points in world space or in its object's space, with widths (world
// units) and colours interpolated from start to end. Its material's "_Color" tints it.
class LineRenderer : public Cloneable<LineRenderer, WorldRenderer> {
public:
    const std::vector<Vector3>& Positions() const { return positions_; }
    void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
    int PositionCount() const { return static_cast<int>(positions_.size()); }
    void SetPosition(int index, Vector3 p);
    bool UseWorldSpace() const { return useWorldSpace_; }
    void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float StartWidth() const { return startWidth_; }
    float EndWidth() const { return endWidth_; }
    void SetWidth(float start, float end) {
        startWidth_ = start;
        endWidth_ = end;
    }
    Color StartColor() const { return startColor_; }
    Color EndColor() const { return endColor_; }
    void SetColors(Color start, Color end) {
        startColor_ = start;
        endColor_ = end;
    }

    // Points in world space.
    std::vector<Vector3> WorldPositions() const;

    void Draw(const WorldDrawContext& context) const override;

private:
    std::vector<Vector3> positions_;
    bool useWorldSpace_ = true;
    bool loop_ = false;
    float startWidth_ = 0.1f;
    float endWidth_ = 0.1f;
    Color startColor_ = Color::White();
    Color endColor_ = Color::White();
};

}  // namespace baize::engine
