#pragma once

namespace baize::net {
class JSON;
}

namespace baize::core {

// One achievement of a player: its id, the level reached and the progress towards the next.
class AchievementModel {
public:
    AchievementModel() = default;
    AchievementModel(int id, int level, int progress) : Id(id), Level(level), Progress(progress) {}
    // From a message object: "id" is required (std::invalid_argument when it is missing or not
    // a number); "level" defaults to 0 and "progress" to 1.
    explicit AchievementModel(const net::JSON& json);

    int Id = 0;
    int Level = 0;
    int Progress = 0;

    bool operator==(const AchievementModel&) const = default;
};

}  // namespace baize::core
