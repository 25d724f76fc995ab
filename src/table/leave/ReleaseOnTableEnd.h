#pragma once

#include <memory>

#include "engine/event/Connection.h"

namespace baize::inject {
class Command;
}

namespace baize::table {

class TableLifetime;

// Releases a retained command when its table ends, so that a command waiting on a delay or a
// dialog of a table that is gone does not stay open. Kept by the command (a member); the table
// holds only a connection to it.
class ReleaseOnTableEnd : public engine::ConnectionTarget,
                          public std::enable_shared_from_this<ReleaseOnTableEnd> {
public:
    // Watches `lifetime` (none: nothing is watched) on behalf of `command`.
    static std::shared_ptr<ReleaseOnTableEnd> Watch(
        TableLifetime* lifetime, const std::shared_ptr<inject::Command>& command);

    void Disconnect(std::uint64_t id) override;
    bool IsConnected(std::uint64_t id) const override { return id == 1 && !done_; }

private:
    std::weak_ptr<inject::Command> command_;
    bool done_ = false;
};

}  // namespace baize::table
