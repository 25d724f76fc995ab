#pragma once

namespace baize::common {

// Receives presses on a world sprite's collider (the cue shop's cards and their scroll area).
class IInputable {
public:
    virtual ~IInputable() = default;
    virtual void MouseUp() = 0;
    virtual void MouseUpOutside() = 0;
    virtual void MouseDown() = 0;
    virtual void MouseDrag() = 0;
};

}  // namespace baize::common
