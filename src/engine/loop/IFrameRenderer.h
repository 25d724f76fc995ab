#pragma once

namespace baize::engine {

class Scene;

// Draws the scene at the end of each frame; the render backends implement it.
class IFrameRenderer {
public:
    virtual ~IFrameRenderer() = default;
    virtual void RenderFrame(Scene& scene) = 0;
};

}  // namespace baize::engine
