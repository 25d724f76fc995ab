#pragma once

namespace baize::core {

// The opening and closing animation of a lobby content; the lobby calls it on every component
// of the content's tree that implements it.
class IStateAnimation {
public:
    virtual ~IStateAnimation() = default;
    virtual void Open() = 0;
    virtual void Close() = 0;
};

}  // namespace baize::core
