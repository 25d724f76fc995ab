/*
 * Lets one finger at a time drive the pointer: primary_ holds its id until it lifts, and another
 * finger still down then has to land again to take over.
 */
#include "engine/render/InputEvent.h"

namespace baize::engine {

bool TouchPointer::ToPointer(const InputEvent& event, InputEvent& pointer) {
    // Position and finger carry over; pointer is overwritten even when the result is false.
    pointer = event;
    switch (event.type) {
    case InputEventType::TouchDown:
        if (primary_ >= 0) {
            return false;
        }
        primary_ = event.finger;
        pointer.type = InputEventType::PointerDown;
        pointer.button = 1;
        return true;
    case InputEventType::TouchMove:
        if (event.finger != primary_) {
            return false;
        }
        pointer.type = InputEventType::PointerMove;
        pointer.button = 0;
        return true;
    case InputEventType::TouchUp:
        if (event.finger != primary_) {
            return false;
        }
        primary_ = -1;
        pointer.type = InputEventType::PointerUp;
        pointer.button = 1;
        return true;
    default:
        return true;
    }
}

}  // namespace baize::engine
