#pragma once

#include "engine/event/Connection.h"
#include "engine/event/Event.h"
#include "engine/scene/Lifetime.h"

namespace baize::table {

// What lives exactly as long as one table context: the owner of the delayed calls and tweens its
// commands schedule (SetOwner(tableLifetime.Watch())) and the holder of listeners that commands,
// being fresh per dispatch, cannot keep themselves. Ended when the table scene ends.
class TableLifetime {
public:
    TableLifetime() = default;
    TableLifetime(const TableLifetime&) = delete;
    TableLifetime& operator=(const TableLifetime&) = delete;
    ~TableLifetime() { End(); }

    engine::LifetimeWatch Watch() const { return lifetime_.Watch(); }
    bool Alive() const { return lifetime_.Alive(); }
    // Listeners kept for the table's life.
    engine::ConnectionSet& Connections() { return connections_; }

    // Raised once, when the table ends (its listeners kept in Connections() still hear it).
    engine::Event<> Ended;

    // Kills what it owns and drops every listener.
    void End() {
        if (lifetime_.Alive()) {
            lifetime_.End();
            Ended.Invoke();
        }
        connections_.Clear();
    }

private:
    engine::Lifetime lifetime_;
    engine::ConnectionSet connections_;
};

}  // namespace baize::table
