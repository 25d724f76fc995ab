/*
 * Turns the disconnecting of a table's connections into the release of a command, which is held
 * weakly and so may already be gone.
 */
#include "table/leave/ReleaseOnTableEnd.h"

#include "inject/Command.h"
#include "table/context/TableLifetime.h"

namespace baize::table {

std::shared_ptr<ReleaseOnTableEnd> ReleaseOnTableEnd::Watch(
    TableLifetime* lifetime, const std::shared_ptr<inject::Command>& command) {
    auto watcher = std::make_shared<ReleaseOnTableEnd>();
    watcher->command_ = command;
    if (lifetime) {
        lifetime->Connections().Add(engine::Connection(watcher, 1));
    }
    return watcher;
}

void ReleaseOnTableEnd::Disconnect(std::uint64_t /*id*/) {
    if (done_) {
        return;
    }
    // Set before Release, so a disconnect that arrives during the release returns early and the
    // command is released once.
    done_ = true;
    if (auto command = command_.lock()) {
        command->Release();
    }
}

}  // namespace baize::table
