#pragma once

#include <vector>

#include "engine/log/Log.h"
#include "engine/render/InputEvent.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/EventInterfaces.h"

namespace baize::engine {

// Routes the primary pointer to the interface: the front-most raycast hit decides which object
// receives down, up, click and drag events (the first object from the hit upwards that handles
// each). Clicks need the release over the object that took the press; a press that turns into
// a drag of another object is cancelled. Enter and exit go to every object of the chain from
// the hit upwards that the pointer came over or left (not to their common ancestors), on each
// move and after each frame's events. The primary pointer is treated as a finger: a release
// leaves everything it was over, after the up and click events; where it stays, it enters
// again after that frame's events. One event system is current: the last enabled one.
class EventSystem : public Cloneable<EventSystem> {
public:
    static EventSystem* Current();

    // Pixels a pressed pointer must move before a drag starts.
    int PixelDragThreshold() const { return dragThreshold_; }
    void SetPixelDragThreshold(int pixels) { dragThreshold_ = pixels < 0 ? 0 : pixels; }

    // Handles one frame's window events; screenHeight turns window pixels into screen pixels.
    void Process(const std::vector<InputEvent>& events, int screenHeight);

    // Every interface element under a screen point, front-most first.
    std::vector<RaycastResult> RaycastAll(Vector2 screen) const;
    // The hits under the pointer, as of the last processed frame.
    const std::vector<RaycastResult>& PointerRaycast() const { return *lastRaycast_; }
    bool IsPointerOverGameObject() const { return !lastRaycast_->empty(); }
    bool IsPointerPressed() const { return *pressed_; }

    // The first object from object upwards with an active, enabled component implementing I.
    template <class I>
    static SceneObject* GetEventHandler(SceneObject* object);
    // Calls fn on every active, enabled I of the object; exceptions are logged.
    template <class I, class F>
    static bool Execute(SceneObject* object, F&& fn);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Move(Vector2 position);
    void Press(Vector2 position);
    void Release(Vector2 position);
    RaycastResult FrontHit(Vector2 position) const;
    // Exits what the pointer left and enters what it came over; null leaves everything.
    void UpdateHover(SceneObject* target);

    int dragThreshold_ = 10;
    NotCloned<PointerEventData> data_;
    NotCloned<bool> pressed_;
    NotCloned<TouchPointer> touchPointer_;
    NotCloned<std::vector<RaycastResult>> lastRaycast_;
    NotCloned<bool> pointerSeen_;
};

template <class I>
SceneObject* EventSystem::GetEventHandler(SceneObject* object) {
    for (SceneObject* o = object; o; o = o->Parent()) {
        for (I* handler : o->GetComponents<I>()) {
            auto* c = dynamic_cast<Component*>(handler);
            if (!c || c->IsActiveAndEnabled()) {
                return o;
            }
        }
    }
    return nullptr;
}

template <class I, class F>
bool EventSystem::Execute(SceneObject* object, F&& fn) {
    if (!object) {
        return false;
    }
    bool any = false;
    for (I* handler : object->GetComponents<I>()) {
        auto* c = dynamic_cast<Component*>(handler);
        if (c && !c->IsActiveAndEnabled()) {
            continue;
        }
        any = true;
        try {
            fn(*handler);
        } catch (const std::exception& e) {
            Log::Error("Exception in an interface event handler on ", object->Name(), ": ",
                       e.what());
        }
    }
    return any;
}

}  // namespace baize::engine
