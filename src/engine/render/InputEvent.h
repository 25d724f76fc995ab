#pragma once

#include <deque>
#include <vector>

#include "engine/render/Geometry.h"

namespace baize::engine {

enum class InputEventType {
    PointerDown,
    PointerMove,
    PointerUp,
    KeyDown,
    KeyUp,
    Back,  // the back key: Escape on the desktop
    Quit,
    FocusGained,
    FocusLost,
    Resized,
    TouchDown,  // a finger lands; touch events carry the finger id
    TouchMove,
    TouchUp,
};

// One input or window event, independent of the window library.
struct InputEvent {
    InputEventType type = InputEventType::PointerMove;
    Vec2 position;    // pointer events, window pixels
    int button = 0;   // pointer down/up: 1 primary, 2 middle, 3 secondary
    int keyCode = 0;  // key events: the window library's key code
    int width = 0;    // resized: new size in pixels
    int height = 0;
    int finger = 0;  // touch events: the finger's id while it is down
};

// The first finger down acts as the primary pointer button: its touch events read as pointer
// events, the other fingers' as nothing. One per reader of the event stream.
class TouchPointer {
public:
    // The pointer event a touch event stands for, or the event itself when it is no touch.
    // False when it stands for nothing.
    bool ToPointer(const InputEvent& event, InputEvent& pointer);
    void Reset() { primary_ = -1; }

private:
    int primary_ = -1;
};

// Events in arrival order, drained once per frame by the frame loop.
class InputEventQueue {
public:
    void Push(const InputEvent& event) { events_.push_back(event); }
    std::vector<InputEvent> Drain() {
        std::vector<InputEvent> out(events_.begin(), events_.end());
        events_.clear();
        return out;
    }
    bool Empty() const { return events_.empty(); }
    std::size_t Size() const { return events_.size(); }

private:
    std::deque<InputEvent> events_;
};

}  // namespace baize::engine
