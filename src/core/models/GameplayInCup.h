#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace baize::core {

// One player's score in a running cup match.
struct GameplayPoints {
    std::int32_t PlayerId = 0;
    std::int32_t Points = 0;
};

// The live state of one running cup match, as the latest report gave it. Build through Create,
// so that the ball ids pass through the variant's translation.
class GameplayInCup {
public:
    virtual ~GameplayInCup() = default;

    template <class T = GameplayInCup>
    static std::shared_ptr<T> Create(std::int32_t currentId, std::int32_t round,
                                     std::vector<std::int32_t> balls,
                                     std::vector<std::int32_t> players,
                                     std::vector<std::int32_t> playerSides,
                                     std::vector<GameplayPoints> points) {
        auto status = std::make_shared<T>();
        status->CurrentId = currentId;
        status->Round = round;
        status->Balls = status->TranslateBallType(std::move(balls));
        status->Players = std::move(players);
        status->PlayerSides = std::move(playerSides);
        status->Points = std::move(points);
        return status;
    }

    // The user id of the player whose turn it is.
    std::int32_t CurrentId = 0;
    std::int32_t Round = 0;
    // Ids of the balls still on the table.
    std::vector<std::int32_t> Balls;
    std::vector<std::int32_t> Players;
    // Parallel to Players.
    std::vector<std::int32_t> PlayerSides;
    std::vector<GameplayPoints> Points;

    // The ball ids as this variant shows them; unchanged here.
    virtual std::vector<std::int32_t> TranslateBallType(std::vector<std::int32_t> balls) const {
        return balls;
    }
};

// Snooker's reports: every red shares the id 0, the colours keep theirs.
class SnookerGameplayInCup : public GameplayInCup {
public:
    static constexpr std::int32_t LAST_COLOURED_BALL = 6;

    std::vector<std::int32_t> TranslateBallType(std::vector<std::int32_t> balls) const override {
        for (auto& ball : balls) {
            if (ball > LAST_COLOURED_BALL) {
                ball = 0;
            }
        }
        return balls;
    }
};

}  // namespace baize::core
