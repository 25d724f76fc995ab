#pragma once

#include <vector>

#include "engine/event/Event.h"
#include "engine/scene/Ref.h"
#include "table/balls/IBallsCollection.h"

namespace baize::table {

// The table's list of ball views, bound once per table as "AllBalls".
class BallsCollection : public IBallsCollection {
public:
    static constexpr const char* kName = "AllBalls";

    engine::Event<BallController&> BallAdded;
    engine::Event<BallController&> BallRemoved;

    [[nodiscard]] engine::Connection SubscribeBallAdded(BallListener listener) override {
        return BallAdded.Subscribe(std::move(listener));
    }
    [[nodiscard]] engine::Connection SubscribeBallRemoved(BallListener listener) override {
        return BallRemoved.Subscribe(std::move(listener));
    }
    std::vector<BallController*> Balls() const override;

    // A view already listed changes nothing and raises nothing.
    void AddBall(BallController& ball);
    // A view not listed changes nothing and raises nothing.
    void RemoveBall(BallController& ball);

private:
    std::vector<engine::Ref<BallController>> balls_;
};

}  // namespace baize::table
