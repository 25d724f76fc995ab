#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/ui/Input.h"
#include "engine/ui/UiFrame.h"

namespace baize::engine {
namespace {

std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> systems;
    return systems;
}

float Distance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return std::sqrt(d.x * d.x + d.y * d.y);
}

}  // namespace

EventSystem* EventSystem::Current() {
    auto& systems = Systems();
    return systems.empty() ? nullptr : systems.back();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    auto& systems = Systems();
    systems.erase(std::remove(systems.begin(), systems.end(), this), systems.end());
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vector2 screen) const {
    UiFrame::Refresh(GetScene());
    return UiFrame::RaycastAll(GetScene(), screen);
}

RaycastResult EventSystem::FrontHit(Vector2 position) const {
    // The layout was brought up to date when the frame's processing began.
    auto hits = UiFrame::RaycastAll(GetScene(), position);
    return hits.empty() ? RaycastResult{} : hits.front();
}

void EventSystem::Process(const std::vector<InputEvent>& events, int screenHeight) {
    UiFrame::Refresh(GetScene());
    for (const InputEvent& raw : events) {
        InputEvent e;
        if (!touchPointer_->ToPointer(raw, e)) {
            continue;
        }
        const Vector2 p = Input::ToScreen(e.position, screenHeight);
        switch (e.type) {
        case InputEventType::PointerMove:
            Move(p);
            break;
        case InputEventType::PointerDown:
            if (e.button == 1) {
                Move(p);
                Press(p);
            }
            break;
        case InputEventType::PointerUp:
            if (e.button == 1) {
                Move(p);
                Release(p);
            }
            break;
        default:
            break;
        }
    }
    *lastRaycast_ = UiFrame::RaycastAll(GetScene(), Input::MousePosition());
}

void EventSystem::Move(Vector2 position) {
    PointerEventData& d = *data_;
    d.delta = position - d.position;
    d.position = position;
    if (!*pressed_) {
        return;
    }
    SceneObject* dragTarget = d.pointerDrag.Get();
    if (!d.dragging && dragTarget &&
        Distance(position, d.pressPosition) >= static_cast<float>(dragThreshold_)) {
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // The drag takes over: whatever else took the press is released without a click.
        if (SceneObject* press = d.pointerPress.Get(); press && press != dragTarget) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    if (d.dragging && (dragTarget = d.pointerDrag.Get())) {
        Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Press(Vector2 position) {
    PointerEventData& d = *data_;
    d = PointerEventData{};
    d.position = position;
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.pointerPressRaycast = FrontHit(position);
    d.pointerCurrentRaycast = d.pointerPressRaycast;
    SceneObject* hit = d.pointerPressRaycast.gameObject.Get();
    SceneObject* press = GetEventHandler<IPointerDownHandler>(hit);
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    } else {
        press = GetEventHandler<IPointerClickHandler>(hit);
    }
    d.pointerPress = Ref<SceneObject>(press);
    d.pointerDrag = Ref<SceneObject>(GetEventHandler<IDragHandler>(hit));
    *pressed_ = true;
}

void EventSystem::Release(Vector2 position) {
    PointerEventData& d = *data_;
    if (!*pressed_) {
        return;
    }
    d.position = position;
    d.pointerCurrentRaycast = FrontHit(position);
    SceneObject* current = d.pointerCurrentRaycast.gameObject.Get();
    SceneObject* press = d.pointerPress.Get();
    if (press) {
        d.releasedOutside = !(current && (current == press || current->IsChildOf(*press)));
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        if (d.eligibleForClick && GetEventHandler<IPointerClickHandler>(current) == press) {
            Execute<IPointerClickHandler>(press,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    *pressed_ = false;
}

}  // namespace baize::engine
