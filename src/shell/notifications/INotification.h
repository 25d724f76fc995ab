#pragma once

namespace baize::shell {

// An item of the lobby's notification queue.
class INotification {
public:
    virtual ~INotification() = default;
};

}  // namespace baize::shell
