#pragma once

namespace baize::engine {
class SceneObject;
}

namespace baize::shell {

class LayerHelper {
public:
    // The rendering layer of the object and of every object below it, inactive ones included.
    static void SetLayerRecursively(engine::SceneObject& object, int layer);
};

}  // namespace baize::shell
