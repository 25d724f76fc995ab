#pragma once

#include "table/content/TableOutline.h"

namespace baize::engine {
class BoxCollider2D;
class SceneObject;
class TemplateRegistry;
}  // namespace baize::engine

namespace baize::table {

class BallsSpawner;

// The objects of a built table piece that other builders attach to (the shot controls put their
// aiming controllers on `aimArea` and their graphics under `piece`).
struct TablePieceParts {
    engine::SceneObject& piece;
    engine::SceneObject& cloth;
    engine::SceneObject& frame;
    engine::SceneObject& ballsContainer;
    BallsSpawner& ballsSpawner;
    engine::SceneObject& aimArea;
    engine::BoxCollider2D& tableBounds;
    engine::SceneObject& tableHitArea;
    engine::SceneObject& dragArea;
    engine::SceneObject& dragBaseArea;
    // Under "Pockets", named "0".."5" by the physics library's pocket ids.
    engine::SceneObject* pockets[6];
    TableOutline outline;
};

// The table pieces shared by the practice, online and tutorial scenes: cloth, frame, cushions,
// pockets, the query areas and the ball container, laid out from the physics library's outline
// of the table type. Ball templates are looked up in `templates` (see TableContent).
class TablePiece {
public:
    static constexpr const char* kTableBounds = "TableBounds";
    static constexpr const char* kTableHitArea = "TableHitArea";
    static constexpr const char* kAimArea = "AimArea";
    static constexpr const char* kDragArea = "DragArea";
    static constexpr const char* kDragBaseArea = "DragBaseArea";
    static constexpr const char* kBallsContainer = "BallsContainer";
    static constexpr const char* kPockets = "Pockets";
    static constexpr const char* kCushions = "Cushions";
    // Drawing order on the table: frame, cloth, print, pockets, cushions, then shadows and balls.
    static constexpr int kFrameOrder = 0;
    static constexpr int kClothOrder = 1;
    static constexpr int kPrintOrder = 2;
    static constexpr int kPocketOrder = 3;
    static constexpr int kCushionOrder = 4;
    static constexpr int kShadowOrder = 8;
    static constexpr int kBallOrder = 10;
    // Segments of the D's arc in the snooker ball-in-hand area.
    static constexpr int kArcSegments = 24;

    // Fills `piece` (an empty root) with the table of that type (0 pool, 1 snooker, 3 snooker
    // with tighter pockets; others as 0).
    static TablePieceParts Build(engine::SceneObject& piece, int tableType,
                                 const engine::TemplateRegistry& templates);
};

}  // namespace baize::table
