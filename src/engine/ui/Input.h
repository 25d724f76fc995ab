#pragma once

#include <set>
#include <vector>

#include "engine/render/InputEvent.h"
#include "engine/scene/Vector.h"

namespace baize::engine {

// The pointer and keys as the frame sees them: positions in screen pixels with the origin at the
// bottom-left, buttons 0 primary, 1 secondary, 2 middle. Fed once per frame by the application
// from the window's events; the "down" and "up" states last for that one frame.
class Input {
public:
    static Vector2 MousePosition() { return mouse_; }
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static bool GetKeyDown(int keyCode) { return keysDown_.count(keyCode) != 0; }
    static bool GetKey(int keyCode) { return keysHeld_.count(keyCode) != 0; }
    static bool BackPressed() { return back_; }

    // Fingers on the screen, in landing order; a desktop mouse is not a touch, so this stays 0
    // there. With multi-touch off at most one is reported. The first finger also moves the
    // mouse position and holds the primary button.
    static int TouchCount() {
        const int touches = static_cast<int>(touches_.size());
        return multiTouch_ ? touches : (touches > 0 ? 1 : 0);
    }
    // Screen position of touch `index` (0 the first finger); the origin when there is none.
    static Vector2 GetTouchPosition(int index);
    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }

    // Starts a frame with the events that arrived since the last one (window pixels, y down).
    static void BeginFrame(const std::vector<InputEvent>& events, int screenHeight);
    // Back to no pointer, nothing held (a new run or test).
    static void Reset();

    // Window pixels (y down) to screen pixels (y up).
    static Vector2 ToScreen(Vec2 window, int screenHeight) {
        return {window.x, static_cast<float>(screenHeight) - window.y};
    }

private:
    static constexpr int kButtons = 3;
    static inline Vector2 mouse_;
    static inline bool down_[kButtons] = {};
    static inline bool held_[kButtons] = {};
    static inline bool up_[kButtons] = {};
    static inline std::set<int> keysDown_;
    static inline std::set<int> keysHeld_;
    static inline bool back_ = false;
    struct Touch {
        int finger;
        Vector2 position;
    };
    static void Press(Vector2 position, int button, bool down);
    static void ApplyTouch(const InputEvent& e, int screenHeight);

    static inline bool multiTouch_ = true;
    static inline std::vector<Touch> touches_;
    static inline TouchPointer touchPointer_;
};

}  // namespace baize::engine
