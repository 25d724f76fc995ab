#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

// The balls-left bars, built in code.
class OpponentContent {
public:
    // A bar of seven sockets under the parent (beside an avatar), with the ball sprites of its
    // texture repository ("1".."15", "uk_red_big", "uk_yellow_big"). Returns the bar. Build it
    // in a template builder: the repository reads its list when an instance is created.
    static engine::SceneObject& AddBallsLeftBar(engine::SceneObject& parent, bool playerSocket);
};

}  // namespace baize::table
