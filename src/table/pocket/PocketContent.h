#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

// The pocket call's markers and the nomination row, built in code.
class PocketContent {
public:
    // Draws above the balls.
    static constexpr int kMarkerOrder = 20;
    static constexpr int kNominationBalls = 6;  // ballId 2 to 7

    // On each pocket anchor ("0".."5") under the table piece's "Pockets": its id, a pulsing
    // marker and a round tap area as large as the pocket.
    static void AddPocketMarkers(engine::SceneObject& pockets, float pocketDiameter);
    // The row of ball buttons (ballId 2 to 7) under a canvas. Returns the row.
    static engine::SceneObject& AddNominationRow(engine::SceneObject& canvas);
};

}  // namespace baize::table
