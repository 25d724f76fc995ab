#pragma once

#include <optional>

#include "engine/scene/Vector.h"

namespace baize::engine {

// A component that wants to hear when its object's rectangle changes size. The scene tells it
// at most once a frame, after the frame's layout and before the components' updates; the size
// the rectangle had when the component started is the first one known and not reported.
class IRectSizeListener {
public:
    IRectSizeListener() = default;
    // A copy has seen nothing yet.
    IRectSizeListener(const IRectSizeListener&) {}
    IRectSizeListener& operator=(const IRectSizeListener&) = delete;
    virtual ~IRectSizeListener() = default;

    virtual void OnRectSizeChanged() = 0;

private:
    friend class Scene;
    std::optional<Vector2> seenSize_;
};

}  // namespace baize::engine
