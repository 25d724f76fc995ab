#include "engine/ui/Input.h"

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

bool Input::GetMouseButtonDown(int button) {
    return button >= 0 && button < kButtons && down_[button];
}
bool Input::GetMouseButton(int button) {
    return button >= 0 && button < kButtons && held_[button];
}
bool Input::GetMouseButtonUp(int button) {
    return button >= 0 && button < kButtons && up_[button];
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
        case InputEventType::PointerUp: {
            mouse_ = ToScreen(e.position, screenHeight);
            const int b = ButtonIndex(e.button);
            if (b < 0) {
                break;
            }
            if (e.type == InputEventType::PointerDown) {
                down_[b] = true;
                held_[b] = true;
            } else {
                up_[b] = true;
                held_[b] = false;
            }
            break;
        }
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
    touches_ = 0;
    multiTouch_ = true;
}

}  // namespace baize::engine
