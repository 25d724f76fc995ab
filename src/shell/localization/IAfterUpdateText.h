#pragma once

namespace baize::shell {

// Implemented by components that re-fit a text after it changed.
class IAfterUpdateText {
public:
    virtual ~IAfterUpdateText() = default;
    virtual void AfterUpdateText() = 0;
};

}  // namespace baize::shell
