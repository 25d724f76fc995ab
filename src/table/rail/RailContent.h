#pragma once

#include "engine/scene/Vector.h"

namespace baize::engine {
class SceneObject;
}

namespace baize::table {

class RailController;

// The rail beside the table in scene units: a groove under the table's bottom frame, entered at
// the pocket side; potted balls queue from its far end toward the entry.
struct RailLayout {
    // The entry, by the bottom corner pocket, and the bend down into the groove.
    engine::Vector3 entry{7.4f, -3.9f, -0.05f};
    engine::Vector3 bend{7.4f, -4.35f, -0.05f};
    // The far end of the groove (never reached: the balls stop at their rest places).
    engine::Vector3 far{-7.0f, -4.35f, -0.05f};
    // Where the first potted ball rests.
    engine::Vector3 end{-6.8f, -4.35f, -0.05f};
    float grooveHeight = 0.3f;
};

class RailContent {
public:
    static constexpr const char* kName = "Rail";

    static RailController& AddRail(engine::SceneObject& parent, const RailLayout& layout = {});
};

}  // namespace baize::table
