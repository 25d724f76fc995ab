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

    // Fingers on the screen; a desktop mouse is not a touch, so this stays 0 there. With
    // multi-touch off at most one is reported.
    static int TouchCount() { return multiTouch_ ? touches_ : (touches_ > 0 ? 1 : 0); }
    static bool MultiTouchEnabled() { return multiTouch_; }
    static void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    static void SetTouchCount(int touches) { touches_ = touches < 0 ? 0 : touches; }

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
    static inline bool multiTouch_ = true;
    static inline int touches_ = 0;
};

}  // namespace baize::engine
