#pragma once

#include <functional>
#include <vector>

#include "engine/event/Connection.h"

namespace baize::table {

class BallController;

// The table's ball views, in the order they were added, with events for views added and
// removed. Dropping the returned connection removes the listener.
class IBallsCollection {
public:
    using BallListener = std::function<void(BallController&)>;

    virtual ~IBallsCollection() = default;

    [[nodiscard]] virtual engine::Connection SubscribeBallAdded(BallListener listener) = 0;
    [[nodiscard]] virtual engine::Connection SubscribeBallRemoved(BallListener listener) = 0;
    // The views still alive, in insertion order.
    virtual std::vector<BallController*> Balls() const = 0;
};

}  // namespace baize::table
