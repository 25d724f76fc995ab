/*
 * Turns a frame's window events into static pointer, button, key and touch state that the rest of
 * the program can poll. BeginFrame clears the one-frame states, then applies the events in order,
 * while held buttons, held keys and touches carry over. Mouse events go straight to Press; touch
 * events first update the finger list and then pass through touchPointer_, which may turn them
 * into pointer events.
 */
#include "engine/ui/Input.h"

#include <algorithm>

namespace baize::engine {
namespace {

// Window buttons 1 primary, 2 middle, 3 secondary to our 0, 2, 1.
int ButtonIndex(int windowButton) {
    switch (windowButton) {
    case 1:
        return 0;
    case 2:
        return 2;
    case 3:
        return 1;
    default:
        return -1;
    }
}

}  // namespace

// An out-of-range button reads as not pressed instead of indexing past the array; the two queries
// below do the same.
bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && down_[button];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && held_[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && up_[button];
}

Vector2 Input::GetTouchPosition(int index) {
    return index >= 0 && index < TouchCount() ? touches_[static_cast<size_t>(index)].position
                                              : Vector2{};
}

// The position is taken even when the button is not one we track.
void Input::Press(Vector2 position, int button, bool down) {
    mouse_ = position;
    const int b = ButtonIndex(button);
    if (b < 0) {
        return;
    }
    // A press and release within one frame leave both down_ and up_ set with held_ false, so a
    // quick click is still seen.
    if (down) {
        down_[b] = true;
        held_[b] = true;
    } else {
        up_[b] = true;
        held_[b] = false;
    }
}

void Input::ApplyTouch(const InputEvent& e, int screenHeight) {
    const Vector2 p = ToScreen(e.position, screenHeight);
    auto it = std::find_if(touches_.begin(), touches_.end(),
                           [&](const Touch& t) { return t.finger == e.finger; });
    if (e.type == InputEventType::TouchDown) {
        // A second landing of a known finger only moves its entry, which keeps one entry per
        // finger.
        if (it == touches_.end()) {
            touches_.push_back({e.finger, p});
        } else {
            it->position = p;
        }
    } else if (it != touches_.end()) {
        if (e.type == InputEventType::TouchMove) {
            it->position = p;
        } else {
            // Erasing keeps the order of the rest, so when the first finger lifts, the second
            // becomes touch 0.
            touches_.erase(it);
        }
    }
    InputEvent pointer;
    if (!touchPointer_.ToPointer(e, pointer)) {
        return;
    }
    if (pointer.type == InputEventType::PointerMove) {
        // The pointer event supplies only type and button; the position is p, already flipped to y
        // up.
        mouse_ = p;
    } else {
        Press(p, pointer.button, pointer.type == InputEventType::PointerDown);
    }
}

void Input::BeginFrame(const std::vector<InputEvent>& events, int screenHeight) {
    for (int i = 0; i < kButtons; ++i) {
        down_[i] = false;
        up_[i] = false;
    }
    keysDown_.clear();
    back_ = false;
    for (const InputEvent& e : events) {
        switch (e.type) {
        case InputEventType::PointerDown:
        case InputEventType::PointerUp:
            Press(ToScreen(e.position, screenHeight), e.button,
                  e.type == InputEventType::PointerDown);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
            ApplyTouch(e, screenHeight);
            break;
        case InputEventType::PointerMove:
            mouse_ = ToScreen(e.position, screenHeight);
            break;
        case InputEventType::KeyDown:
            keysDown_.insert(e.keyCode);
            keysHeld_.insert(e.keyCode);
            break;
        case InputEventType::KeyUp:
            keysHeld_.erase(e.keyCode);
            break;
        case InputEventType::Back:
            back_ = true;
            break;
        default:
            break;
        }
    }
}

void Input::Reset() {
    mouse_ = {};
    for (int i = 0; i < kButtons; ++i) {
        down_[i] = held_[i] = up_[i] = false;
    }
    keysDown_.clear();
    keysHeld_.clear();
    back_ = false;
    touches_.clear();
    // The touch-to-pointer state goes together with the finger list, so no old finger carries into
    // the next run.
    touchPointer_.Reset();
    multiTouch_ = true;
}

}  // namespace baize::engine
