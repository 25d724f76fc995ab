#pragma once

#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

class Canvas;
class Graphic;

// One interface element under a screen point.
struct RaycastResult {
    Ref<SceneObject> gameObject;
    Ref<Graphic> graphic;
    Canvas* canvas = nullptr;  // valid for the frame of the raycast
    // World position of the hit on the element's plane; its z orders the element against the
    // world (smaller is nearer the camera).
    Vector3 worldPosition;
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // drawing order within the frame, front-most highest

    bool IsValid() const { return static_cast<bool>(gameObject); }
};

// The pointer as an event handler receives it. Positions are screen pixels (bottom-left origin).
struct PointerEventData {
    Vector2 position;
    Vector2 delta;
    Vector2 pressPosition;
    int button = 0;
    Ref<SceneObject> pointerPress;
    Ref<SceneObject> pointerDrag;
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    bool dragging = false;
    bool eligibleForClick = false;
    // Up events only: the pointer was released over something other than what it pressed.
    bool releasedOutside = false;
    bool used = false;
    // The front-most object the pointer is over, and it with its ancestors that were entered.
    Ref<SceneObject> pointerEnter;
    std::vector<Ref<SceneObject>> hovered;
    // The primary button (or finger) is down.
    bool pressed = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
// The pointer came over the object or one of its descendants.
class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
// The pointer is no longer over the object or any of its descendants.
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

}  // namespace baize::engine
