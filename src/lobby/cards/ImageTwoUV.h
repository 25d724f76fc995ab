#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Graphic.h"

namespace baize::lobby {

// Gives each corner of its image's quad the unit-square corner as second texture coordinate,
// for the card material's own use.
class ImageTwoUV : public engine::Cloneable<ImageTwoUV>, public engine::IMeshModifier {
public:
    void ModifyMesh(engine::UiMesh& mesh) const override;
    // The older path: a bare list of four or six vertices; other lengths are left alone.
    static void ModifyVertices(std::vector<engine::UiVertex>& vertices);
};

}  // namespace baize::lobby
