#pragma once

namespace baize::engine {
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

class LineSpawner8Ball;
class LineSpawnerSnooker;

// The cloth markings drawn from the starting layout (spot, line, the snooker D) and the snooker
// tangent bar, drawn procedurally. The playing area is 14 scene units long.
class MarkingTemplates {
public:
    static constexpr const char* kSpot = "Prefabs/Table/Shared/Markings/Spot";
    static constexpr const char* kLine = "Prefabs/Table/Shared/Markings/Line";
    static constexpr const char* kCircle = "Prefabs/Table/Shared/Markings/Circle";
    static constexpr const char* kTangentLine = "Prefabs/Table/Shared/Snooker/TangentLine";
    static constexpr const char* kMarkersName = "Markers";
    // Line sprite height: stretched 235 times it spans the table's width.
    static constexpr float kLineHeight = 7.0f / 235.0f;

    static void Register(engine::TemplateRegistry& templates);

    static void BuildSpot(engine::SceneObject& root);
    static void BuildLine(engine::SceneObject& root);
    static void BuildCircle(engine::SceneObject& root);
    static void BuildTangentLine(engine::SceneObject& root);

    // The markers container and the spawner of the game's markings on the table piece.
    static LineSpawner8Ball& AddPoolMarkings(engine::SceneObject& tablePiece,
                                             const engine::TemplateRegistry& templates);
    static LineSpawnerSnooker& AddSnookerMarkings(engine::SceneObject& tablePiece,
                                                  const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
