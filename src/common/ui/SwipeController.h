#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::common {

// Calls LeftSwipe or RightSwipe when a press is released at least Sensitive pixels to the side.
class SwipeController : public engine::Cloneable<SwipeController>,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    float Sensitive = 50.0f;
    std::function<void()> LeftSwipe;
    std::function<void()> RightSwipe;

    void OnPointerDown(engine::PointerEventData& data) override { downPosition_ = data.position; }
    void OnPointerUp(engine::PointerEventData& data) override;

private:
    engine::Vector2 downPosition_;
};

}  // namespace baize::common
