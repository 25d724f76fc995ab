/*
 * Turns a frame's input events into calls on interface handlers. Process refreshes the layout
 * once, then passes primary-pointer events to Move, Press or Release, which raycast for the
 * front-most object, let UpdateHover send enter and exit, and notify the pressed or dragged
 * object. They share one PointerEventData that carries press, drag and hover state between events
 * and is also what handlers receive. Handlers run in the middle of these steps, so the order in
 * which its fields are set decides what they see.
 */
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

// With A and then B enabled, B is current; disabling B removes only its own entry, so A becomes
// current again.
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

// Unlike FrontHit, this can be called outside Process, so it refreshes the layout itself.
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
            *pointerSeen_ = true;
            Move(p);
            break;
        case InputEventType::PointerDown:
            if (e.button == 1) {
                *pointerSeen_ = true;
                Press(p);
            }
            break;
        case InputEventType::PointerUp:
            if (e.button == 1) {
                *pointerSeen_ = true;
                // Moving first brings hover and any drag to the release point, so a drag gets its
                // last OnDrag before Release ends it.
                Move(p);
                Release(p);
            }
            break;
        default:
            break;
        }
    }
    *lastRaycast_ = UiFrame::RaycastAll(GetScene(), Input::MousePosition());
    // Before the first pointer event, hover is left alone: nothing is entered merely for lying at
    // the initial mouse position.
    if (*pointerSeen_) {
        // What moved under a still pointer, and the pointer entering again after a release.
        UpdateHover(lastRaycast_->empty() ? nullptr : lastRaycast_->front().gameObject.Get());
    }
}

void EventSystem::UpdateHover(SceneObject* target) {
    PointerEventData& d = *data_;
    std::erase_if(d.hovered, [](const Ref<SceneObject>& o) { return !o; });
    SceneObject* current = d.pointerEnter.Get();
    // With no target, or no entered object left, there is no common ancestor to look for: all of
    // hovered is exited, and a target is then entered from scratch.
    if (target == nullptr || current == nullptr) {
        // The deepest object leaves first, then its parents.
        std::vector<Ref<SceneObject>> left;
        for (SceneObject* o = current; o; o = o->Parent()) {
            const auto it = std::find_if(d.hovered.begin(), d.hovered.end(),
                                         [o](const Ref<SceneObject>& h) { return h.Get() == o; });
            if (it != d.hovered.end()) {
                left.push_back(*it);
                d.hovered.erase(it);
            }
        }
        // Entries that are not on current's parent chain, for example after reparenting, still get
        // their exit.
        left.insert(left.end(), d.hovered.begin(), d.hovered.end());
        d.hovered.clear();
        for (const Ref<SceneObject>& object : left) {
            Execute<IPointerExitHandler>(object.Get(),
                                         [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
        }
        d.pointerEnter.Reset();
        if (target == nullptr) {
            return;
        }
        current = nullptr;
    }
    if (current == target) {
        return;
    }
    // The nearest object above both stays entered.
    SceneObject* common = nullptr;
    // Going from Panel/Button/Label to Panel/Button/Icon, the climb stops at Button: Label exits,
    // Icon enters, and Button and Panel get neither call.
    for (SceneObject* a = current; a && !common; a = a->Parent()) {
        if (a == target || target->IsChildOf(*a)) {
            common = a;
        }
    }
    for (SceneObject* o = current; o && o != common; o = o->Parent()) {
        std::erase_if(d.hovered, [o](const Ref<SceneObject>& h) { return h.Get() == o; });
        Execute<IPointerExitHandler>(o, [&](IPointerExitHandler& h) { h.OnPointerExit(d); });
    }
    d.pointerEnter = Ref<SceneObject>(target);
    for (SceneObject* o = target; o && o != common; o = o->Parent()) {
        d.hovered.push_back(Ref<SceneObject>(o));
        Execute<IPointerEnterHandler>(o, [&](IPointerEnterHandler& h) { h.OnPointerEnter(d); });
    }
}

void EventSystem::Move(Vector2 position) {
    PointerEventData& d = *data_;
    d.delta = position - d.position;
    d.position = position;
    {
        const RaycastResult hit = FrontHit(position);
        d.pointerCurrentRaycast = hit;
        UpdateHover(hit.gameObject.Get());
    }
    if (!*pressed_) {
        return;
    }
    SceneObject* dragTarget = d.pointerDrag.Get();
    // With the default threshold of 10, a press at (100, 100) moved to (106, 108) is sqrt(36 + 64)
    // = 10 away, which is just enough to start the drag.
    if (!d.dragging && dragTarget &&
        Distance(position, d.pressPosition) >= static_cast<float>(dragThreshold_)) {
        Execute<IBeginDragHandler>(dragTarget, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        // Set after OnBeginDrag, whose handler therefore still sees dragging as false.
        d.dragging = true;
        // The drag takes over: whatever else took the press is released without a click.
        if (SceneObject* press = d.pointerPress.Get(); press && press != dragTarget) {
            Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // Read again because the handlers above may have changed pointerDrag or destroyed its object.
    // The move that starts a drag also delivers the first OnDrag.
    if (d.dragging && (dragTarget = d.pointerDrag.Get())) {
        Execute<IDragHandler>(dragTarget, [&](IDragHandler& h) { h.OnDrag(d); });
    }
}

void EventSystem::Press(Vector2 position) {
    PointerEventData& d = *data_;
    {
        // A press starts afresh, but the pointer is still over what it was over.
        PointerEventData fresh;
        fresh.pointerEnter = d.pointerEnter;
        // Without the carried-over list, objects entered before the press would miss their exit.
        fresh.hovered = std::move(d.hovered);
        d = std::move(fresh);
    }
    d.pressed = true;
    d.position = position;
    d.pressPosition = position;
    d.eligibleForClick = true;
    d.pointerPressRaycast = FrontHit(position);
    d.pointerCurrentRaycast = d.pointerPressRaycast;
    SceneObject* hit = d.pointerPressRaycast.gameObject.Get();
    // A finger that lands enters what it touches, already pressed.
    UpdateHover(hit);
    // The nearest down handler takes the press; without one the nearest click handler does, so an
    // object that handles only clicks can still be clicked.
    SceneObject* press = GetEventHandler<IPointerDownHandler>(hit);
    if (press) {
        Execute<IPointerDownHandler>(press, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    } else {
        press = GetEventHandler<IPointerClickHandler>(hit);
    }
    d.pointerPress = Ref<SceneObject>(press);
    // Looked up apart from the press, so a child can take the press while its parent is the one
    // dragged.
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
        // The nearest click handler under the release must be the object that took the press. If a
        // child took it as down handler and only its parent handles clicks, no click is sent.
        if (d.eligibleForClick && GetEventHandler<IPointerClickHandler>(current) == press) {
            Execute<IPointerClickHandler>(press,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
        }
    }
    if (SceneObject* drag = d.pointerDrag.Get(); drag && d.dragging) {
        Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    // Cleared before the final UpdateHover, so exit handlers see a pointer that is up and holds
    // nothing.
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.pressed = false;
    *pressed_ = false;
    // The finger is lifted: it is over nothing any more.
    UpdateHover(nullptr);
}

}  // namespace baize::engine
